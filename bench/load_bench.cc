// Times the load steps of both converters on an installation (as
// bench/make_installation.py writes one): the pool files and their index,
// the city grid and its index (Towerwise), the city list and its search keys
// (Skedwise). Each step runs R times; the fastest run is shown.
//
//   build/linux/bin/load_bench INSTALL_DIR [R]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/run_view.h"
#include "mwlist/frq_pool.h"
#include "mwlist/pool_filter.h"
#include "platform/default_env.h"
#include "refdata/geo.h"

namespace {

template <typename F>
void Time(const char* label, int repeat, F&& f) {
  double best = 1e30;
  for (int k = 0; k < repeat; ++k) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (s < best) best = s;
  }
  std::printf("%-16s %8.3f s\n", label, best);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: load_bench INSTALL_DIR [repeat]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int repeat = argc > 2 ? std::atoi(argv[2]) : 3;
  std::unique_ptr<zw::Env> env = zw::platform::MakeDefaultEnv();
  zw::NullRunView view;

  auto pool = std::make_unique<zw::FrqPool>();
  size_t kept = 0;
  Time("LoadFrqPool", repeat, [&] { kept = static_cast<size_t>(zw::LoadFrqPool(*env, dir, *pool, view).recordsKept); });
  Time("PoolIndex", repeat, [&] { zw::PoolIndex index(*pool); });

  auto map = std::make_unique<zw::CityMap>();
  Time("LoadCityMap", repeat, [&] { zw::LoadCityMap(*env, dir, *map); });
  Time("CityIndex", repeat, [&] { zw::CityIndex index(*map); });

  zw::CityList list;
  Time("LoadCityList", repeat, [&] { zw::LoadCityList(*env, dir, list); });
  Time("CityKeys", repeat, [&] { zw::CityKeys keys(list); });

  size_t cities = 0;
  for (const auto& cell : map->cells) cities += cell.size();
  std::printf("pool records %zu, grid cities %zu, listed cities %zu\n", kept, cities, list.size());
  return 0;
}
