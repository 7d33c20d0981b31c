#include "sked/name_rules.h"

#include <bit>
#include <cstring>
#include <utility>
#include <vector>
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

// A set of values 0..255: the byte values of a text, or rule numbers. A rule
// can fire only when every byte of its pattern occurs in the text, which
// rules out nearly all rows of a table with a few instructions each.
struct Set256 {
  uint64_t bits[4] = {};
  Set256() = default;
  explicit Set256(std::string_view text) {
    for (char c : text) {
      const auto b = static_cast<unsigned char>(c);
      bits[b >> 6] |= uint64_t{1} << (b & 63);
    }
  }
  bool HasAll(const Set256& other) const {
    for (int i = 0; i < 4; ++i)
      if ((other.bits[i] & ~bits[i]) != 0) return false;
    return true;
  }
};


// The byte sets of each site rule's patterns; a missing pattern gets the set
// of every byte value, which no site holds.
std::array<std::array<Set256, 2>, kSiteRuleCount> SitePatternByteSets() {
  Set256 none;
  for (uint64_t& b : none.bits) b = ~uint64_t{0};
  std::array<std::array<Set256, 2>, kSiteRuleCount> sets;
  for (size_t i = 0; i < kSiteRuleCount; ++i) {
    sets[i][0] = SiteRules[i].pattern != nullptr ? Set256(SiteRules[i].pattern) : none;
    sets[i][1] = SiteRules[i].otherPattern != nullptr ? Set256(SiteRules[i].otherPattern) : none;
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
  static const std::array<std::array<Set256, 2>, kSiteRuleCount> patternBytes = SitePatternByteSets();
  std::string_view site = FieldView(r.siteName);
  const Set256 present(site);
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


namespace {

// The station-name rules by the first two bytes of their search text, so
// that only the rules whose search text occurs in the name are tried: a rule
// whose text does not occur changes nothing. Searches of one byte are
// candidates for every name.
class RulesByLeadingPair {
 public:
  RulesByLeadingPair() : start_(65537, 0) {
    std::vector<std::pair<uint16_t, uint16_t>> pairs;  // (leading pair, rule)
    for (size_t i = 0; i < kStationNameRuleCount; ++i) {
      const std::string_view search = StationNameRules[i].search;
      search_.push_back(search);
      if (search.size() < 2) {
        always_.bits[i / 64] |= uint64_t{1} << (i % 64);
        continue;
      }
      pairs.push_back({Pair(search[0], search[1]), static_cast<uint16_t>(i)});
    }
    for (const auto& p : pairs) ++start_[p.first + 1u];
    for (size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    rules_.resize(pairs.size());
    std::vector<uint32_t> next(start_.begin(), start_.end() - 1);
    for (const auto& p : pairs) rules_[next[p.first]++] = p.second;
  }

  /// The rules that may fire on name, as a set of rule numbers.
  Set256 Candidates(std::string_view name) const {
    Set256 c = always_;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
      const uint16_t p = Pair(name[i], name[i + 1]);
      for (uint32_t k = start_[p]; k < start_[p + 1u]; ++k) {
        const uint16_t rule = rules_[k];
        if (name.substr(i).starts_with(search_[rule]))
          c.bits[rule / 64] |= uint64_t{1} << (rule % 64);
      }
    }
    return c;
  }

 private:
  static uint16_t Pair(char a, char b) {
    return static_cast<uint16_t>(static_cast<unsigned char>(a) << 8 | static_cast<unsigned char>(b));
  }
  std::vector<uint32_t> start_;
  std::vector<uint16_t> rules_;
  std::vector<std::string_view> search_;  // of each rule
  Set256 always_;
};

}  // namespace

bool ApplyStationNameRules(FrqRecord& r) {
  static_assert(kStationNameRuleCount <= 256, "a rule set holds 256 rule numbers");
  static const RulesByLeadingPair rules;
  const Set256 candidates = rules.Candidates(FieldView(r.stationName));
  for (size_t word = 0; word < 4; ++word) {
    for (uint64_t bits = candidates.bits[word]; bits != 0; bits &= bits - 1) {
      const size_t i = word * 64 + static_cast<size_t>(std::countr_zero(bits));  // in table order
      const StationNameRule& rule = StationNameRules[i];
      if (ReplaceInStationName(r, rule.search, rule.replacement)) return true;
    }
  }
  return false;
}

void ApplyNameRules(FrqRecord& r) {
  if (!ApplyMayakRule(r) && !ApplySiteRules(r)) ApplyStationNameRules(r);
  while (SpaceBeforeParenthesis(r)) {
  }
}

}  // namespace zw
