// The reference data the MW list's lines ask for.
#pragma once

#include <memory>

#include "refdata/country_code.h"
#include "refdata/geo.h"
#include "refdata/ref_tables.h"

namespace zw {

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

}  // namespace zw
