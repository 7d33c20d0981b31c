// Helpers for tests: a temporary folder that cleans up after itself, and
// whole-file reads and writes in binary.
#pragma once

#include <string>

namespace zw::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// path() + separator + relative ('/' in relative become the separator).
  std::string Sub(const std::string& relative) const;

 private:
  std::string path_;
};

/// Writes bytes to a file, creating the folders along its path.
void WriteFile(const std::string& path, const std::string& bytes);
/// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace zw::testing
