// The line parser's questions answered from the run's loaded reference tables.
#pragma once

#include <memory>

#include "refdata/country_code.h"
#include "refdata/ref_tables.h"
#include "sked/schedule_line.h"

namespace zw {

class RefTableLookups : public ScheduleLookups {
 public:
  /// The tables must be loaded: the city keys are taken here.
  explicit RefTableLookups(const RefTables& ref);
  int CountryNumber(const char* code) const override;
  int LanguageNumber(char* languageName) const override;
  int Region(int longitudeMin, int latitudeMin) const override;
  bool HasCities() const override;
  void ApplyCity(FrqRecord& r) const override;
  /// Shares the indexes; keeps a country cache of its own.
  std::unique_ptr<ScheduleLookups> ForWorker() const override;

 private:
  // Made once from the tables and only read after that.
  struct Indexes {
    CityKeys cityKeys;
    WmoRegionIndex regions;
  };
  RefTableLookups(const RefTables& ref, std::shared_ptr<const Indexes> indexes)
      : ref_(ref), indexes_(std::move(indexes)) {}

  const RefTables& ref_;
  std::shared_ptr<const Indexes> indexes_;
  mutable CountryCodeCache countries_;
};

}  // namespace zw
