// Unevaluated sums hi + lo of two doubles ("double-double"), about 106 bits,
// from + - * / only: the products are split by Dekker's method, so no fused
// multiply-add is needed and every build rounds the same way.
#pragma once

namespace zw::dd {

struct DD {
  double hi;
  double lo;
};

// a + b exactly.
inline DD TwoSum(double a, double b) {
  double s = a + b;
  double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly when |a| >= |b| (or a is zero).
inline DD FastTwoSum(double a, double b) {
  double s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo with hi holding the upper 26 bits (|a| far below 2^996).
inline DD Split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  double t = kSplitter * a;
  double hi = t - (t - a);
  return {hi, a - hi};
}

// a * b exactly.
inline DD TwoProd(double a, double b) {
  double p = a * b;
  DD x = Split(a), y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

inline DD Neg(DD a) { return {-a.hi, -a.lo}; }

// Relative error below 2^-104 unless the sum cancels.
inline DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

// Relative error below 2^-104.
inline DD Mul(DD a, DD b) {
  DD p = TwoProd(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DD Mul(DD a, double b) {
  DD p = TwoProd(a.hi, b);
  return FastTwoSum(p.hi, p.lo + a.lo * b);
}

}  // namespace zw::dd
