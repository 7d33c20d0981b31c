// The line parser's questions answered from the run's loaded reference tables.
#pragma once

#include "refdata/country_code.h"
#include "refdata/ref_tables.h"
#include "sked/schedule_line.h"

namespace zw {

class RefTableLookups : public ScheduleLookups {
 public:
  /// The tables must be loaded: the city keys are taken here.
  explicit RefTableLookups(const RefTables& ref)
      : ref_(ref), cityKeys_(ref.cityList), regions_(ref.wmoRegions) {}
  int CountryNumber(const char* code) const override;
  int LanguageNumber(char* languageName) const override;
  int Region(int longitudeMin, int latitudeMin) const override;
  bool HasCities() const override;
  void ApplyCity(FrqRecord& r) const override;

 private:
  const RefTables& ref_;
  CityKeys cityKeys_;
  WmoRegionIndex regions_;
  mutable CountryCodeCache countries_;
};

}  // namespace zw
