/*
 * Words a note on the schedule database from its creation time, the clock and the stored facts of
 * the list it was made from. If the clock cannot be read, the age and the ended-season warning are
 * left out. If the facts cannot be read or name no season, a line saying so takes the season's
 * place.
 */
#include "frqdb/run_time.h"
#include "sked/list_facts.h"
#include "sked/season.h"
#include "sked/skedwise.h"

namespace zw {

namespace {

std::string Age(int64_t seconds) {
  if (seconds < 0) return "from the future";
  // Whole days, rounded down: 86399 seconds give 0 days, 86400 give 1.
  const int64_t days = seconds / 86400;
  if (days == 0) return "less than a day old";
  return std::to_string(days) + (days == 1 ? " day old" : " days old");
}

}  // namespace

DatabaseNote ScheduleDatabaseNote(Env& env, const std::string& path, int64_t created) {
  DatabaseNote note;
  RunTime now;
  std::string err;
  const bool haveNow = CurrentRunTime(env, &now, &err);
  ListFacts facts;
  const bool known = ReadListFacts(env, ListFactsPathForDatabase(path), &facts) && facts.banner.season;
  std::string line = "schedule database of " + DateText(UtcDate(created));
  if (haveNow) line += ", " + Age(int64_t{now.now} - created);
  if (known) {
    const ListSeason s = CheckNamedSeason(*facts.banner.season, now.now);
    const std::string code = SeasonCodeText(s.listed, false).value_or("?");
    // On a line of its own, so that each fits a terminal of 80 columns.
    line += "\nlist season " + code;
    // The season was checked against now.now even when the clock could not be read, so its ended
    // flag counts only with haveNow.
    if (haveNow && s.ended) {
      line += " (ended on " + DateText(LastDay(s.listed)) + ")";
      note.warning = "the schedule database's " + SeasonEndedText(s) + "; " + kSkedwiseTraits.name +
                     " fetches a newer list";
    }
    if (facts.downloadedAt > 0) line += ", downloaded " + UtcTimeText(facts.downloadedAt);
  } else {
    line += "\nits list's season is not known";
  }
  note.lines = line;
  return note;
}

}  // namespace zw
