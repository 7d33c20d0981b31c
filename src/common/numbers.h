// Numbers in text fields, one implementation for every reader and both
// platforms: never depends on the locale.
#pragma once

#include <cstdint>
#include <string_view>

namespace zw {

/// Decimal integer: leading white space (space, \t, \n, \v, \f, \r) skipped,
/// optional sign, decimal digits up to the first non-digit; no digits gives 0;
/// beyond the 32-bit signed range it saturates.
int32_t ReadDecimalInt(std::string_view text);

/// Decimal number: leading white space skipped, optional sign, digits with an
/// optional '.' and fraction, optional exponent (e/E, optional sign, at least
/// one digit, else the number ends before the 'e'); reading stops at the first
/// character that cannot continue the number; no digits gives 0.0.
/// Hexadecimal forms, "inf" and "nan" read as 0.0.
double ReadDecimalNumber(std::string_view text);

}  // namespace zw
