// Local time in a zone of the IANA time zone database, read from its
// compiled zoneinfo files (TZif, RFC 8536: the transitions, then a POSIX TZ
// rule for the times after the last one, such as "CET-1CEST,M3.5.0,M10.5.0/3").
// The folder of those files: TZDIR when it is set, else the one the system
// keeps (Env::ZoneInfoFolder: /usr/share/zoneinfo on Linux; on Windows, which
// keeps its zones under other names and without this data, a "zoneinfo"
// folder beside the program).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "os/env.h"

namespace zw::tool {

/// The offset from UTC and the zone's abbreviation ("CEST") at one moment.
struct ZoneTime {
  int offsetSeconds = 0;  // local = UTC + offset
  std::string abbreviation;
};

class TimeZone {
 public:
  /// Reads a TZif file (versions 1 to 4). False with *err when it is none.
  bool Parse(std::string_view bytes, std::string* err);
  /// Reads a POSIX TZ rule alone ("JST-9", "AEST-10AEDT,M10.1.0,M4.1.0/3").
  bool ParseRule(std::string_view rule, std::string* err);

  ZoneTime At(int64_t utcSeconds) const;
  /// The UTC moment of a local time (seconds since 1970 as if local were
  /// UTC); in a gap or an overlap of a change, the offset before it.
  int64_t FromLocal(int64_t localSeconds) const;

 private:
  struct Type {
    int offset = 0;
    bool dst = false;
    std::string abbreviation;
  };
  struct Rule {  // a POSIX TZ string's daylight-saving rule
    bool present = false;
    char kind = 'M';  // 'M' month.week.day, 'J' Julian day 1-365 without Feb 29, 'D' day 0-365
    int month = 0, week = 0, day = 0;
    int time = 7200;  // seconds after local midnight
  };
  int64_t RuleMoment(const Rule& rule, int year, int offsetBefore) const;

  std::vector<int64_t> transitions_;
  std::vector<uint8_t> typeOf_;
  std::vector<Type> types_;
  bool hasFooter_ = false;
  Type standard_, daylight_;
  Rule start_, end_;
};

/// The zone of that IANA name ("Europe/Berlin"). False with *err when the
/// name is malformed, no zone data is found, or the zone is not in it
/// (with the closest names of its folder).
bool LoadTimeZone(Env& env, const std::string& name, TimeZone* zone, std::string* err);

}  // namespace zw::tool
