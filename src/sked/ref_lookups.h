// The line parser's questions answered from the run's loaded reference tables.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "refdata/ref_tables.h"
#include "sked/schedule_line.h"

namespace zw {

class RefTableLookups : public ScheduleLookups {
 public:
  /// The tables must be loaded: the city keys are taken here.
  explicit RefTableLookups(const RefTables& ref) : ref_(ref), cityKeys_(ref.cityList) {}
  int CountryNumber(const char* code) const override;
  int LanguageNumber(char* languageName) const override;
  int Region(int longitudeMin, int latitudeMin) const override;
  bool HasCities() const override;
  void ApplyCity(FrqRecord& r) const override;

 private:
  const RefTables& ref_;
  CityKeys cityKeys_;
  // Country numbers of the codes met so far: the lists hold a few hundred
  // codes, searched one by one, and the same few come on nearly every line.
  mutable std::unordered_map<uint32_t, int> countryByCode_;
};

}  // namespace zw
