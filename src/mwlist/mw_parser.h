// Towerwise's conversion of the MW list, WorkDir\InputList\MWList.txt: one
// FrqRecord per station line (two when the transmission runs past midnight),
// after the pool filter, sorted into the run's table as they come (or kept in
// file order in ParsedRecords).
#pragma once

#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "app/line_fate.h"
#include "app/run_view.h"
#include "frqdb/frq_record.h"
#include "frqdb/frq_table.h"
#include "mwlist/frq_pool.h"
#include "os/env.h"
#include "refdata/country_code.h"
#include "refdata/geo.h"
#include "refdata/ref_tables.h"
#include "threads/ordered_work.h"

namespace zw {

/// What one conversion reads and fills.
struct MwContext {
  Env& env;
  std::string installDir;  // the host's installation: reference data
  std::string workDir;     // InstallDir\Data\Skedwise: the list and the ADM list
  RefTables& ref;
  const FrqPool& pool;     // empty unless the filter is on
  bool poolFilterOn;
  FrqTable& parsedRecords;
  RunView& view;
  /// Reference files that could not be read, each said in words.
  std::vector<std::string> warnings = {};
  LineSink* lines = nullptr;  // told the fate of every line, when given
  int workers;  // threads beside this one that build the records (0: this one alone)
  /// When given, the records go, as they come, into this table in the
  /// Towerwise order instead of into ParsedRecords, on a thread of their own:
  /// what SortParsedRecords would make of ParsedRecords, record numbers
  /// (the records' places in ParsedRecords) included.
  FrqTable* sortedRecords = nullptr;
};

struct MwCounts {
  // 64-bit: they grow with the list, which may pass 2 GiB.
  long long linesRead = 0;       // pieces of the file as read, comment lines included
  long long stationLines = 0;    // lines that gave a record, before the pool filter
  long long recordsParsed = 0;   // records handed on to the sorted table or ParsedRecords
  long long droppedInPool = 0;   // stations the pool already holds
  long long mergedWithPool = 0;  // records that took a nearby pool station's presets
  long long namedAfterCity = 0;  // records named after a city near them
  std::string readError;         // set when the list could not be opened or read to its end
};

/// The reference data a line asks for: the run answers from its loaded
/// tables (RefTableMwLookups), the tests from small fakes.
class MwLookups {
 public:
  virtual ~MwLookups() = default;
  /// Country number of a three-character code, lower-cased with its blanks
  /// ("d  "); 0 when unknown.
  virtual int CountryNumber(const char* code) const = 0;
  /// Number of the language of a lower-case two-character code, its name
  /// copied into name; 0 (name untouched) when unknown.
  virtual int LanguageByCode(const char code[2], char (&name)[25]) const = 0;
  /// Number of the language of that name, after one trailing comma is
  /// removed in place; 0 when unknown.
  virtual int LanguageByName(char* name) const = 0;
  /// WMO region of a position, 0 when none.
  virtual int Region(int longitudeMin, int latitudeMin) const = 0;
};

class RefTableMwLookups : public MwLookups {
 public:
  /// Made after the tables are loaded; they must then stay unchanged.
  explicit RefTableMwLookups(const RefTables& ref)
      : ref_(ref), regions_(std::make_shared<const WmoRegionIndex>(ref.wmoRegions)) {}
  int CountryNumber(const char* code) const override;
  int LanguageByCode(const char code[2], char (&name)[25]) const override;
  int LanguageByName(char* name) const override;
  int Region(int longitudeMin, int latitudeMin) const override;
  /// Look-ups for another thread, to use while this one is in use: the
  /// region index shared, a country cache of its own.
  std::unique_ptr<RefTableMwLookups> ForWorker() const;

 private:
  RefTableMwLookups(const RefTables& ref, std::shared_ptr<const WmoRegionIndex> regions)
      : ref_(ref), regions_(std::move(regions)) {}

  const RefTables& ref_;
  // Kept from line to line: the regions' edges by latitude (made once, only
  // read after) and the country numbers of the codes met before.
  std::shared_ptr<const WmoRegionIndex> regions_;
  mutable CountryCodeCache countries_;
};

/// Builds the record of one line (line feed removed): every field, the
/// country, language and region look-ups and the special presets. False when
/// the line holds no frequency of at least 1 kHz (or none that fits in hertz).
bool BuildMwRecord(std::string_view line, const MwLookups& lookups, FrqRecord& r);
/// The same against loaded reference tables.
bool BuildMwRecord(std::string_view line, const RefTables& ref, FrqRecord& r);

/// Empties ParsedRecords and the sorted table (when given) and fills the one
/// the context names from WorkDir\InputList\MWList.txt; moves the progress
/// from 100 to 200. A missing list leaves it empty and says so in readError.
MwCounts ParseMwList(MwContext& ctx);

/// Loads the reference data (language and country lists, WMO regions, city
/// grid, ADM list) into ctx.ref, then runs ParseMwList.
MwCounts ConvertMwList(MwContext& ctx);

}  // namespace zw
