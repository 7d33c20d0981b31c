// Sine, cosine and arc cosine in plain double arithmetic, so that every build
// (glibc, the Windows runtime) gets the same bits from the same arguments. The
// platform's libraries differ in the last bits, and distances computed from
// them may then compare differently against each other.
//
// Accurate to about one unit in the last place; the argument reduction is exact
// enough for |x| below about 1e6, which covers every angle the converters use.
#pragma once

namespace zw {

/// sin(x), x in radians.
double PortableSin(double x);
/// cos(x), x in radians.
double PortableCos(double x);
/// acos(x) in 0..pi; NaN outside [-1, 1].
double PortableAcos(double x);

}  // namespace zw
