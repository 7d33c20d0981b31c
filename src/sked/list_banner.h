// What the schedule list says of itself in its first lines, before its
// station lines: its title or banner, e.g.
//
//   A26 Shortwave Frequecy List  September 22 2026,  0400 UTC   Day 1 = Sunday
//
// names the season (A or B and two digits, standing as a word of its own),
// carries the list's date, and may say which day its day digits count from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "os/env.h"
#include "sked/season.h"

namespace zw {

/// Which day the list's day digit 1 stands for.
enum class DayOne {
  kNotSaid,  // the list does not say: read as Sunday
  kSunday,
  kMonday,
};

struct ListBanner {
  std::optional<Season> season;  // the first season code of the first lines
  std::string dateLine;          // the line that names the season, blanks cut; empty without one
  DayOne dayOne = DayOne::kNotSaid;
};

/// How many lines at the list's start may hold the banner.
constexpr int kBannerLines = 8;

/// Reads the banner from the first bytes of a list. The lines looked at end
/// at the first station line (a line that starts with a frequency), at the
/// first line of a JSON list, or after kBannerLines lines.
ListBanner ReadListBanner(std::string_view head);

/// The same from the list file at path (its first 4096 bytes). False with
/// *err when the list cannot be read.
bool ReadListBannerFile(Env& env, const std::string& path, ListBanner* banner, std::string* err);

/// The words that a banner's day numbering is read from, for the settings
/// file ("Sunday", "Monday", "" for not said), and back.
std::string DayOneName(DayOne d);
DayOne DayOneFromName(std::string_view name);

}  // namespace zw
