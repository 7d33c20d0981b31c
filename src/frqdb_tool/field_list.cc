/*
 * Turns the packed integers and fixed-width texts of a record into an ordered list of named
 * strings, to be shown in order or searched by name. Small builders set each field's kind and
 * unit, and the text converters do the unit arithmetic in integers, so no floating-point error
 * reaches the output. Data and header records share one C++ type but are read through different
 * members, so the caller must pick the function that fits the record. Nothing is kept between
 * calls.
 */
#include "frqdb_tool/field_list.h"

#include <cstdio>

#include "common/civil_date.h"
#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "registry/converters.h"

namespace zw::tool {

namespace {

// long long holds uint32_t and int values alike without changing their sign or size. The unit is
// stored as a bare pointer and must outlive the list, as a string literal does.
Field Num(const char* name, long long v, const char* unit = "") {
  return Field{name, std::to_string(v), Field::kNumber, unit};
}
// A word and not a number, because 0x and leading zeros are no valid JSON number.
Field Hex(const char* name, uint32_t v, int digits) {
  return Field{name, HexText(v, digits), Field::kWord, ""};
}
Field Word(const char* name, std::string v) { return Field{name, std::move(v), Field::kWord, ""}; }
Field Text(const char* name, std::string v) { return Field{name, std::move(v), Field::kText, ""}; }

// An unsigned count divided by a power of ten, with no trailing zeros.
std::string Decimal(uint64_t count, uint64_t scale) {
  // scale must be a power of ten and not zero: it is the divisor here. 1000500 with scale 1000
  // gives the whole part 1000 and the remainder 500, which ends as "1000.5".
  std::string s = std::to_string(count / scale);
  uint64_t frac = count % scale;
  if (frac == 0) return s;
  std::string digits;
  // Digits come from the highest place down, so zeros right after the point are kept: 167 with
  // scale 10000 yields 0, 1, 6, 7 and the text "0.0167".
  for (uint64_t d = scale / 10; d > 0; d /= 10) {
    digits += static_cast<char>('0' + frac / d);
    frac %= d;
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return s + "." + digits;
}

// Two digits per byte in memory order, with no separator and no swapping into a number.
std::string HexBytes(const uint8_t* p, size_t n) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += kDigits[p[i] >> 4];
    s += kDigits[p[i] & 0xF];
  }
  return s;
}

// Non-zero bytes in the given ranges, as "offset:hex" runs; empty when all are
// zero, as the converters leave them.
std::string NonZeroRuns(const FrqRecord& r, std::initializer_list<std::pair<size_t, size_t>> ranges) {
  std::string out;
  // Both bounds are inclusive offsets into the record's bytes.
  for (auto [from, to] : ranges) {
    size_t i = from;
    while (i <= to) {
      if (r.bytes()[i] == 0) {
        ++i;
        continue;
      }
      // A run stops at a zero byte or at the end of its range, so runs in two ranges stay apart.
      // Bytes 22 33 from offset 262 on give "262:2233".
      size_t j = i;
      while (j <= to && r.bytes()[j] != 0) ++j;
      if (!out.empty()) out += ' ';
      out += std::to_string(i) + ":" + HexBytes(r.bytes() + i, j - i);
      i = j;
    }
  }
  return out;
}

std::string TagText(uint32_t tag) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    // The lowest byte comes first: 0x4C4F5245 reads 45 52 4F 4C, which is "EROL".
    char c = static_cast<char>((tag >> (8 * i)) & 0xFF);  // file byte order
    // A byte outside printable ASCII becomes a dot, so the text always has four characters.
    s += (c >= 0x20 && c < 0x7F) ? c : '.';
  }
  return s;
}

// Taking the array by reference hands its width on to FieldView, which a plain char pointer would
// lose. The result is a copy and may outlive the record.
template <size_t N>
std::string FieldString(const char (&f)[N]) {
  return std::string(FieldView(f));
}

}  // namespace

std::string KhzText(uint32_t hz) { return Decimal(hz, 1000); }

// Hours are not wrapped at a day, so 1440 stays "24:00" and differs from 0, "00:00".
std::string MinuteText(uint32_t minute) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u:%02u", minute / 60, minute % 60);
  return buf;
}

std::string DegreesText(int minutes) {
  const unsigned m = static_cast<unsigned>(minutes < 0 ? -minutes : minutes);
  // Minutes to ten-thousandths of a degree, rounded; m / 60 never ends in a
  // tie at four places.
  const uint64_t tenThousandths = (static_cast<uint64_t>(m) * 10000 + 30) / 60;
  // Decimal takes unsigned counts only, so the sign is put in front here: -3345 becomes 557500
  // ten-thousandths and then "-55.75". Zero gets no sign.
  std::string text = minutes < 0 ? "-" : "";
  return text + Decimal(tenThousandths, 10000);
}

// digits is a minimum width: a larger value is written in full, not cut.
std::string HexText(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
  return buf;
}

std::string UtcText(uint32_t seconds) {
  const CivilDate d = CivilFromDays(seconds / 86400);
  // The rest after whole days is the time of day: 1386267889 leaves 66289 seconds, that is
  // 18:24:49.
  const uint32_t secs = seconds % 86400;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02u:%02u:%02u UTC",
                static_cast<long long>(d.year), static_cast<long long>(d.month),
                static_cast<long long>(d.day), secs / 3600, secs / 60 % 60, secs % 60);
  return buf;
}

FieldList DataRecordFields(const FrqRecord& r, uint32_t fileTag) {
  // The record's own tag goes first, since its converter decided the scale; the file's tag is
  // asked only when that gives 0. If both give 0, the scale is unknown.
  int scale = PowerCountsPerKw(r.sourceTag.get());
  if (scale == 0) scale = PowerCountsPerKw(fileTag);
  const DrmFields drm = DecodeDrmWord(r.drmWord.get());
  FieldList f;
  f.push_back(Field{"frequencyKhz", KhzText(r.frequencyHz.get()), Field::kNumber, "kHz"});
  f.push_back(Hex("recordId", r.recordId.get(), 8));
  f.push_back(Hex("sourceTag", r.sourceTag.get(), 8));
  f.push_back(Word("createdTime", UtcText(r.createdTime.get())));
  f.push_back(Field{"longitude", DegreesText(r.longitudeMin.get()), Field::kNumber, "deg (east +)"});
  // The record keeps north negative; shown north positive like any map.
  f.push_back(Field{"latitude", DegreesText(-r.latitudeMin.get()), Field::kNumber, "deg (north +)"});
  f.push_back(Text("stationName", FieldString(r.stationName)));
  f.push_back(Text("callSign", FieldString(r.callSign)));
  f.push_back(Text("languageName", FieldString(r.languageName)));
  f.push_back(Text("siteName", FieldString(r.siteName)));
  f.push_back(Hex("languageWord", r.languageWord.get(), 8));
  f.push_back(Num("languageNumber", LanguageNumber(r)));
  f.push_back(Text("remarks", FieldString(r.remarks)));
  f.push_back(Hex("regionBits", r.regionBits.get(), 4));
  f.push_back(Num("region", r.region()));
  f.push_back(Num("power", r.power.get()));
  // An unknown scale leaves the value empty, which also keeps Decimal from dividing by zero. 2500
  // counts at 10 per kW give "250".
  f.push_back(Field{"powerKw", scale == 0 ? "" : Decimal(r.power.get(), static_cast<uint64_t>(scale)),
                    Field::kNumber, "kW"});
  f.push_back(Text("countryText", FieldString(r.countryText)));
  f.push_back(Hex("rxSetting1", r.rxSetting1.get(), 4));
  f.push_back(Hex("rxSetting2", r.rxSetting2.get(), 4));
  f.push_back(Hex("rxSetting3", r.rxSetting3.get(), 4));
  f.push_back(Hex("modeWord", r.modeWord.get(), 8));
  f.push_back(Num("countryNumber", r.countryNumber()));
  f.push_back(Num("modeCode1", r.modeCode1()));
  f.push_back(Num("modeCode2", r.modeCode2()));
  f.push_back(Num("modeCode3", r.modeCode3()));
  f.push_back(Hex("drmWord", r.drmWord.get(), 8));
  f.push_back(Num("drmCountry", drm.country));
  f.push_back(Num("drmLanguage", drm.language));
  f.push_back(Num("drmAudioMode", drm.audioMode));
  f.push_back(Num("drmProgramType", drm.programType));
  f.push_back(Num("drmAudioCoding", drm.audioCoding));
  f.push_back(Word("rxPresetBlock", HexBytes(reinterpret_cast<const uint8_t*>(&r.rxPresetBlock), sizeof r.rxPresetBlock)));
  f.push_back(Hex("schedule", r.schedule.get(), 8));
  f.push_back(Word("start", MinuteText(r.startMinute())));
  f.push_back(Word("end", MinuteText(r.endMinute())));
  f.push_back(Word("days", DaysText(r)));
  f.push_back(Word("dayDigits", DayDigits(r)));
  f.push_back(Hex("flagWord", r.flagWord.get(), 8));
  f.push_back(Num("databaseNumber", r.databaseNumber()));
  f.push_back(Num("convertedFlag", r.convertedFlag() ? 1 : 0));
  f.push_back(Num("drmMarker", r.drmMarker));
  f.push_back(Word("reserved", NonZeroRuns(r, {{234, 235}, {246, 249}, {254, 257}, {262, 273},
                                               {331, 338}, {343, 346}})));
  return f;
}

FieldList HeaderRecordFields(const FrqRecord& h) {
  FieldList f;
  f.push_back(Hex("sourceTag", h.sourceTag.get(), 8));
  f.push_back(Text("sourceTagText", TagText(h.sourceTag.get())));
  f.push_back(Word("createdTime", UtcText(h.createdTime.get())));
  f.push_back(Text("headerTitle", HeaderTitleText(h)));
  f.push_back(Text("headerNote", HeaderNoteText(h)));
  f.push_back(Hex("flagWord", h.flagWord.get(), 8));
  f.push_back(Num("databaseNumber", h.databaseNumber()));
  f.push_back(Num("convertedFlag", h.convertedFlag() ? 1 : 0));
  // The header has ranges of its own, because its fields lie elsewhere than those of a data
  // record.
  f.push_back(Word("reserved", NonZeroRuns(h, {{0, 7}, {16, 19}, {343, 347}})));
  return f;
}

// Returns the first match. An absent name and a field with an empty value both give an empty
// string, so a misspelt or renamed field goes unnoticed by the compiler and the caller.
std::string FieldValue(const FieldList& fields, std::string_view name) {
  for (const Field& f : fields)
    if (f.name == name) return f.value;
  return {};
}

}  // namespace zw::tool
