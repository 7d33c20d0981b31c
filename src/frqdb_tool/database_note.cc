/*
 * Finds the converter by the database's path and gives it the header's creation time; its warning
 * goes to io.err, its lines back to the caller.
 */
#include "frqdb_tool/database_note.h"

#include "registry/converters.h"

namespace zw::tool {

std::string DatabaseNoteLines(ToolIo& io, std::string_view command, const DbFile& db) {
  const Converter* converter = ConverterOfDatabase(db.path);
  if (converter == nullptr || converter->databaseNote == nullptr) return "";
  const DatabaseNote note = converter->databaseNote(io.env, db.path, db.header.createdTime.get());
  if (!note.warning.empty()) io.err << "frqdb " << command << ": warning: " << note.warning << '\n';
  return note.lines;
}

}  // namespace zw::tool
