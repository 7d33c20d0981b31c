// frqdb stats FILE [filters]: how the records of a file (or those the filter
// selects) spread over bands, countries, languages and WMO regions, and how
// many have a position. Countries and languages by the installation's names.
#include <functional>
#include <map>
#include <sstream>
#include <utility>

#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "tool/commands.h"
#include "tool/db_file.h"
#include "tool/field_list.h"
#include "tool/labels.h"
#include "tool/output_options.h"
#include "tool/quoting.h"
#include "tool/record_filter.h"
#include "tool/schedule_season.h"
#include "tool/selection.h"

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

int RunStats(const Args& args, ToolIo& io) {
  std::string path;
  RecordFilter filter;
  OutputOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const FilterArg taken = TakeSelectionOption(io, "stats", args, &i, &filter, &options);
    if (taken == FilterArg::kError) return kExitTrouble;
    if (taken == FilterArg::kTaken) continue;
    if (!path.empty() || (args[i].size() > 1 && args[i][0] == '-')) {
      io.err << "frqdb stats: unexpected argument '" << args[i] << "'\n";
      return kExitTrouble;
    }
    path = args[i];
  }
  if (path.empty()) {
    io.err << "frqdb stats: usage: frqdb stats FILE [filters]\n";
    return kExitTrouble;
  }
  DbFile db;
  std::string err;
  if (LoadDatabase(io.env, path, &db, &err) != DbProblem::kNone) {
    io.err << "frqdb: " << err << '\n';
    return kExitTrouble;
  }
  const std::string season = ScheduleSeasonLine(io, "stats", db);
  const Names names = LoadNamesOrWarn(io.env, options.installDir, "stats", io.err);
  if (!ResolveFilter(io.env, names, {&db}, &filter, &err)) {
    io.err << "frqdb stats: " << err << '\n';
    return kExitTrouble;
  }
  std::map<uint32_t, int> bands, countries, regions;
  std::map<std::pair<std::string, uint32_t>, int> languages;
  int positioned = 0;
  const std::vector<SelectedRecord> selected = SelectRecords({&db}, filter, names);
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
  io.out << db.path << Encoded(out.str(), options);
  return kExitOk;
}

}  // namespace zw::tool
