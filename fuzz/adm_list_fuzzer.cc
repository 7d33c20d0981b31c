// The ADM list reader with the country-code resolution over it and a
// country list. Input: ADM-List.txt @@ CountryList.txt @@ codes, three
// characters each.
#include "fuzz/fuzz_files.h"
#include "refdata/adm_list.h"
#include "refdata/code_list.h"
#include "refdata/country_code.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const auto parts = fuzz::Parts(data, size, 3);
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  scratch.PutInWorkDir("\\InputList\\ADM-List.txt", parts[0]);
  const std::string countries = scratch.Put("\\Data\\CountryList.txt", parts[1]);
  AdmList adm;
  LoadAdmList(scratch.workDir(), adm);
  CodeList countryList(kCountryListCapacity);
  LoadCodeList(countries, kCountryListCapacity, countryList);
  const std::string& codes = parts[2];
  for (size_t at = 0; at < codes.size() && at < 3 * 200; at += 3) {
    char code[4] = {};
    codes.copy(code, 3, at);
    if (const AdmEntry* e = FindAdmByCode(adm, code)) ZW_FUZZ_CHECK(std::string_view(code) == e->code);
    ZW_FUZZ_CHECK(ResolveCountryCode(code, countryList, adm) >= 0);
  }
  return 0;
}
