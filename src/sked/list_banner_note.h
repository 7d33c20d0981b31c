// What a Skedwise run says of the list's own banner: the summary's line on
// its season and day numbering, and a warning when the season it names has
// ended, whatever the list's address names.
#pragma once

#include <cstdint>
#include <string>

#include "run/run_state.h"
#include "sked/list_banner.h"

namespace zw {

/// Adds the list's season text to result.listNotes and adds the warning of an ended season to
/// result.warnings, unless address names that same season (the address's
/// own warning then says it).
void NoteListBanner(const ListBanner& banner, const std::string& address, int64_t now, RunResult& result);

/// "list season A26; days read as Day 1 = Monday, moved to Day 1 = Sunday".
std::string ListSeasonText(const ListBanner& banner, int64_t now);

}  // namespace zw
