// frqdb dump FILE [--format text|csv|json] [filters]: every record (or those
// the filter selects), the header first, each field by name. With the
// installation's lists each number of a country or language is followed by
// a field with its name; with --near, by the distance in km.
#include <algorithm>

#include "frqdb_tool/command_table.h"
#include "frqdb_tool/field_list.h"
#include "frqdb_tool/listing.h"
#include "frqdb_tool/quoting.h"

namespace zw::tool {

namespace {

struct Shown {
  const DbFile& db;
  std::vector<SelectedRecord> records;
  const Names& names;
  bool withKm;
  OutputOptions options;
};

// A data record's fields with the names after their numbers and the
// distance last. Texts as stored.
FieldList RecordFields(const Shown& d, const SelectedRecord& s) {
  FieldList in = DataRecordFields(*s.record, d.db.header.sourceTag.get()), f;
  for (Field& field : in) {
    const std::string name = field.name;
    const std::string value = field.value;
    f.push_back(std::move(field));
    if (name == "languageNumber" && d.names.HasLanguages())
      f.push_back(Field{"language", d.names.LanguageAsStored(static_cast<uint32_t>(std::stoul(value))),
                        Field::kText, ""});
    if (name == "countryNumber" && d.names.HasCountries())
      f.push_back(Field{"country", d.names.CountryAsStored(static_cast<uint32_t>(std::stoul(value))),
                        Field::kText, ""});
  }
  if (d.withKm) f.push_back(Field{"km", s.km ? KmText(*s.km) : "", Field::kNumber, "km"});
  return f;
}

// Texts for text and CSV output.
FieldList Encode(FieldList f, const OutputOptions& o) {
  for (Field& field : f)
    if (field.kind == Field::kText) field.value = Encoded(field.value, o);
  return f;
}

void WriteText(const Shown& d, std::ostream& out) {
  auto block = [&](const std::string& title, const FieldList& fields) {
    out << title << '\n';
    for (const Field& f : fields) {
      std::string name = f.name;
      name.resize(std::max<size_t>(name.size(), 16), ' ');
      const std::string value = f.kind == Field::kText ? TextQuote(f.value)
                                : f.value.empty()        ? std::string(1, '-')
                                                         : f.value;
      out << "  " << name << ' ' << value;
      if (*f.unit != '\0' && !f.value.empty()) out << ' ' << f.unit;
      out << '\n';
    }
  };
  block("record 0 (header)", Encode(HeaderRecordFields(d.db.header), d.options));
  for (const SelectedRecord& s : d.records)
    block("record " + std::to_string(s.number), Encode(RecordFields(d, s), d.options));
}

// One table: the data-record columns, then the header's own; the header row
// leaves the data columns empty, the data rows the header's.
void WriteCsv(const Shown& d, std::ostream& out) {
  const DbFile& db = d.db;
  static const FrqRecord kEmpty;
  const FieldList dataColumns = RecordFields(d, SelectedRecord{&kEmpty, 0, 0, {}});
  std::vector<std::string> columns;
  for (const Field& f : dataColumns) columns.push_back(f.name);
  const size_t dataCount = columns.size();
  for (const Field& f : HeaderRecordFields(db.header))
    if (std::find(columns.begin(), columns.end(), f.name) == columns.end()) columns.push_back(f.name);

  out << "record";
  for (const std::string& c : columns) out << ',' << c;
  out << "\nheader";
  const FieldList header = Encode(HeaderRecordFields(db.header), d.options);
  for (const std::string& c : columns) out << ',' << CsvCell(FieldValue(header, c));
  out << '\n';
  for (const SelectedRecord& s : d.records) {
    out << s.number;
    // Every data record has the same fields in the same order.
    for (const Field& f : Encode(RecordFields(d, s), d.options)) out << ',' << CsvCell(f.value);
    out << std::string(columns.size() - dataCount, ',') << '\n';
  }
}

void WriteJsonObject(const FieldList& fields, std::ostream& out, const char* indent) {
  out << "{";
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    out << (i ? ",\n" : "\n") << indent << "  " << JsonQuote(f.name) << ": ";
    if (f.kind != Field::kNumber) out << JsonQuote(f.value);
    else out << (f.value.empty() ? "null" : f.value);
  }
  out << "\n" << indent << "}";
}

void WriteJson(const Shown& d, std::ostream& out) {
  out << "{\n  \"file\": " << JsonQuoteUtf8(d.db.path) << ",\n  \"header\": ";
  WriteJsonObject(HeaderRecordFields(d.db.header), out, "  ");
  out << ",\n  \"records\": [";
  for (size_t i = 0; i < d.records.size(); ++i) {
    out << (i ? ", " : "");
    WriteJsonObject(RecordFields(d, d.records[i]), out, "  ");
  }
  out << "]\n}\n";
}

}  // namespace

int RunDump(Invocation& in) {
  const std::string format = in.given.Value("format");
  const DbFile& db = in.loaded.files[0];
  const Shown shown{db, in.loaded.records, in.loaded.names, in.filter.near.has_value(), in.output};
  if (format == "csv") WriteCsv(shown, in.io.out);
  else if (format == "json") WriteJson(shown, in.io.out);
  else WriteText(shown, in.io.out);
  return kExitOk;
}

}  // namespace zw::tool
