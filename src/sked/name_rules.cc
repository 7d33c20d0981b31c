#include "sked/name_rules.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/strings.h"

namespace zw {

namespace {

constexpr size_t kNameMax = 31;  // longest name a rule may leave in a 32-byte field

// Every occurrence of search, left to right and without overlap; the inserted
// text is not searched again. The field takes the result only when something
// was replaced and it fits in 31 characters; the rest of the field is zeroed.
bool ReplaceInField(char (&field)[32], std::string_view search, std::string_view replacement) {
  if (search.empty()) return false;
  std::string_view text = FieldView(field);
  std::string out;
  bool replaced = false;
  size_t pos = 0;
  for (size_t hit; (hit = text.find(search, pos)) != std::string_view::npos; pos = hit + search.size()) {
    out.append(text, pos, hit - pos);
    out.append(replacement);
    replaced = true;
  }
  if (!replaced) return false;
  out.append(text.substr(pos));
  if (out.size() > kNameMax) return false;
  std::memset(field, 0, sizeof(field));
  std::memcpy(field, out.data(), out.size());
  return true;
}

bool Contains(std::string_view text, const char* pattern) {
  return pattern != nullptr && text.find(pattern) != std::string_view::npos;
}

// A site text goes into siteName whole: a 28-character text fills the field
// and its terminator is the zero first byte of languageWord.
void SetSiteName(FrqRecord& r, std::string_view text) {
  size_t n = text.size() < sizeof(r.siteName) ? text.size() : sizeof(r.siteName);
  std::memcpy(r.siteName, text.data(), n);
  if (n < sizeof(r.siteName)) r.siteName[n] = '\0';
}

}  // namespace

bool ReplaceInStationName(FrqRecord& r, const char* search, const char* replacement) {
  return ReplaceInField(r.stationName, search, replacement);
}

bool ReplaceInLanguageName(FrqRecord& r, const char* search, const char* replacement) {
  return ReplaceInField(r.languageName, search, replacement);
}

bool SpaceBeforeParenthesis(FrqRecord& r) {
  std::string_view name = FieldView(r.stationName);
  size_t first = name.find('(');
  // A "(" at the very start counts as not preceded by a blank.
  if (first != std::string_view::npos && first > 0 && name[first - 1] == ' ') return false;
  return ReplaceInField(r.stationName, "(", " (");
}

namespace {

// The set of byte values of a text. A rule can fire only when every byte of
// its search text occurs in the name, which rules out nearly all rows of the
// table with a few instructions each.
struct ByteSet {
  uint64_t bits[4] = {};
  ByteSet() = default;
  explicit ByteSet(std::string_view text) {
    for (char c : text) {
      const auto b = static_cast<unsigned char>(c);
      bits[b >> 6] |= uint64_t{1} << (b & 63);
    }
  }
  bool HasAll(const ByteSet& other) const {
    for (int i = 0; i < 4; ++i)
      if ((other.bits[i] & ~bits[i]) != 0) return false;
    return true;
  }
};

std::array<ByteSet, kStationNameRuleCount> SearchByteSets() {
  std::array<ByteSet, kStationNameRuleCount> sets;
  for (size_t i = 0; i < kStationNameRuleCount; ++i) sets[i] = ByteSet(StationNameRules[i].search);
  return sets;
}

// The byte sets of each site rule's patterns; a missing pattern gets the set
// of every byte value, which no site holds.
std::array<std::array<ByteSet, 2>, kSiteRuleCount> SitePatternByteSets() {
  ByteSet none;
  for (uint64_t& b : none.bits) b = ~uint64_t{0};
  std::array<std::array<ByteSet, 2>, kSiteRuleCount> sets;
  for (size_t i = 0; i < kSiteRuleCount; ++i) {
    sets[i][0] = SiteRules[i].pattern != nullptr ? ByteSet(SiteRules[i].pattern) : none;
    sets[i][1] = SiteRules[i].otherPattern != nullptr ? ByteSet(SiteRules[i].otherPattern) : none;
  }
  return sets;
}

}  // namespace

bool ApplyMayakRule(FrqRecord& r) {
  std::string_view name = FieldView(r.stationName);
  if (!Contains(name, "Radio MAYAK") && !Contains(name, "R.MAYAK")) return false;
  CopyField(r.stationName, "Radio Mayak");
  SetSiteName(r, "Moscow");
  r.longitudeMin.set(2256);
  r.latitudeMin.set(-3345);
  return true;
}

bool ApplySiteRules(FrqRecord& r) {
  static const std::array<std::array<ByteSet, 2>, kSiteRuleCount> patternBytes = SitePatternByteSets();
  std::string_view site = FieldView(r.siteName);
  const ByteSet present(site);
  for (size_t i = 0; i < kSiteRuleCount; ++i) {
    const SiteRule& rule = SiteRules[i];
    // A pattern with a byte that the site lacks cannot occur in it.
    const bool first = present.HasAll(patternBytes[i][0]) && Contains(site, rule.pattern);
    if (!first && !(present.HasAll(patternBytes[i][1]) && Contains(site, rule.otherPattern))) continue;
    if (rule.newSite != nullptr) SetSiteName(r, rule.newSite);
    r.longitudeMin.set(rule.longitudeMin);
    r.latitudeMin.set(rule.latitudeMin);
    return true;
  }
  return false;
}


bool ApplyStationNameRules(FrqRecord& r) {
  static const std::array<ByteSet, kStationNameRuleCount> searchBytes = SearchByteSets();
  const ByteSet present(FieldView(r.stationName));
  for (size_t i = 0; i < kStationNameRuleCount; ++i) {
    if (!present.HasAll(searchBytes[i])) continue;  // cannot occur in the name
    const StationNameRule& rule = StationNameRules[i];
    if (ReplaceInStationName(r, rule.search, rule.replacement)) return true;
  }
  return false;
}

void ApplyNameRules(FrqRecord& r) {
  if (!ApplyMayakRule(r) && !ApplySiteRules(r)) ApplyStationNameRules(r);
  while (SpaceBeforeParenthesis(r)) {
  }
}

}  // namespace zw
