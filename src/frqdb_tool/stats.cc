// frqdb stats FILE [filters]: how the records of a file (or those the filter
// selects) spread over bands, countries, languages and WMO regions, and how
// many have a position. Countries and languages by the installation's names.
#include <functional>
#include <map>
#include <sstream>
#include <utility>

#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "frqdb_tool/command_table.h"
#include "frqdb_tool/field_list.h"
#include "frqdb_tool/labels.h"
#include "frqdb_tool/quoting.h"
#include "frqdb_tool/database_note.h"

namespace zw::tool {

namespace {

template <typename Key>
void Table(std::ostream& out, const char* title, const std::map<Key, int>& counts,
           const std::function<std::string(const Key&)>& label) {
  out << "\nby " << title << ":\n";
  for (const auto& [key, n] : counts) {
    std::string l = label(key);
    l.resize(std::max<size_t>(l.size(), 40), ' ');
    out << "  " << l << ' ' << n << '\n';
  }
}

// Country: its number, and its name when the list has it (as stored).
std::string CountryLabel(const Names& names, uint32_t n) {
  if (n == 0) return "0 (not resolved)";
  const std::string name = names.CountryAsStored(n);
  return std::to_string(n) + (name.empty() ? "" : " " + name);
}
std::string RegionLabel(const uint32_t& n) {
  return std::to_string(n) + " " + WmoRegionName(static_cast<int>(n));
}
std::string BandLabel(const uint32_t& from) { return BandOf(from).name; }
// Language: its name as the record holds it, with the number and the list's
// name for it when it has one.
std::string LanguageLabel(const Names& names, const std::pair<std::string, uint32_t>& k) {
  std::string s = k.first.empty() ? "(no name)" : TextQuote(k.first);
  if (k.second != 0) {
    s += " number " + std::to_string(k.second);
    const std::string name = names.LanguageAsStored(k.second);
    if (!name.empty() && name != k.first) s += " " + name;
  }
  return s;
}

}  // namespace

int RunStats(Invocation& in) {
  const DbFile& db = in.loaded.files[0];
  const Names& names = in.loaded.names;
  const std::vector<SelectedRecord>& selected = in.loaded.records;
  const std::string season = DatabaseNoteLines(in.io, "stats", db);
  std::map<uint32_t, int> bands, countries, regions;
  std::map<std::pair<std::string, uint32_t>, int> languages;
  int positioned = 0;
  for (const SelectedRecord& s : selected) {
    const FrqRecord& r = *s.record;
    ++bands[BandOf(r.frequencyHz.get()).fromHz];
    ++countries[r.countryNumber()];
    ++regions[r.region()];
    ++languages[{std::string(FieldView(r.languageName)), LanguageNumber(r)}];
    if (HasPosition(r)) ++positioned;
  }
  const int total = static_cast<int>(selected.size());
  std::ostringstream out;
  out << ": " << total << " records" << (selected.size() == db.records.size() ? "" : " selected")
      << "; header " << TextQuote(HeaderTitleText(db.header)) << '\n'
      << "with a position: " << positioned << ", without: " << (total - positioned) << '\n';
  if (!season.empty()) out << season << '\n';
  Table<uint32_t>(out, "band", bands, BandLabel);
  Table<uint32_t>(out, "country number", countries,
                  [&](const uint32_t& n) { return CountryLabel(names, n); });
  Table<std::pair<std::string, uint32_t>>(
      out, "language", languages,
      [&](const std::pair<std::string, uint32_t>& k) { return LanguageLabel(names, k); });
  Table<uint32_t>(out, "WMO region", regions, RegionLabel);
  // The texts are the records' and the lists' bytes; the rest is ASCII.
  in.io.out << db.path << Encoded(out.str(), in.output);
  return kExitOk;
}

}  // namespace zw::tool
