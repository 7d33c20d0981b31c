// The fixed rules that rewrite a schedule record's broadcaster and site names
// and place a few well-known transmitter sites, and the replacement operation
// that the line parser also uses on the language text.
//
// Matching is case-sensitive and byte-exact on single-byte (Windows ANSI)
// text. Each replacement changes every occurrence of its search text, and
// does not fire when its result would be longer than 31 characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frqdb/frq_record.h"

namespace zw {

/// One site rule: one or two patterns looked for in siteName, the new site
/// text (null: the site text stays as it is) and fixed coordinates in minutes
/// of arc (longitude east positive, latitude north negative).
struct SiteRule {
  const char* pattern;
  const char* otherPattern;  // null when the row has one pattern
  const char* newSite;       // null: siteName unchanged
  int16_t longitudeMin;
  int16_t latitudeMin;
};

/// One station-name rule: every occurrence of search becomes replacement.
struct StationNameRule {
  const char* search;
  const char* replacement;
};

constexpr size_t kSiteRuleCount = 25;
constexpr size_t kStationNameRuleCount = 209;

/// Tried in order; the first row whose pattern the site contains fires.
extern const std::array<SiteRule, kSiteRuleCount> SiteRules;
/// Tried in order; the first row that changes the name ends the chain.
extern const std::array<StationNameRule, kStationNameRuleCount> StationNameRules;

/// The Mayak rule: a station named "Radio MAYAK" or "R.MAYAK" is Radio Mayak
/// at Moscow. Returns true when it fired.
bool ApplyMayakRule(FrqRecord& r);
/// The first site rule that matches replaces the site text and sets the
/// coordinates. Returns true when one fired. Neither rule touches
/// regionBits: the line parser takes the region from the place afterwards.
bool ApplySiteRules(FrqRecord& r);
/// The first station-name rule that fires. Returns true when one fired.
bool ApplyStationNameRules(FrqRecord& r);

/// Replaces every occurrence of search in stationName. Writes the result and
/// zeroes the rest of the field only when something was replaced and the
/// result has at most 31 characters; returns whether the name changed.
bool ReplaceInStationName(FrqRecord& r, const char* search, const char* replacement);
/// The same on languageName.
bool ReplaceInLanguageName(FrqRecord& r, const char* search, const char* replacement);
/// Puts a blank before every "(" of stationName, unless the first "(" already
/// has a blank before it. Returns whether the name changed.
bool SpaceBeforeParenthesis(FrqRecord& r);

/// The whole rule chain on one record: the Mayak rule, else the site rules,
/// else the station-name rules; then SpaceBeforeParenthesis until it stops
/// changing the name.
void ApplyNameRules(FrqRecord& r);

}  // namespace zw
