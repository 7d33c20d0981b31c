// Times the load steps of both converters on an installation (as
// bench/make_installation.py writes one): the pool files and their index,
// the city grid and its index (Towerwise), the city list and its search keys
// (Skedwise). Each step runs R times; the fastest run is shown. The steps
// run in the order named (default: pool citymap citylist); a step's time
// depends on what ran before it in the process (the heap's state), so for
// one program's figures name its steps alone, as it runs them.
//
//   build/linux/bin/load_bench INSTALL_DIR [R [pool|citymap|citylist]...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/run_view.h"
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
  const int threads = std::min(env->ProcessorCount(), 8);

  std::vector<std::string> steps(argv + (argc > 3 ? 3 : argc), argv + argc);
  if (steps.empty()) steps = {"pool", "citymap", "citylist"};

  auto pool = std::make_unique<zw::FrqPool>();
  auto map = std::make_unique<zw::CityMap>();
  zw::CityList list;
  for (const std::string& step : steps) {
    if (step == "pool") {
      int kept = 0;
      Time("LoadFrqPool", repeat, [&] { kept = zw::LoadFrqPool(*env, dir, *pool, view, threads, *env).recordsKept; });
      Time("PoolIndex", repeat, [&] { zw::PoolIndex index(*pool, threads, *env); });
      std::printf("  pool records %d\n", kept);
    } else if (step == "citymap") {
      Time("LoadCityMap", repeat, [&] { zw::LoadCityMap(*env, dir, *map); });
      Time("CityIndex", repeat, [&] { zw::CityIndex index(*map, threads, *env); });
      size_t cities = 0;
      for (const auto& cell : map->cells) cities += cell.size();
      std::printf("  grid cities %zu\n", cities);
    } else if (step == "citylist") {
      Time("LoadCityList", repeat, [&] { zw::LoadCityList(*env, dir, list); });
      Time("CityKeys", repeat, [&] { zw::CityKeys keys(list); });
      std::printf("  listed cities %zu\n", list.size());
    } else {
      std::fprintf(stderr, "unknown step %s\n", step.c_str());
      return 2;
    }
  }
  return 0;
}
