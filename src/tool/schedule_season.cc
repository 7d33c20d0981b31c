/*
 * Describes the age and list season of a schedule database for a command's output. The path
 * decides first whether there is anything to say; then the header's creation time, the run's clock
 * and the facts kept about the list each add their part if they are available. A season that has
 * ended also puts a warning on the error stream.
 */
#include "tool/schedule_season.h"

#include "app/program.h"
#include "sked/skedwise.h"
#include "common/strings.h"
#include "frqdb/run_time.h"
#include "sked/list_facts.h"
#include "sked/season.h"

namespace zw::tool {

namespace {

bool IsScheduleDatabase(const std::string& path) {
  // Only the last path component counts, without regard to ASCII case: data/FRQDATA0C.BIN matches,
  // while myFrqData0C.bin fails the separator check.
  const std::string_view name = kSkedwiseTraits.dbFilePattern;  // "\Data\FrqData0C.bin"
  const std::string_view file = name.substr(name.find_last_of('\\') + 1);
  if (path.size() < file.size()) return false;
  const size_t at = path.size() - file.size();
  if (at > 0 && path[at - 1] != '/' && path[at - 1] != '\\') return false;
  for (size_t i = 0; i < file.size(); ++i)
    if (AsciiLower(path[at + i]) != AsciiLower(file[i])) return false;
  return true;
}

std::string Age(int64_t seconds) {
  if (seconds < 0) return "from the future";
  // Whole days, rounded down: 129600 seconds are a day and a half and read "1 day old".
  const int64_t days = seconds / 86400;
  if (days == 0) return "less than a day old";
  return std::to_string(days) + (days == 1 ? " day old" : " days old");
}

}  // namespace

std::string ScheduleSeasonLine(ToolIo& io, std::string_view command, const DbFile& db) {
  // An empty result means there is no such line; RunStats then prints none.
  if (!IsScheduleDatabase(db.path)) return "";
  RunTime now;
  std::string err;
  const bool haveNow = CurrentRunTime(io.env, &now, &err);
  const int64_t created = db.header.createdTime.get();
  ListFacts facts;
  const bool known = ReadListFacts(io.env, ListFactsPathForDatabase(db.path), &facts) && facts.banner.season;
  std::string line = "schedule database of " + DateText(UtcDate(created));
  if (haveNow) line += ", " + Age(int64_t{now.now} - created);
  if (known) {
    const ListSeason s = CheckNamedSeason(*facts.banner.season, now.now);
    const std::string code = SeasonCodeText(s.listed, false).value_or("?");
    // On a line of its own, so that each fits a terminal of 80 columns.
    line += "\nlist season " + code;
    // Whether the season has ended is only meaningful against a clock that could be read.
    if (haveNow && s.ended) {
      line += " (ended on " + DateText(LastDay(s.listed)) + ")";
      io.err << "frqdb " << command << ": warning: the schedule database's " << SeasonEndedText(s)
             << "; skedwise fetches a newer list\n";
    }
    if (facts.downloadedAt > 0) line += ", downloaded " + UtcTimeText(facts.downloadedAt);
  } else {
    line += "\nits list's season is not known";
  }
  return line;
}

}  // namespace zw::tool
