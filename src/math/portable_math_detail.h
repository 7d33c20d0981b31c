// The parts of the portable trigonometry, for its tests: the quick estimates
// with their error bounds, the multi-precision evaluation that decides the
// rounding when an estimate cannot, and the reduction of an angle to turns.
#pragma once

#include <cstdint>

namespace zw::math_detail {

/// An estimate hi + lo of a function value whose exact value lies within err
/// of hi + lo; |lo| <= ulp(hi) / 2.
struct Estimate {
  double hi;
  double lo;
  double err;
};

/// True when every value within e.err of e.hi + e.lo rounds to e.hi.
bool Decided(const Estimate& e);

/// Estimates of sin x and cos x for finite x (an estimate near zero is never
/// decided: |x| < 2^-27 is left to the caller), and of acos x for -1 < x < 1.
void EstimateSinCos(double x, Estimate* sine, Estimate* cosine);
Estimate EstimateAcos(double x);

/// sin x, cos x and acos x rounded to nearest by evaluation in multiple
/// precision (slow), for the same arguments as the estimates.
double ExactSin(double x);
double ExactCos(double x);
double ExactAcos(double x);

/// The fraction of |x| / (2 pi) in turns: out[0..words) are its bits, 64 to a
/// word, most significant first. For finite x and 1 <= words <= 18; the result
/// lies below the exact fraction by less than 2^(1 - 64 words) (modulo 1).
void TurnFraction(double x, int words, uint64_t* out);

}  // namespace zw::math_detail
