// What frqdb says of a converter's database besides its records, as the
// converter's entry says it (e.g. of the schedule database: how old it is
// and the season of the list it was converted from, with a warning when
// that season has ended).
#pragma once

#include <string>
#include <string_view>

#include "frqdb_tool/commands.h"
#include "frqdb_tool/db_file.h"

namespace zw::tool {

/// For a database whose file name is a converter's: the lines its converter
/// says of it, and its warning said on io.err ("frqdb COMMAND: warning:
/// ..."). Any other file, or a converter that says nothing: empty, and
/// nothing said.
std::string DatabaseNoteLines(ToolIo& io, std::string_view command, const DbFile& db);

}  // namespace zw::tool
