// The portable trigonometry against MPFR's correctly rounded functions, over
// the arguments the converters give it and over arguments whose values lie
// extremely close to a rounding boundary. ZW_MATH_SWEEP=k runs k times as
// many random arguments.
#include <gmp.h>
#include <mpfr.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "math/portable_math.h"
#include "math/portable_math_detail.h"
#include "math/portable_math_hard_cases.h"
#include "math/portable_math_tables.h"

namespace zw::math_detail {
namespace {

// One 256-bit MPFR evaluation per argument answers two questions: which double the result must be,
// and whether the quick estimate's error bound holds. Argument sets are generated as labelled
// lists, each paired with the functions it applies to, and two tests walk those lists: one over
// the public functions, one over a sample for the slow exact path. The remaining tests check
// recorded near-midpoint values, the angle reduction and the constant tables directly, each at a
// precision chosen for it. Mismatches are all counted, but the sweeps print just the first three
// of each kind.
enum class Fn { kSin, kCos, kAcos };
const char* Name(Fn f) { return f == Fn::kSin ? "sin" : f == Fn::kCos ? "cos" : "acos"; }

// Evaluate must come before RoundedValue and Covers, which both read wide_. RoundedValue may also
// evaluate again from x_, so a call to Rounded, which overwrites x_, must not come between them.
class Mpfr {
 public:
  Mpfr() {
    mpfr_inits2(256, x_, wide_, diff_, static_cast<mpfr_ptr>(nullptr));
    // With 53 bits, the precision of a double, MPFR itself does the one rounding, and mpfr_get_d
    // then has nothing left to round for results in the normal range.
    mpfr_init2(rounded_, 53);
  }
  ~Mpfr() { mpfr_clears(x_, wide_, diff_, rounded_, static_cast<mpfr_ptr>(nullptr)); }

  // f(x) correctly rounded to a double.
  double Rounded(Fn f, double x) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    Apply(f, rounded_);
    return mpfr_get_d(rounded_, MPFR_RNDN);
  }

  // Evaluates f(x) to 256 bits, for the two questions below.
  void Evaluate(Fn f, double x) {
    f_ = f;
    mpfr_set_d(x_, x, MPFR_RNDN);
    Apply(f, wide_);
  }

  // The value rounded to a double; rounding it twice (to 256 bits, then to 53)
  // could differ only if the 256-bit value were a midpoint between doubles.
  double RoundedValue() {
    // A midpoint between normal doubles needs exactly 54 significant bits, so a wide value that
    // fits in 54 or fewer might be one, reached by the first rounding. Just those values pay for a
    // second evaluation straight to 53 bits.
    if (mpfr_number_p(wide_) && !mpfr_zero_p(wide_) && mpfr_min_prec(wide_) <= 54) {
      Apply(f_, rounded_);
      return mpfr_get_d(rounded_, MPFR_RNDN);
    }
    return mpfr_get_d(wide_, MPFR_RNDN);
  }

  // Whether the value lies within e.err of e.hi + e.lo.
  bool Covers(const Estimate& e) {
    mpfr_set_d(diff_, e.hi, MPFR_RNDN);
    mpfr_add_d(diff_, diff_, e.lo, MPFR_RNDN);  // exact at 256 bits
    mpfr_sub(diff_, diff_, wide_, MPFR_RNDN);
    mpfr_abs(diff_, diff_, MPFR_RNDN);
    return mpfr_cmp_d(diff_, e.err) <= 0;
  }

 private:
  void Apply(Fn f, mpfr_t out) {
    if (f == Fn::kSin) mpfr_sin(out, x_, MPFR_RNDN);
    if (f == Fn::kCos) mpfr_cos(out, x_, MPFR_RNDN);
    if (f == Fn::kAcos) mpfr_acos(out, x_, MPFR_RNDN);
  }
  Fn f_ = Fn::kSin;
  mpfr_t x_, wide_, diff_, rounded_;
};

double Portable(Fn f, double x) {
  if (f == Fn::kSin) return PortableSin(x);
  if (f == Fn::kCos) return PortableCos(x);
  return PortableAcos(x);
}

double Exact(Fn f, double x) {
  if (f == Fn::kSin) return ExactSin(x);
  if (f == Fn::kCos) return ExactCos(x);
  return ExactAcos(x);
}

Estimate Estimated(Fn f, double x) {
  if (f == Fn::kAcos) return EstimateAcos(x);
  Estimate s, c;
  EstimateSinCos(x, &s, &c);
  return f == Fn::kSin ? s : c;
}

// The same bits, or both NaN.
bool Same(double a, double b) {
  // Comparing bytes tells -0.0 from 0.0, which == would not. NaNs need their own test because
  // their bits may differ.
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

int SweepFactor() {
  const char* v = std::getenv("ZW_MATH_SWEEP");
  // An unset, non-numeric, zero or negative setting gives 1, so the sweeps never shrink below
  // their base size.
  return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : 1;
}

constexpr double kMinutesToRadians = (1.0 / 60.0) * 0.017453292519943295;  // as DistanceKm

struct Sweep {
  const char* what;
  std::vector<Fn> fns;
  std::vector<double> args;
};

// The fixed seed gives both callers the same arguments in one build. The generators share rng and
// run in the order of the add calls, so inserting a random sweep, or changing k, changes the
// random arguments of those after it.
std::vector<Sweep> Sweeps() {
  const int k = SweepFactor();
  std::mt19937_64 rng(20261222);
  std::vector<Sweep> sweeps;
  auto add = [&](const char* what, std::vector<Fn> fns, int count, auto gen) {
    Sweep s{what, std::move(fns), {}};
    for (int i = 0; i < count; ++i) s.args.push_back(gen(i));
    sweeps.push_back(std::move(s));
  };
  const std::vector<Fn> trig{Fn::kSin, Fn::kCos};
  std::uniform_int_distribution<int> minute(-32768, 32767);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), radians(-7.0, 7.0), wide(-1e6, 1e6);
  // Every whole minute of the 16-bit range, as DistanceKm turns it into radians.
  add("whole minutes", trig, 65536, [](int i) { return ((i - 32768) * (1.0 / 60.0)) * 0.017453292519943295; });
  // Differences of longitudes and positions in fractions of a minute.
  add("longitude differences", trig, 40000 * k, [&](int) {
    return minute(rng) * kMinutesToRadians - minute(rng) * kMinutesToRadians;
  });
  add("fractional minutes", trig, 40000 * k, [&](int) {
    // Rounding to hundredths of a minute before the conversion gives positions such as 12.34
    // minutes.
    return (std::round(unit(rng) * 32768 * 100) / 100) * kMinutesToRadians;
  });
  add("random radians", trig, 40000 * k, [&](int) { return radians(rng); });
  add("up to a million", trig, 10000 * k, [&](int) { return wide(rng); });
  add("any magnitude", trig, 1500 * k, [&](int) {
    // The exponent runs from -1050 to 1019, so the arguments include subnormals and stay finite.
    return std::ldexp(unit(rng), static_cast<int>(rng() % 2070) - 1050);
  });
  add("near the tiny bound", trig, 2000, [&](int i) {
    // Steps of -100 to 99 units of 2^-52 around 2^-27 and 2^-28, with alternating sign. 2^-27 is
    // where the estimates stop being used, so both sides of that switch are covered.
    return std::ldexp(1.0 + (i % 200 - 100) * 0x1p-52, -27 - (i / 200) % 2) * (i & 1 ? -1 : 1);
  });
  add("near multiples of pi/2", trig, 20000, [&](int i) {
    double m = (i / 200 - 50) * 1.5707963267948966;
    // Offsets 101 to 199 within a block move 1 to 99 doubles upwards; lower ones keep the multiple
    // itself. In the block where m is 0 the walk passes through the smallest subnormals.
    for (int j = 0; j < i % 200 - 100; ++j) m = std::nextafter(m, INFINITY);
    return m;
  });
  const std::vector<Fn> acos{Fn::kAcos};
  add("acos of [-1, 1]", acos, 60000 * k, [&](int) { return unit(rng); });
  add("acos near 1 and -1", acos, 40000 * k, [&](int i) {
    const double d = std::ldexp(1.0 + unit(rng) * 0.5, -static_cast<int>(rng() % 53) - 1);
    return i & 1 ? 1 - d : -1 + d;
  });
  // Doubles in [0.5, 1) are 2^-53 apart, so each subtraction is exact and no double is skipped.
  add("acos of the last 10^5 doubles below 1", acos, 100000, [](int i) { return 1 - (i + 1) * 0x1p-53; });
  add("acos of distance arcs", acos, 40000 * k, [&](int) {
    // The law of cosines' argument for two positions up to 30 degrees apart.
    const double p1 = minute(rng) / 6 * kMinutesToRadians, l1 = minute(rng) * kMinutesToRadians;
    // The division is between integers: at most 1820 minutes, about 30.3 degrees, on each axis.
    const double p2 = p1 + (minute(rng) / 18) * kMinutesToRadians, l2 = l1 + (minute(rng) / 18) * kMinutesToRadians;
    const SinCos t1 = PortableSinCos(p1), t2 = PortableSinCos(p2);
    const double arc = t1.sin * t2.sin + t1.cos * t2.cos * PortableCos(l1 - l2);
    // Rounding can carry the sum just above 1 for nearly equal positions, where acos would be NaN.
    // The arcs here are too short to come near -1.
    return arc > 1 ? 1.0 : arc;
  });
  return sweeps;
}

TEST(PortableMathMpfr, CorrectlyRoundedOverTheConvertersArguments) {
  Mpfr mpfr;
  for (const Sweep& sweep : Sweeps()) {
    for (Fn f : sweep.fns) {
      int wrong = 0, uncovered = 0;
      for (double x : sweep.args) {
        mpfr.Evaluate(f, x);
        const double want = mpfr.RoundedValue();
        const double got = Portable(f, x);
        // The counter goes up on each mismatch, since the increment is reached only when Same
        // fails; the comparison with 3 limits just the printing.
        if (!Same(got, want) && wrong++ < 3)
          ADD_FAILURE() << sweep.what << ": " << Name(f) << std::hexfloat << "(" << x << ") = " << got
                        << ", rounded exact value " << want;
        // The estimates' bounds are what makes the quick results correct.
        if (std::fabs(x) >= 0x1p-27 && std::fabs(x) < 1.0 + (f != Fn::kAcos) * 1e300 &&
            !mpfr.Covers(Estimated(f, x)) && uncovered++ < 3)
          ADD_FAILURE() << sweep.what << ": the error bound of " << Name(f) << std::hexfloat << "(" << x
                        << ") does not hold";
      }
      EXPECT_EQ(wrong, 0) << sweep.what << " " << Name(f) << " of " << sweep.args.size();
      EXPECT_EQ(uncovered, 0) << sweep.what << " " << Name(f);
    }
  }
}

TEST(PortableMathMpfr, ExactEvaluationOnItsOwn) {
  // The multiple-precision path decides only rare arguments in the sweep
  // above, so it is checked here on a sample of every sweep.
  Mpfr mpfr;
  for (const Sweep& sweep : Sweeps()) {
    for (Fn f : sweep.fns) {
      int wrong = 0;
      // 31 shares no factor with the blocks of 200 used by some sweeps, so the sample drifts
      // through the offsets and takes both signs.
      for (size_t i = 0; i < sweep.args.size(); i += 31) {
        const double x = sweep.args[i];
        // For acos the limit is exactly 1.0, which excludes 1 and -1, as the exact path requires.
        // For sin and cos it is about 1e300.
        if (std::fabs(x) < 0x1p-27 || std::fabs(x) >= 1.0 + (f != Fn::kAcos) * 1e300) continue;
        const double want = mpfr.Rounded(f, x), got = Exact(f, x);
        if (!Same(got, want) && wrong++ < 3)
          ADD_FAILURE() << sweep.what << ": exact " << Name(f) << std::hexfloat << "(" << x << ") = " << got
                        << ", want " << want;
      }
      EXPECT_EQ(wrong, 0) << sweep.what << " " << Name(f);
    }
  }
}

TEST(PortableMathMpfr, ArgumentsNextToARoundingMidpoint) {
  Mpfr mpfr;
  for (const math_test::HardCase& c : math_test::kHardCases) {
    const Fn f = c.f == math_test::HardCase::kSin ? Fn::kSin : c.f == math_test::HardCase::kCos ? Fn::kCos : Fn::kAcos;
    EXPECT_EQ(c.rounded, mpfr.Rounded(f, c.x)) << Name(f) << std::hexfloat << "(" << c.x << ")";
    EXPECT_EQ(Exact(f, c.x), c.rounded) << Name(f) << std::hexfloat << "(" << c.x << ")";
    // If an estimate could decide one of these, the public functions would return early and the
    // case would no longer exercise the slow path.
    EXPECT_FALSE(Decided(Estimated(f, c.x))) << Name(f) << std::hexfloat << "(" << c.x << ")";
  }
}

TEST(PortableMathMpfr, ReductionToTurns) {
  // frac(|x| / (2 pi)) to 64 words bits, by MPFR with enough bits for any double.
  mpfr_t pi2, v, w;
  // The quotient of the largest double has about 1022 integer bits and 16 words need 1024 fraction
  // bits, so 2600 leaves over 500 to spare.
  mpfr_inits2(2600, pi2, v, w, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(pi2, MPFR_RNDN);
  mpfr_mul_2ui(pi2, pi2, 1, MPFR_RNDN);
  std::mt19937_64 rng(5);
  std::vector<double> xs = {0x1p-30, 0.5, 1.0, 3.0, 6.283185307179586, 1e6, 0x1.fffffffffffffp1023, 0x1p-1074,
                            6381956970095103.0 * 0x1p797, 4.4e15, 1e22};
  for (int i = 0; i < 2000; ++i)
    xs.push_back(std::ldexp(0.5 + (rng() >> 12) * 0x1p-53, static_cast<int>(rng() % 2090) - 1070));
  for (double x : xs) {
    for (int words : {2, 3, 6, 16}) {
      uint64_t got[16];
      TurnFraction(x, words, got);
      mpfr_set_d(v, std::fabs(x), MPFR_RNDN);
      mpfr_div(v, v, pi2, MPFR_RNDN);
      mpfr_frac(v, v, MPFR_RNDN);
      // exact - got, in units of 2^(-64 words), must lie in [0, 2) (modulo 2^(64 words)).
      mpfr_set_ui(w, 0, MPFR_RNDN);
      // Rebuilds the words as one integer. Each goes in as two 32-bit halves because a double
      // holds 53 bits and would round a full word.
      for (int k = 0; k < words; ++k) {
        mpfr_mul_2ui(w, w, 64, MPFR_RNDN);
        mpfr_add_d(w, w, static_cast<double>(got[k] >> 32) * 0x1p32, MPFR_RNDN);
        mpfr_add_d(w, w, static_cast<double>(got[k] & 0xFFFFFFFFull), MPFR_RNDN);
      }
      mpfr_mul_2ui(v, v, 64 * words, MPFR_RNDN);
      mpfr_sub(v, v, w, MPFR_RNDN);
      // An exact fraction just above 0 may come back as just below a whole turn. With 2 words,
      // exact 0.5 and got 2^128 - 1 differ by 1.5 - 2^128; adding 2^128 gives 1.5, which is in
      // range.
      if (mpfr_cmp_si(v, -1) < 0) {  // wrapped around a whole turn
        mpfr_set_ui(w, 1, MPFR_RNDN);
        mpfr_mul_2ui(w, w, 64 * words, MPFR_RNDN);
        mpfr_add(v, v, w, MPFR_RNDN);
      }
      EXPECT_TRUE(mpfr_cmp_ui(v, 0) >= 0 && mpfr_cmp_ui(v, 2) < 0)
          << std::hexfloat << x << " words " << words << ": off by " << mpfr_get_d(v, MPFR_RNDN);
    }
  }
  mpfr_clears(pi2, v, w, static_cast<mpfr_ptr>(nullptr));
}

TEST(PortableMathMpfr, Tables) {
  mpfr_t a, t, d;
  mpfr_inits2(300, a, t, d, static_cast<mpfr_ptr>(nullptr));
  // Entry j stands for the angle 2 pi j / 4096, so 512 reaches pi/4. Each row holds the sine and
  // then the cosine, both as a high and a low part whose sum is compared.
  for (int j = 0; j <= 512; ++j) {
    mpfr_const_pi(a, MPFR_RNDN);
    mpfr_mul_ui(a, a, 2 * j, MPFR_RNDN);
    mpfr_div_ui(a, a, 4096, MPFR_RNDN);
    for (int k = 0; k < 2; ++k) {
      if (k == 0) mpfr_sin(t, a, MPFR_RNDN);
      else mpfr_cos(t, a, MPFR_RNDN);
      mpfr_set_d(d, math_tables::kSinCosTable[j][2 * k], MPFR_RNDN);
      mpfr_add_d(d, d, math_tables::kSinCosTable[j][2 * k + 1], MPFR_RNDN);
      mpfr_sub(d, d, t, MPFR_RNDN);
      EXPECT_LE(std::fabs(mpfr_get_d(d, MPFR_RNDN)), 0x1p-107) << "entry " << j << " " << k;
    }
  }
  mpfr_clears(a, t, d, static_cast<mpfr_ptr>(nullptr));
  mpfr_t pi;
  mpfr_init2(pi, 1400);
  mpfr_const_pi(pi, MPFR_RNDN);
  mpfr_div_2ui(pi, pi, 1, MPFR_RNDN);
  mpfr_sub_ui(pi, pi, 1, MPFR_RNDN);
  // Peels the fraction of pi/2 off 64 bits at a time: shift left by a word, take the integer part,
  // subtract it. The integer part must be truncated, as rounding up would give a word one too
  // large and leave a negative remainder for the next.
  for (uint64_t w : math_tables::kHalfPiFraction) {
    mpfr_mul_2ui(pi, pi, 64, MPFR_RNDN);
    const uint64_t want = mpfr_get_ui(pi, MPFR_RNDZ);  // unsigned long has 64 bits here
    EXPECT_EQ(w, want);
    mpfr_sub_ui(pi, pi, want, MPFR_RNDN);
  }
  mpfr_clear(pi);
}

}  // namespace
}  // namespace zw::math_detail
