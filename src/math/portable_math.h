// Sine, cosine and arc cosine correctly rounded: each returns the exact value of
// the function at the double argument, rounded to the nearest double. The
// result depends on no platform library, so every build (glibc, the Windows
// runtime) gets the same bits, and two mathematically equal distances compare
// equal.
#pragma once

namespace zw {

/// sin(x), x in radians; NaN for NaN and infinities.
double PortableSin(double x);
/// cos(x), x in radians; NaN for NaN and infinities.
double PortableCos(double x);

struct SinCos {
  double sin;
  double cos;
};
/// PortableSin(x) and PortableCos(x), for about the price of one of them.
SinCos PortableSinCos(double x);

/// acos(x) in 0..pi; NaN outside [-1, 1].
double PortableAcos(double x);

}  // namespace zw
