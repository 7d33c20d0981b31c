/*
 * Puts a list's banner into words for the run's summary and decides whether its season deserves a
 * warning. NoteListBanner adds the text of ListSeasonText in every case, then checks the season
 * against now and against the one the address names.
 */
#include "sked/list_banner_note.h"

#include "sked/season.h"

namespace zw {

std::string ListSeasonText(const ListBanner& banner, int64_t now) {
  std::string text;
  if (banner.season) {
    const ListSeason s = CheckNamedSeason(*banner.season, now);
    text = "list season " + SeasonCodeText(s.listed, false).value_or("?");
    if (s.ended) text += " (ended on " + DateText(LastDay(s.listed)) + ")";
  } else {
    text = "the list names no season";
  }
  switch (banner.dayOne) {
    case DayOne::kSunday: return text + "; days read as Day 1 = Sunday";
    case DayOne::kMonday: return text + "; days read as Day 1 = Monday, moved to Day 1 = Sunday";
    case DayOne::kNotSaid: break;
  }
  return text + "; days read as Day 1 = Sunday (the list does not say)";
}

void NoteListBanner(const ListBanner& banner, const std::string& address, int64_t now, RunResult& result) {
  result.listNotes.push_back(ListSeasonText(banner, now));
  if (!banner.season) return;
  const ListSeason s = CheckNamedSeason(*banner.season, now);
  const ListSeason byAddress = CheckListSeason(address, now);
  // With a banner of A26 that has ended, an address naming A26 adds nothing here, while one naming
  // B25 or no season lets the warning through.
  if (!s.ended || (byAddress.named && byAddress.listed == s.listed)) return;
  result.warnings.push_back(SeasonEndedText(s) + " (named by the list's own title: \"" + banner.dateLine + "\")");
}

}  // namespace zw
