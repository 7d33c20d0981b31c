// Times DistanceKm and the portable trigonometry on the kinds of arguments the
// converters give them: positions in minutes of arc, pairs a few degrees apart.
//
//   build/linux/bin/math_bench [calls]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "math/distance.h"
#include "math/portable_math.h"

namespace {

struct Pair {
  double lon1, lat1, lon2, lat2;
};

template <typename F>
double NsPerCall(int calls, F&& f) {
  auto start = std::chrono::steady_clock::now();
  double sink = 0;
  for (int i = 0; i < calls; ++i) sink += f(i);
  auto end = std::chrono::steady_clock::now();
  volatile double keep = sink;
  (void)keep;
  return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

}  // namespace

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::atoi(argv[1]) : 4000000;
  std::mt19937_64 rng(12);
  std::uniform_real_distribution<double> lon(-10800, 10800), lat(-5400, 5400), near(-1800, 1800);
  constexpr int kPairs = 1 << 16;
  std::vector<Pair> pairs(kPairs);
  std::vector<double> radians(kPairs), cosines(kPairs);
  for (int i = 0; i < kPairs; ++i) {
    // Whole minutes, as the lists give them; the second point within 30 degrees.
    Pair& p = pairs[i];
    p.lon1 = std::round(lon(rng));
    p.lat1 = std::round(lat(rng));
    p.lon2 = std::round(p.lon1 + near(rng));
    p.lat2 = std::round(std::fmax(-5400, std::fmin(5400, p.lat1 + near(rng))));
    radians[i] = p.lat1 / 60.0 * zw::kDegreesToRadians;
    cosines[i] = std::cos(zw::DistanceKm(p.lon1, p.lat1, p.lon2, p.lat2) / zw::kEarthRadiusKm);
  }
  const int mask = kPairs - 1;
  double distance = NsPerCall(calls, [&](int i) {
    const Pair& p = pairs[i & mask];
    return zw::DistanceKm(p.lon1, p.lat1, p.lon2, p.lat2);
  });
  double sine = NsPerCall(calls, [&](int i) { return zw::PortableSin(radians[i & mask]); });
  double cosine = NsPerCall(calls, [&](int i) { return zw::PortableCos(radians[i & mask]); });
  double arccos = NsPerCall(calls, [&](int i) { return zw::PortableAcos(cosines[i & mask]); });
  std::printf("ns/call  DistanceKm %.1f  PortableSin %.1f  PortableCos %.1f  PortableAcos %.1f\n",
              distance, sine, cosine, arccos);
  return 0;
}
