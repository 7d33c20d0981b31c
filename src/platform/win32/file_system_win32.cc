/*
 * Writes a file so that its old contents stay in place until the new ones are complete.
 * CreateReplacing opens a temporary file beside the target and hands it out as an OutputFile; the
 * caller writes to it and then commits, which moves it over the target. An output dropped without
 * a successful Commit deletes its temporary file in the destructor.
 */
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/file_system.h"

namespace zw {

namespace {

std::string LastError(const char* what, const std::string& path) {
  char buf[64];
  // The error code is read before the strings are built, since a later system call could change
  // it.
  std::snprintf(buf, sizeof(buf), " (error %lu)", GetLastError());
  return std::string(what) + " " + path + buf;
}

class Win32OutputFile : public OutputFile {
 public:
  Win32OutputFile(HANDLE h, std::string tmp, std::string target)
      : h_(h), tmp_(std::move(tmp)), target_(std::move(target)) {}
  ~Win32OutputFile() override {
    // The file was opened without sharing, so it must be closed before it can be deleted.
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    if (!committed_) DeleteFileA(tmp_.c_str());
  }

  bool Write(const void* data, size_t n) override {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
      // Pieces of at most 1 MiB keep the count within a DWORD: 2,500,000 bytes go out as
      // 1,048,576, 1,048,576 and 402,848.
      DWORD chunk = n > 1u << 20 ? 1u << 20 : static_cast<DWORD>(n);
      DWORD done = 0;
      // A write that succeeds with no progress counts as failure, or the loop would never end.
      if (!WriteFile(h_, p, chunk, &done, nullptr) || done == 0) return false;
      p += done;
      n -= done;
    }
    return true;
  }

  bool Commit(std::string* err) override {
    bool flushed = FlushFileBuffers(h_) != 0;
    bool closed = CloseHandle(h_) != 0;
    // Keeps the destructor from closing the handle a second time.
    h_ = INVALID_HANDLE_VALUE;
    if (!flushed || !closed) {
      *err = LastError("cannot write", target_);
      return false;
    }
    if (!MoveFileExA(tmp_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      *err = LastError("cannot replace", target_);
      return false;
    }
    committed_ = true;
    return true;
  }

 private:
  HANDLE h_;
  std::string tmp_, target_;
  bool committed_ = false;
};

class Win32FileSystem : public FileSystem {
 public:
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    for (int attempt = 0; attempt < 100; ++attempt) {
      char suffix[40];
      std::snprintf(suffix, sizeof(suffix), ".tmp%lu_%d", GetCurrentProcessId(), attempt);
      std::string tmp = path + suffix;
      // CREATE_NEW refuses an existing name, so a leftover ".tmp4120_0" is not overwritten and the
      // next try is ".tmp4120_1". Any other error ends the search at once.
      HANDLE h = CreateFileA(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h != INVALID_HANDLE_VALUE) return std::make_unique<Win32OutputFile>(h, tmp, path);
      if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    *err = LastError("cannot create a file beside", path);
    return nullptr;
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static Win32FileSystem fs;
  return fs;
}

}  // namespace zw
