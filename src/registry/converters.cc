/*
 * Builds the list of converters by expanding converters.def twice, first to declare each entry,
 * then to collect their addresses. The lookups walk that list from the front and return the first
 * match, so the order of the lines decides between equal keys.
 */
#include "registry/converters.h"

#include <cstdlib>
#include <string_view>

#include "common/strings.h"

namespace zw {

// Each converter's folder defines its entry.
#define ZW_CONVERTER(program, folder, entry) extern const Converter entry;
#include "registry/converters.def"
#undef ZW_CONVERTER

std::span<const Converter* const> AllConverters() {
  // Static, so the returned span stays valid after the call.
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
  // Compares addresses, not contents: a copy of an entry's traits would end in the abort.
  for (const Converter* c : AllConverters())
    if (c->traits == &traits) return *c;
  std::abort();  // an entry that the registry does not list
}

namespace {

std::string_view DatabaseFileName(const ProgramTraits& t) {
  const std::string_view pattern = t.dbFilePattern;  // "\Data\FrqData0C.bin"
  // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0: the whole pattern is the
  // name.
  return pattern.substr(pattern.find_last_of('\\') + 1);
}

bool EndsWithFile(const std::string& path, std::string_view file) {
  if (path.size() < file.size()) return false;
  const size_t at = path.size() - file.size();
  // For "xFrqData0C.bin" at is 1 and path[0] is 'x', so a longer name with the same ending is
  // refused.
  if (at > 0 && path[at - 1] != '/' && path[at - 1] != '\\') return false;
  for (size_t i = 0; i < file.size(); ++i)
    if (AsciiLower(path[at + i]) != AsciiLower(file[i])) return false;
  return true;
}

}  // namespace

const Converter* ConverterOfDatabase(const std::string& path) {
  for (const Converter* c : AllConverters())
    if (EndsWithFile(path, DatabaseFileName(*c->traits))) return c;
  return nullptr;
}

const ProgramTraits* ProgramOfTag(uint32_t sourceTag) {
  for (const Converter* c : AllConverters())
    if (sourceTag == c->traits->sourceTag) return c->traits;
  return nullptr;
}

int PowerCountsPerKw(uint32_t sourceTag) {
  const ProgramTraits* t = ProgramOfTag(sourceTag);
  // An unknown tag gives 0, so a caller must test the result before dividing by it.
  return t != nullptr ? t->powerCountsPerKw : 0;
}

std::string DatabaseFileNames(const std::string& separator, const std::string& last) {
  const std::span<const Converter* const> all = AllConverters();
  std::string out;
  for (size_t i = 0; i < all.size(); ++i) {
    // Three names A, B, C with ", " and " and " give "A, B and C"; with two names only last is
    // used.
    if (i > 0) out += i + 1 == all.size() ? last : separator;
    out += DatabaseFileName(*all[i]->traits);
  }
  return out;
}

}  // namespace zw
