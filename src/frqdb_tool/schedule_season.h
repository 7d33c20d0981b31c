// What frqdb says of an installation's schedule database (Data\FrqData0C.bin):
// the season of the list it was converted from, as Skedwise kept it beside
// the list (Data\Skedwise\InputList\YSKElist.ini), and how old the database
// is; with a warning when that season has ended.
#pragma once

#include <string>
#include <string_view>

#include "frqdb_tool/commands.h"
#include "frqdb_tool/db_file.h"

namespace zw::tool {

/// For a schedule database: its two lines ("schedule database of
/// 05.Dec.2013, 3 days old" and "list season B13, downloaded ..."), and the warning of an ended
/// season said on io.err ("frqdb COMMAND: warning: ..."). Any other file:
/// empty, and nothing said.
std::string ScheduleSeasonLine(ToolIo& io, std::string_view command, const DbFile& db);

}  // namespace zw::tool
