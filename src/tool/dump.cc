// frqdb dump FILE [--format text|csv|json]: every record, the header first,
// each field by name.
#include <algorithm>

#include "tool/commands.h"
#include "tool/db_file.h"
#include "tool/field_list.h"
#include "tool/quoting.h"

namespace zw::tool {

namespace {

// Reads the arguments, loads the whole database, then hands it to one of three writers, for text,
// CSV or JSON. The writers share no state but draw on the same two field lists, one for the header
// and one for a data record, so a field has the same name in every format. Data fields are built
// with the header's sourceTag, which is why each writer takes the whole DbFile. Nothing goes to
// io.out before the load has succeeded, so a failed run leaves standard output empty.
enum class Format { kText, kCsv, kJson };

void WriteText(const DbFile& db, std::ostream& out) {
  auto block = [&](const std::string& title, const FieldList& fields) {
    out << title << '\n';
    for (const Field& f : fields) {
      std::string name = f.name;
      // The max keeps resize from cutting a name longer than 16; a shorter one is filled up,
      // "recordId" with 8 blanks.
      name.resize(std::max<size_t>(name.size(), 16), ' ');
      // An empty text still goes through TextQuote; only an empty value of another kind shows as
      // "-", and then without its unit.
      const std::string value = f.kind == Field::kText ? TextQuote(f.value)
                                : f.value.empty()        ? std::string(1, '-')
                                                         : f.value;
      out << "  " << name << ' ' << value;
      if (*f.unit != '\0' && !f.value.empty()) out << ' ' << f.unit;
      out << '\n';
    }
  };
  block("record 0 (header)", HeaderRecordFields(db.header));
  for (size_t i = 0; i < db.records.size(); ++i)
    block("record " + std::to_string(i + 1), DataRecordFields(db.records[i], db.header.sourceTag.get()));
}

// One table: the data-record columns, then the header's own; the header row
// leaves the data columns empty, the data rows the header's.
void WriteCsv(const DbFile& db, std::ostream& out) {
  // A blank record supplies the column names, so the table has its full heading even when the
  // database holds no records.
  const FieldList dataColumns = DataRecordFields(FrqRecord(), 0);
  std::vector<std::string> columns;
  for (const Field& f : dataColumns) columns.push_back(f.name);
  // Taken before the header's names join the list, since the data rows are filled up by the
  // difference: 12 data columns of 15 give three closing commas. A header field that shares a data
  // field's name gets no second column.
  const size_t dataCount = columns.size();
  for (const Field& f : HeaderRecordFields(db.header))
    if (std::find(columns.begin(), columns.end(), f.name) == columns.end()) columns.push_back(f.name);

  out << "record";
  for (const std::string& c : columns) out << ',' << c;
  out << "\nheader";
  const FieldList header = HeaderRecordFields(db.header);
  for (const std::string& c : columns) out << ',' << CsvCell(FieldValue(header, c));
  out << '\n';
  for (size_t i = 0; i < db.records.size(); ++i) {
    out << i + 1;
    // Every data record has the same fields in the same order.
    for (const Field& f : DataRecordFields(db.records[i], db.header.sourceTag.get()))
      out << ',' << CsvCell(f.value);
    out << std::string(columns.size() - dataCount, ',') << '\n';
  }
}

void WriteJsonObject(const FieldList& fields, std::ostream& out, const char* indent) {
  out << "{";
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    // The comma goes before every member but the first, so none trails. Members stand two blanks
    // deeper than indent, which is the closing brace's own depth.
    out << (i ? ",\n" : "\n") << indent << "  " << JsonQuote(f.name) << ": ";
    // Only numbers go out bare, and an empty one as null, because JSON has no empty value.
    if (f.kind != Field::kNumber) out << JsonQuote(f.value);
    else out << (f.value.empty() ? "null" : f.value);
  }
  out << "\n" << indent << "}";
}

void WriteJson(const DbFile& db, std::ostream& out) {
  out << "{\n  \"file\": " << JsonQuote(db.path) << ",\n  \"header\": ";
  WriteJsonObject(HeaderRecordFields(db.header), out, "  ");
  out << ",\n  \"records\": [";
  for (size_t i = 0; i < db.records.size(); ++i) {
    out << (i ? ", " : "");
    WriteJsonObject(DataRecordFields(db.records[i], db.header.sourceTag.get()), out, "  ");
  }
  out << "]\n}\n";
}

}  // namespace

int RunDump(const Args& args, ToolIo& io) {
  std::string path;
  Format format = Format::kText;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--format") {
      if (i + 1 >= args.size()) {
        io.err << "frqdb dump: --format needs a value (text, csv or json)\n";
        return kExitTrouble;
      }
      const std::string& v = args[++i];
      if (v == "text") format = Format::kText;
      else if (v == "csv") format = Format::kCsv;
      else if (v == "json") format = Format::kJson;
      else {
        io.err << "frqdb dump: unknown format '" << v << "' (text, csv or json)\n";
        return kExitTrouble;
      }
    } else if (!path.empty() || (args[i].size() > 1 && args[i][0] == '-')) {
      // Reached by a second file name or an unknown option. A lone "-" is too short to count as an
      // option and can be the path.
      io.err << "frqdb dump: unexpected argument '" << args[i] << "'\n";
      return kExitTrouble;
    } else {
      path = args[i];
    }
  }
  if (path.empty()) {
    io.err << "frqdb dump: which file? usage: frqdb dump FILE [--format text|csv|json]\n";
    return kExitTrouble;
  }
  DbFile db;
  std::string err;
  if (LoadDatabase(io.env, path, &db, &err) != DbProblem::kNone) {
    io.err << "frqdb: " << err << '\n';
    return kExitTrouble;
  }
  if (format == Format::kText) WriteText(db, io.out);
  else if (format == Format::kCsv) WriteCsv(db, io.out);
  else WriteJson(db, io.out);
  return kExitOk;
}

}  // namespace zw::tool
