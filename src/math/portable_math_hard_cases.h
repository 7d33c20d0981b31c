// Arguments whose exact function values lie within about 10^-8 units in the
// last place of the midpoint between two doubles, found by scanning runs of
// consecutive doubles, with the correctly rounded values (checked against
// MPFR by portable_math_mpfr_test). No quick estimate can decide them.
#pragma once

namespace zw::math_test {

struct HardCase {
  enum Fn { kSin, kCos, kAcos } f;
  double x;
  double rounded;
};

inline constexpr HardCase kHardCases[] = {
    {HardCase::kSin, 0x1.3851ebe4789dep-1, 0x1.254ee28a4d7d3p-1},  // 3.3e-09 ulp from a midpoint
    {HardCase::kSin, 0x1.3851ebbe7f9c8p-1, 0x1.254ee26b2dafbp-1},  // 5.64e-09 ulp from a midpoint
    {HardCase::kSin, 0x1.3851ebd79e643p-1, 0x1.254ee27fc4a9ap-1},  // 8.42e-09 ulp from a midpoint
    {HardCase::kSin, 0x1.5eb85223207dp+0, 0x1.f5b6827fc4e9p-1},  // 5.55e-09 ulp from a midpoint
    {HardCase::kSin, 0x1.5eb8520f426e4p+0, 0x1.f5b68277d815ap-1},  // 7.31e-09 ulp from a midpoint
    {HardCase::kSin, 0x1.5eb8523e6e0ap+0, 0x1.f5b6828aa909ap-1},  // 1.18e-08 ulp from a midpoint
    {HardCase::kSin, 0x1.921cac290e016p+1, 0x1.848d9a5ebf462p-14},  // 1.32e-09 ulp from a midpoint
    {HardCase::kSin, 0x1.921cac52a5d67p+1, 0x1.8478ce7438c56p-14},  // 2.78e-09 ulp from a midpoint
    {HardCase::kSin, 0x1.921cac28386f3p+1, 0x1.848e0527d73e8p-14},  // 1.89e-08 ulp from a midpoint
    {HardCase::kCos, 0x1.9999999f8f145p-3, 0x1.f5cb49572a637p-1},  // 7.79e-10 ulp from a midpoint
    {HardCase::kCos, 0x1.999999f61d0f8p-3, 0x1.f5cb4952dddc5p-1},  // 2.48e-09 ulp from a midpoint
    {HardCase::kCos, 0x1.999999f6b2973p-3, 0x1.f5cb4952d66fp-1},  // 3.23e-09 ulp from a midpoint
    {HardCase::kCos, 0x1.91eb8546dc19fp+0, 0x1.a17fe851746bep-11},  // 2.36e-09 ulp from a midpoint
    {HardCase::kCos, 0x1.91eb85797d29ap+0, 0x1.a17e5348ff566p-11},  // 2.43e-08 ulp from a midpoint
    {HardCase::kCos, 0x1.91eb856c006d3p+0, 0x1.a17ebf2ee0987p-11},  // 2.72e-08 ulp from a midpoint
    {HardCase::kCos, 0x1.599999f2545bep+1, -0x1.cee28bce0f8ccp-1},  // 5.1e-09 ulp from a midpoint
    {HardCase::kCos, 0x1.599999b192f7bp+1, -0x1.cee28b5f5c2d7p-1},  // 9.45e-09 ulp from a midpoint
    {HardCase::kCos, 0x1.599999cd50c8ep+1, -0x1.cee28b8ec8df3p-1},  // 1.85e-08 ulp from a midpoint
    {HardCase::kAcos, 0x1.fffffffff91cp-1, 0x1.5000000000608p-19},  // 1.09e-09 ulp from a midpoint
    {HardCase::kAcos, 0x1.fffffffff49cp-1, 0x1.b000000000cd1p-19},  // 3.82e-09 ulp from a midpoint
    {HardCase::kAcos, 0x1.ffffffaf3043bp-1, 0x1.1faa258d3488p-13},  // 3.99e-09 ulp from a midpoint
    {HardCase::kAcos, 0x1.ffbe76f68a769p-1, 0x1.03102dc752f57p-5},  // 9.19e-10 ulp from a midpoint
    {HardCase::kAcos, 0x1.ffbe76fa0a7adp-1, 0x1.031026dc2f3e2p-5},  // 1.19e-09 ulp from a midpoint
    {HardCase::kAcos, 0x1.ffbe771ec563fp-1, 0x1.030fde4194a9bp-5},  // 1.7e-09 ulp from a midpoint
    {HardCase::kAcos, 0x1.3333337d0fa89p-2, 0x1.441f5eb89398cp+0},  // 7.23e-09 ulp from a midpoint
    {HardCase::kAcos, 0x1.3333335d50baap-2, 0x1.441f5ec0e56e4p+0},  // 1.46e-08 ulp from a midpoint
    {HardCase::kAcos, 0x1.3333336f5b241p-2, 0x1.441f5ebc2b14p+0},  // 1.63e-08 ulp from a midpoint
    {HardCase::kAcos, -0x1.9999994bab3d6p-1, 0x1.3fc176972fafap+1},  // 2.57e-09 ulp from a midpoint
    {HardCase::kAcos, -0x1.99999970fc2b5p-1, 0x1.3fc176a6bc12bp+1},  // 2.72e-09 ulp from a midpoint
    {HardCase::kAcos, -0x1.9999998c5ee3ap-1, 0x1.3fc176b22534ep+1},  // 4.45e-09 ulp from a midpoint
};

}  // namespace zw::math_test
