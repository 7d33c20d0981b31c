// frqdb diff OLD NEW: records added, removed and changed between two files.
// Records are matched by frequency, schedule and station name (the n-th of
// equal keys in OLD with the n-th in NEW); those left over then by frequency,
// station name and days alone, so that a record whose times moved is shown
// as changed rather than as one removed and one added. The stamps of a run
// (recordId, createdTime and the dated header note) are not compared, so two
// runs over the same list are the same.
#include <map>
#include <sstream>
#include <tuple>

#include "common/strings.h"
#include "frqdb_tool/command_table.h"
#include "frqdb_tool/field_list.h"
#include "frqdb_tool/quoting.h"

namespace zw::tool {

namespace {

using Key = std::tuple<uint32_t, uint32_t, std::string>;
constexpr size_t kNone = static_cast<size_t>(-1);

Key KeyOf(const FrqRecord& r) {
  return {r.frequencyHz.get(), r.schedule.get(), std::string(FieldView(r.stationName))};
}

// The same without the times: the key of a record whose times may differ.
Key DaysKeyOf(const FrqRecord& r) {
  return {r.frequencyHz.get(), r.daySet(), std::string(FieldView(r.stationName))};
}

// Pairs each record of from that has none yet (pairs[i] == npos) with the
// first record of to, in file order, of the same key that has none either.
void Pair(const std::vector<FrqRecord>& from, const std::vector<FrqRecord>& to,
          Key (*key)(const FrqRecord&), std::vector<size_t>* pairs, std::vector<bool>* taken) {
  std::map<Key, std::vector<size_t>> free;  // reversed: back() is the first
  for (size_t j = to.size(); j-- > 0;)
    if (!(*taken)[j]) free[key(to[j])].push_back(j);
  for (size_t i = 0; i < from.size(); ++i) {
    if ((*pairs)[i] != kNone) continue;
    auto it = free.find(key(from[i]));
    if (it == free.end() || it->second.empty()) continue;
    (*pairs)[i] = it->second.back();
    (*taken)[it->second.back()] = true;
    it->second.pop_back();
  }
}

bool IsRunStamp(const std::string& name) { return name == "recordId" || name == "createdTime"; }

// A field's value, and the list's name after a country or language number.
std::string Shown(const Field& f, const Names& names) {
  if (f.kind == Field::kText) return TextQuote(f.value);
  std::string name;
  if (f.name == "countryNumber" && !f.value.empty()) name = names.CountryAsStored(std::stoul(f.value));
  if (f.name == "languageNumber" && !f.value.empty()) name = names.LanguageAsStored(std::stoul(f.value));
  return name.empty() ? f.value : f.value + " (" + name + ")";
}

// The record's frequency, schedule and station, and its country's name.
std::string Describe(const FrqRecord& r, const Names& names) {
  const std::string country = names.CountryAsStored(r.countryNumber());
  return KhzText(r.frequencyHz.get()) + " kHz " + MinuteText(r.startMinute()) + "-" +
         MinuteText(r.endMinute()) + " " + DaysText(r) + " " +
         TextQuote(FieldView(r.stationName)) + (country.empty() ? "" : " (" + country + ")");
}

// "name old -> new" for every field that differs, stamps left out.
std::string Changes(const FieldList& a, const FieldList& b, const Names& names) {
  std::string out;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (IsRunStamp(a[i].name) || a[i].value == b[i].value) continue;
    out += (out.empty() ? "" : "; ") + a[i].name + " " + Shown(a[i], names) + " -> " +
           Shown(b[i], names);
  }
  return out;
}

}  // namespace

int RunDiff(Invocation& in) {
  const DbFile& from = in.loaded.files[0];
  const DbFile& to = in.loaded.files[1];
  const Names& names = in.loaded.names;
  // Record texts and names are Windows-1252; the rest is ASCII.
  std::ostringstream out;

  bool headerDiffers = false;
  {
    FieldList a = HeaderRecordFields(from.header), b = HeaderRecordFields(to.header);
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].name != "sourceTag" && a[i].name != "headerTitle" && a[i].name != "databaseNumber")
        continue;
      if (a[i].value == b[i].value) continue;
      out << "header: " << a[i].name << ' ' << Shown(a[i], names) << " -> " << Shown(b[i], names) << '\n';
      headerDiffers = true;
    }
  }

  std::vector<size_t> pairs(from.records.size(), kNone);
  std::vector<bool> matched(to.records.size(), false);
  Pair(from.records, to.records, KeyOf, &pairs, &matched);
  Pair(from.records, to.records, DaysKeyOf, &pairs, &matched);

  int removed = 0, changed = 0, same = 0, added = 0;
  for (size_t i = 0; i < from.records.size(); ++i) {
    const FrqRecord& r = from.records[i];
    if (pairs[i] == kNone) {
      out << "- " << Describe(r, names) << '\n';
      ++removed;
      continue;
    }
    std::string c = Changes(DataRecordFields(r, from.header.sourceTag.get()),
                            DataRecordFields(to.records[pairs[i]], to.header.sourceTag.get()), names);
    if (c.empty()) {
      ++same;
    } else {
      out << "~ " << Describe(r, names) << ": " << c << '\n';
      ++changed;
    }
  }
  for (size_t j = 0; j < to.records.size(); ++j) {
    if (matched[j]) continue;
    out << "+ " << Describe(to.records[j], names) << '\n';
    ++added;
  }
  out << added << " added, " << removed << " removed, " << changed << " changed, " << same
         << " the same\n";
  in.io.out << Encoded(out.str(), in.output);
  return (added || removed || changed || headerDiffers) ? kExitDiffer : kExitOk;
}

}  // namespace zw::tool
