// The line parser's questions answered from the run's loaded reference tables.
#pragma once

#include "refdata/ref_tables.h"
#include "sked/schedule_line.h"

namespace zw {

class RefTableLookups : public ScheduleLookups {
 public:
  explicit RefTableLookups(const RefTables& ref) : ref_(ref) {}
  int CountryNumber(const char* code) const override;
  int LanguageNumber(char* languageName) const override;
  int Region(int longitudeMin, int latitudeMin) const override;
  bool HasCities() const override;
  void ApplyCity(FrqRecord& r) const override;

 private:
  const RefTables& ref_;
};

}  // namespace zw
