// An Env over another that fails on purpose, as a failing disk, network or
// host would: the Nth operation of a kind (or of any kind: file opens and
// locks, reads, creations, writes, commits and renames, removals, folders,
// the host message, and the HTTP client's session, connection, request and
// each body read, and each thread start, which is refused), a full disk
// (the write that crosses the limit writes what fits, then fails), and a
// read error part-way through a file. The settings file goes through this
// env's own files, so that its faults hit the settings too.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "os/env.h"

namespace zw::testing {

/// Operations that can fail. kAny counts all of them in one sequence.
enum class Op { kAny, kOpen, kRead, kCreate, kWrite, kCommit, kRemove, kFolder, kNotify, kHttp, kThread };

class FaultEnv : public Env {
 public:
  explicit FaultEnv(Env& inner) : inner_(inner) {}

  /// Operation n (1-based) of the kind fails; 0 fails none.
  void FailNth(int n, Op kind = Op::kAny) {
    failAt_ = n;
    failKind_ = kind;
  }
  /// Every operation of the kind fails.
  void FailAll(Op kind) { failEvery_ = kind; }
  /// Every write fails once this many bytes more have been written.
  void DiskFull(uint64_t bytesLeft) { spaceLeft_ = bytesLeft; }
  /// Reading path fails after this many of its bytes.
  void ReadErrorAfter(const std::string& path, uint64_t bytes) { readLimits_[path] = bytes; }

  /// True once a planned fault has happened; what it was.
  bool faultMet() const {
    std::lock_guard<std::mutex> lock(mu_);
    return !fault_.empty();
  }
  std::string fault() const {
    std::lock_guard<std::mutex> lock(mu_);
    return fault_;
  }
  /// Operations seen so far.
  int count(Op kind = Op::kAny) const;

  FileInfo Stat(const std::string& path) override { return inner_.Stat(path); }
  std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string* err) override;
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override;
  bool RemoveFile(const std::string& path, std::string* err) override;
  /// A rename counts as a commit.
  bool RenameFile(const std::string& from, const std::string& to, std::string* err) override;
  bool IsLink(const std::string& path) override { return inner_.IsLink(path); }
  /// Taking a lock counts as an open.
  std::unique_ptr<FileLock> LockFile(const std::string& path, bool* busy, std::string* err) override;
  bool CreateFolder(const std::string& path, std::string* err) override;
  std::vector<std::string> ListFiles(const std::string& folder, std::string_view prefix) override {
    return inner_.ListFiles(folder, prefix);
  }
  std::unique_ptr<Settings> OpenSettings(const std::string& path) override;
  std::string FindInstallDir() override { return inner_.FindInstallDir(); }
  bool NotifyHost(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                  std::string* err) override;
  std::unique_ptr<HttpTransport> MakeHttpClient(uintptr_t ownerWindow) override;
  int64_t NowSeconds() override { return inner_.NowSeconds(); }
  int64_t MonotonicMs() override { return inner_.MonotonicMs(); }
  bool ToLocalDate(int64_t seconds, LocalDate* out) override { return inner_.ToLocalDate(seconds, out); }
  void Pause(int ms) override { inner_.Pause(ms); }
  std::optional<std::string> Variable(const char* name) override { return inner_.Variable(name); }
  bool StderrIsTerminal() override { return false; }
  /// A start that fails is refused: the thread is not joinable.
  std::thread StartThread(std::function<void()> body) override;
  int ProcessorCount() override { return inner_.ProcessorCount(); }

  /// Counts one operation; true (with *err set) when it is the one to fail.
  bool Fails(Op kind, const std::string& what, const char* reason, std::string* err);
  /// Takes up to n bytes of the free space; the bytes that fit.
  uint64_t TakeSpace(uint64_t n);
  /// The read limit of path, or UINT64_MAX.
  uint64_t ReadLimit(const std::string& path) const;
  Env& inner() { return inner_; }
  /// The size of every write asked for, in order.
  const std::vector<size_t>& writeSizes() const { return writeSizes_; }
  virtual void NoteWrite(size_t n) {
    std::lock_guard<std::mutex> lock(mu_);
    writeSizes_.push_back(n);
  }

 private:
  Env& inner_;
  // The files of a run may be read and written on different threads: the
  // counts, the space left and the fault met are kept under one lock.
  mutable std::mutex mu_;
  int failAt_ = 0;
  Op failKind_ = Op::kAny;
  Op failEvery_ = Op::kAny;  // kAny: none
  std::vector<size_t> writeSizes_;
  std::map<Op, int> counts_;
  uint64_t spaceLeft_ = UINT64_MAX;
  std::map<std::string, uint64_t> readLimits_;
  std::string fault_;
};

}  // namespace zw::testing
