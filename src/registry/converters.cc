#include "registry/converters.h"

#include <cstdlib>
#include <string_view>

namespace zw {

// Each converter's folder defines its entry.
#define ZW_CONVERTER(program, folder, entry) extern const Converter entry;
#include "registry/converters.def"
#undef ZW_CONVERTER

std::span<const Converter* const> AllConverters() {
  static const Converter* const kAll[] = {
#define ZW_CONVERTER(program, folder, entry) &entry,
#include "registry/converters.def"
#undef ZW_CONVERTER
  };
  return kAll;
}

const Converter* FindConverter(const std::string& name) {
  for (const Converter* c : AllConverters())
    if (name == c->traits->name) return c;
  return nullptr;
}

const Converter& ConverterOf(const ProgramTraits& traits) {
  for (const Converter* c : AllConverters())
    if (c->traits == &traits) return *c;
  std::abort();  // an entry that the registry does not list
}

int PowerCountsPerKw(uint32_t sourceTag) {
  for (const Converter* c : AllConverters())
    if (sourceTag == c->traits->sourceTag) return c->traits->powerCountsPerKw;
  return 0;
}

std::string DatabaseFileNames(const std::string& separator) {
  std::string out;
  for (const Converter* c : AllConverters()) {
    const std::string_view pattern = c->traits->dbFilePattern;  // "\Data\FrqData0C.bin"
    if (!out.empty()) out += separator;
    out += pattern.substr(pattern.find_last_of('\\') + 1);
  }
  return out;
}

}  // namespace zw
