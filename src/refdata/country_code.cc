// Country code of a list line to its numeric ISO 3166-1 code. The fixed table
// compares only the leading characters of a row ("d " matches "d  " and
// "d x"); the list look-ups compare whole texts.
#include "refdata/country_code.h"

#include <cstring>

namespace zw {

namespace {

struct FixedCountryRow {
  const char* lead;  // the leading characters compared
  int number;
};

// Tried in this order; the first row that matches gives the result.
constexpr FixedCountryRow kFixedCountries[] = {
    {"  ", 0},     // none
    {"b ", 76},    // Brazil
    {"f ", 250},   // France
    {"d ", 276},   // Germany
    {"i ", 380},   // Italy
    {"j ", 392},   // Japan
    {"e ", 724},   // Spain
    {"s ", 752},   // Sweden
    {"g ", 826},   // United Kingdom
    {"tks", 156},  // China
    {"tib", 156},  // China
    {"ars", 682},  // Saudi Arabia
    {"mra", 840},  // United States
    {"bio", 826},  // United Kingdom
    {"asc", 826},  // United Kingdom
    {"als", 840},  // United States
    {"srb", 891},  // Serbia and Montenegro (the withdrawn code 891)
    {"ruv", 643},  // Russian Federation
    {"sui", 756},  // Switzerland
    {"kre", 408},  // Korea, Democratic People's Republic
    {"cva", 336},  // Holy See (Vatican City)
};

}  // namespace

int ResolveCountryCode(const char* code, const CodeList& countries, const AdmList& adm) {
  for (const FixedCountryRow& row : kFixedCountries) {
    // strncmp stops at the code's terminator, so a short code is safe.
    if (std::strncmp(code, row.lead, std::strlen(row.lead)) == 0) return row.number;
  }
  if (const CodeListEntry* c = countries.FindByCode3(code)) return c->number;
  const AdmEntry* a = FindAdmByCode(adm, code);
  if (a == nullptr) return 0;
  const CodeListEntry* c = countries.FindByName(a->name);
  return c != nullptr ? c->number : 0;
}

int CountryCodeCache::Resolve(const char* code, const CodeList& countries, const AdmList& adm) {
  // Codes of up to 3 characters, the ones the lists' columns hold, are kept.
  uint32_t key = 0;
  size_t n = 0;
  for (; n < 4 && code[n] != '\0'; ++n) key = key << 8 | static_cast<unsigned char>(code[n]);
  if (n > 3) return ResolveCountryCode(code, countries, adm);
  key |= static_cast<uint32_t>(n) << 24;
  auto it = numbers_.find(key);
  if (it != numbers_.end()) return it->second;
  const int number = ResolveCountryCode(code, countries, adm);
  numbers_.emplace(key, number);
  return number;
}

}  // namespace zw
