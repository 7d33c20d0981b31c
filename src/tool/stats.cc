// frqdb stats FILE: how the records of a file spread over bands, countries,
// languages and WMO regions, and how many have a position.
#include <map>
#include <utility>

#include "common/strings.h"
#include "frqdb/record_fields.h"
#include "tool/commands.h"
#include "tool/db_file.h"
#include "tool/field_list.h"
#include "tool/labels.h"
#include "tool/quoting.h"

namespace zw::tool {

namespace {

template <typename Key>
void Table(std::ostream& out, const char* title, const std::map<Key, int>& counts,
           std::string (*label)(const Key&)) {
  out << "\nby " << title << ":\n";
  for (const auto& [key, n] : counts) {
    std::string l = label(key);
    l.resize(std::max<size_t>(l.size(), 40), ' ');
    out << "  " << l << ' ' << n << '\n';
  }
}

std::string CountryLabel(const uint32_t& n) { return n == 0 ? "0 (not resolved)" : std::to_string(n); }
std::string RegionLabel(const uint32_t& n) {
  return std::to_string(n) + " " + WmoRegionName(static_cast<int>(n));
}
std::string BandLabel(const uint32_t& from) { return BandOf(from).name; }
// Language: its name as the record holds it, with the number when it has one.
std::string LanguageLabel(const std::pair<std::string, uint32_t>& k) {
  std::string s = k.first.empty() ? "(no name)" : TextQuote(k.first);
  if (k.second != 0) s += " number " + std::to_string(k.second);
  return s;
}

}  // namespace

int RunStats(const Args& args, ToolIo& io) {
  if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
    io.err << "frqdb stats: usage: frqdb stats FILE\n";
    return kExitTrouble;
  }
  DbFile db;
  std::string err;
  if (LoadDatabase(io.env, args[0], &db, &err) != DbProblem::kNone) {
    io.err << "frqdb: " << err << '\n';
    return kExitTrouble;
  }
  std::map<uint32_t, int> bands, countries, regions;
  std::map<std::pair<std::string, uint32_t>, int> languages;
  int positioned = 0;
  for (const FrqRecord& r : db.records) {
    ++bands[BandOf(r.frequencyHz.get()).fromHz];
    ++countries[r.countryNumber()];
    ++regions[r.region()];
    ++languages[{std::string(FieldView(r.languageName)), LanguageNumber(r)}];
    if (HasPosition(r)) ++positioned;
  }
  const int total = static_cast<int>(db.records.size());
  io.out << db.path << ": " << total << " records; header " << TextQuote(HeaderTitleText(db.header))
         << '\n'
         << "with a position: " << positioned << ", without: " << (total - positioned) << '\n';
  Table<uint32_t>(io.out, "band", bands, BandLabel);
  Table<uint32_t>(io.out, "country number", countries, CountryLabel);
  Table<std::pair<std::string, uint32_t>>(io.out, "language", languages, LanguageLabel);
  Table<uint32_t>(io.out, "WMO region", regions, RegionLabel);
  return kExitOk;
}

}  // namespace zw::tool
