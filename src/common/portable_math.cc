// Reduction by pi/2 in three parts (Cody and Waite) and minimax polynomials on
// [-pi/4, pi/4]; the arc cosine by rational approximations on three ranges.
// Only +, -, *, / and sqrt are used, all of which round the same everywhere.
#include "common/portable_math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zw {

namespace {

uint32_t HighWord(double x) { return static_cast<uint32_t>(std::bit_cast<uint64_t>(x) >> 32); }
int Exponent(double x) { return static_cast<int>((HighWord(x) >> 20) & 0x7FF); }

// sin on [-pi/4, pi/4] of x + y, y the tail of the reduced argument.
double KernelSin(double x, double y) {
  constexpr double S1 = -1.66666666666666324348e-01;
  constexpr double S2 = 8.33333333332248946124e-03;
  constexpr double S3 = -1.98412698298579493134e-04;
  constexpr double S4 = 2.75573137070700676789e-06;
  constexpr double S5 = -2.50507602534068634195e-08;
  constexpr double S6 = 1.58969099521155010221e-10;
  double z = x * x;
  double v = z * x;
  double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos on [-pi/4, pi/4] of x + y.
double KernelCos(double x, double y) {
  constexpr double C1 = 4.16666666666666019037e-02;
  constexpr double C2 = -1.38888888888741095749e-03;
  constexpr double C3 = 2.48015872894767294178e-05;
  constexpr double C4 = -2.75573143513906633035e-07;
  constexpr double C5 = 2.08757232129817482790e-09;
  constexpr double C6 = -1.13596475577881948265e-11;
  double z = x * x;
  double w = z * z;
  double r = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
  double hz = 0.5 * z;
  w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// x = n * pi/2 + (y0 + y1) with |y0 + y1| <= about pi/4; returns n.
int ReducePiOver2(double x, double& y0, double& y1) {
  constexpr double kInvPio2 = 6.36619772367581382433e-01;
  constexpr double kPio2_1 = 1.57079632673412561417e+00;  // first 33 bits of pi/2
  constexpr double kPio2_1t = 6.07710050650619224932e-11;  // pi/2 - kPio2_1
  constexpr double kPio2_2 = 6.07710050630396597660e-11;  // next 33 bits
  constexpr double kPio2_2t = 2.02226624879595063154e-21;
  constexpr double kPio2_3 = 2.02226624871116645580e-21;  // next 33 bits
  constexpr double kPio2_3t = 8.47842766036889956997e-32;
  constexpr double kRound = 6755399441055744.0;  // 1.5 * 2^52: rounds to an integer

  double fn = x * kInvPio2 + kRound;
  fn = fn - kRound;
  int n = static_cast<int>(fn);
  double r = x - fn * kPio2_1;
  double w = fn * kPio2_1t;
  y0 = r - w;
  int j = Exponent(x);
  if (j - Exponent(y0) > 16) {  // cancellation: take 33 more bits of pi/2
    double t = r;
    w = fn * kPio2_2;
    r = t - w;
    w = fn * kPio2_2t - ((t - r) - w);
    y0 = r - w;
    if (j - Exponent(y0) > 49) {  // and 33 more
      t = r;
      w = fn * kPio2_3;
      r = t - w;
      w = fn * kPio2_3t - ((t - r) - w);
      y0 = r - w;
    }
  }
  y1 = (r - y0) - w;
  return n;
}

constexpr double kPiOver4 = 7.85398163397448278999e-01;

}  // namespace

double PortableSin(double x) {
  if (std::isnan(x) || std::isinf(x)) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(x) <= kPiOver4) return KernelSin(x, 0.0);
  double y0, y1;
  switch (ReducePiOver2(x, y0, y1) & 3) {
    case 0: return KernelSin(y0, y1);
    case 1: return KernelCos(y0, y1);
    case 2: return -KernelSin(y0, y1);
    default: return -KernelCos(y0, y1);
  }
}

double PortableCos(double x) {
  if (std::isnan(x) || std::isinf(x)) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(x) <= kPiOver4) return KernelCos(x, 0.0);
  double y0, y1;
  switch (ReducePiOver2(x, y0, y1) & 3) {
    case 0: return KernelCos(y0, y1);
    case 1: return -KernelSin(y0, y1);
    case 2: return -KernelCos(y0, y1);
    default: return KernelSin(y0, y1);
  }
}

double PortableAcos(double x) {
  constexpr double kPi = 3.14159265358979311600e+00;
  constexpr double kPio2Hi = 1.57079632679489655800e+00;
  constexpr double kPio2Lo = 6.12323399573676603587e-17;
  constexpr double pS0 = 1.66666666666666657415e-01;
  constexpr double pS1 = -3.25565818622400915405e-01;
  constexpr double pS2 = 2.01212532134862925881e-01;
  constexpr double pS3 = -4.00555345006794114027e-02;
  constexpr double pS4 = 7.91534994289814532176e-04;
  constexpr double pS5 = 3.47933107596021167570e-05;
  constexpr double qS1 = -2.40339491173441421878e+00;
  constexpr double qS2 = 2.02094576023350569471e+00;
  constexpr double qS3 = -6.88283971605453293030e-01;
  constexpr double qS4 = 7.70381505559019352791e-02;
  // asin(sqrt(z)) / sqrt(z) - 1 ~ z * P(z) / Q(z)
  auto ratio = [&](double z) {
    double p = z * (pS0 + z * (pS1 + z * (pS2 + z * (pS3 + z * (pS4 + z * pS5)))));
    double q = 1.0 + z * (qS1 + z * (qS2 + z * (qS3 + z * qS4)));
    return p / q;
  };

  if (!(std::fabs(x) <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
  if (x == 1.0) return 0.0;
  if (x == -1.0) return kPi + 2.0 * kPio2Lo;
  if (std::fabs(x) < 0.5) {
    if (std::fabs(x) <= 0x1p-57) return kPio2Hi + kPio2Lo;
    double r = ratio(x * x);
    return kPio2Hi - (x - (kPio2Lo - x * r));
  }
  if (x < 0) {  // acos(x) = pi - 2 asin(sqrt((1 + x) / 2))
    double z = (1.0 + x) * 0.5;
    double s = std::sqrt(z);
    double w = ratio(z) * s - kPio2Lo;
    return kPi - 2.0 * (s + w);
  }
  // acos(x) = 2 asin(sqrt((1 - x) / 2)), with sqrt split into head and tail
  double z = (1.0 - x) * 0.5;
  double s = std::sqrt(z);
  double df = std::bit_cast<double>(std::bit_cast<uint64_t>(s) & 0xFFFFFFFF00000000ull);
  double c = (z - df * df) / (s + df);
  double w = ratio(z) * s + c;
  return 2.0 * (df + w);
}

}  // namespace zw
