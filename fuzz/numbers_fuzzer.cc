// The number readers against the C runtime's strtol and strtod, which they
// follow for decimal text (the program runs in the "C" locale).
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "common/numbers.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int32_t i = ReadDecimalInt(text);
  const double d = ReadDecimalNumber(text);

  // strtol and strtod stop at the first NUL, as the readers stop at any non-digit.
  const std::string c(text.substr(0, text.find('\0')));
  long long wide = std::strtoll(c.c_str(), nullptr, 10);
  if (wide > std::numeric_limits<int32_t>::max()) wide = std::numeric_limits<int32_t>::max();
  if (wide < std::numeric_limits<int32_t>::min()) wide = std::numeric_limits<int32_t>::min();
  ZW_FUZZ_CHECK(i == wide);

  // Hexadecimal forms, "inf" and "nan" are where the readers differ on purpose.
  if (c.find_first_of("xXiInN") == std::string::npos) {
    const double ref = std::strtod(c.c_str(), nullptr);
    ZW_FUZZ_CHECK(std::memcmp(&d, &ref, sizeof d) == 0 || (d == 0.0 && ref == 0.0));
  }
  return 0;
}
