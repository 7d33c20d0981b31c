// Files that are never half there: an OutputFile writes into a temporary file
// beside its target and replaces the target only on Commit. Destroying it
// without a successful Commit removes the temporary file and leaves the old
// target untouched.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace zw {

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  /// Writes all n bytes or returns false.
  virtual bool Write(const void* data, size_t n) = 0;
  /// Flushes, closes and renames over the target. False with *err on failure.
  virtual bool Commit(std::string* err) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  /// Starts a replacement of path; null with *err when the temporary file
  /// cannot be created.
  virtual std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) = 0;
};

/// The platform's real file system.
FileSystem& RealFileSystem();

}  // namespace zw
