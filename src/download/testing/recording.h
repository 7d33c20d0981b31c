// What the download tests watch: the texts and progress positions the
// download gives its view, and the writes it hands to the list file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_system.h"
#include "common/run_view.h"
#include "testing/recording_view.h"

namespace zw::testing {

/// The real file system, with a log of the write sizes, an optional limit on
/// the bytes a file takes (a write past it fails), and an optional refusal
/// to create the file at all.
class RecordingFileSystem : public FileSystem {
 public:
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    written = 0;
    if (refuse) {
      *err = "cannot create " + path;
      return nullptr;
    }
    auto inner = RealFileSystem().CreateReplacing(path, err);
    return inner ? std::make_unique<File>(std::move(inner), *this) : nullptr;
  }

  bool refuse = false;
  size_t writeLimit = SIZE_MAX;
  size_t written = 0;          // bytes the current file took
  std::vector<size_t> writes;  // sizes of every write asked for

 private:
  class File : public OutputFile {
   public:
    File(std::unique_ptr<OutputFile> inner, RecordingFileSystem& fs) : inner_(std::move(inner)), fs_(fs) {}
    bool Write(const void* d, size_t n) override {
      fs_.writes.push_back(n);
      if (fs_.written + n > fs_.writeLimit) return false;
      fs_.written += n;
      return inner_->Write(d, n);
    }
    bool Commit(std::string* err) override { return inner_->Commit(err); }

   private:
    std::unique_ptr<OutputFile> inner_;
    RecordingFileSystem& fs_;
  };
};

}  // namespace zw::testing
