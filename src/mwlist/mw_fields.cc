/*
 * Cuts fixed columns out of a list line and reads them as numbers; both number readers go through
 * ColumnChars, so a short line gives empty fields.
 */
#include "mwlist/mw_fields.h"

#include "common/numbers.h"

namespace zw {

std::string_view ColumnChars(std::string_view line, size_t pos, size_t n) {
  // substr throws std::out_of_range for a position beyond the end.
  if (pos >= line.size()) return {};
  std::string_view s = line.substr(pos, n);
  size_t zero = s.find('\0');
  return zero == std::string_view::npos ? s : s.substr(0, zero);
}

int32_t FieldInt(std::string_view line, size_t pos, size_t n) {
  return ReadDecimalInt(ColumnChars(line, pos, n));
}

double FieldReal(std::string_view line, size_t pos, size_t n) {
  char buf[128];
  std::string_view s = ColumnChars(line, pos, n < sizeof(buf) ? n : sizeof(buf));
  for (size_t i = 0; i < s.size(); ++i) buf[i] = s[i] == ',' ? '.' : s[i];
  return ReadDecimalNumber(std::string_view(buf, s.size()));
}

}  // namespace zw
