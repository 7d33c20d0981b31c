/*
 * Gives tests real files through std::filesystem and binary streams, and loads a real folder into
 * a MemEnv by way of ReadFile.
 */
#include "testing/test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace zw::testing {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The counter keeps names apart within one process even when two folders get the same clock
  // value.
  fs::path p = fs::temp_directory_path() /
               ("zwtest_" + std::to_string(stamp) + "_" + std::to_string(counter++));
  fs::create_directories(p);
  path_ = p.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form does not throw for a failed removal, which in a destructor would end the
  // program.
  fs::remove_all(path_, ec);
}

std::string TempDir::Sub(const std::string& relative) const {
  return (fs::path(path_) / fs::path(relative).make_preferred()).string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // ASSERT_TRUE returns from this function alone, so the calling test runs on after a failure.
  ASSERT_TRUE(f.good()) << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool FileExists(const std::string& path) { return fs::exists(path); }

void CopyTree(const std::string& from, MemEnv& env, const std::string& to) {
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    // Sub expects '/' as generic_string gives it; its leading root is then exchanged for the
    // target folder.
    std::string relative = fs::relative(e.path(), from).generic_string();
    if (e.is_directory())
      env.AddFolder(env.Sub(relative).replace(0, env.root().size(), to));
    else if (e.is_regular_file())
      env.WriteFile(env.Sub(relative).replace(0, env.root().size(), to), ReadFile(e.path().string()));
  }
}

}  // namespace zw::testing
