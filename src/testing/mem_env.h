// An Env that keeps its files in memory: folders, plain files and "special"
// entries (a FIFO or device in a file's place), the settings file through
// the ini reader and writer, the host's messages in a list, HTTP pages from
// a table, a fixed clock in UTC, pauses that only count, and threads that
// are counted (and refused when the test says). Files are read
// in pieces of a size the test sets. Temporary files
// of replacements in progress are files of their own, "<target>.tmp<n>", so
// that a test sees what a stopped run would leave.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "os/env.h"
#include "testing/counted_threads.h"
#include "testing/mem_http.h"

namespace zw::testing {

class MemEnv : public Env {
 public:
  /// Paths start at root, a folder that exists from the start.
  explicit MemEnv(std::string root = "mem");

  // ---- for the test
  const std::string& root() const { return root_; }
  /// root + separator + relative ('/' in relative become the separator).
  std::string Sub(const std::string& relative) const;
  /// Writes a plain file, creating the folders along its path.
  void WriteFile(const std::string& path, const std::string& bytes);
  /// The file's bytes; empty when there is no such plain file.
  std::string ReadFile(const std::string& path) const;
  bool FileExists(const std::string& path) const { return files_.count(path) != 0; }
  void AddFolder(const std::string& path);
  /// An entry that is neither a file nor a folder (a FIFO, a device).
  void AddSpecial(const std::string& path);
  void Remove(const std::string& path);
  /// Marks path as a symbolic link (its bytes, if any, are what it leads to).
  void MarkLink(const std::string& path) { links_.insert(path); }
  /// Whether a lock of this env is held on path. Lock files are not files of
  /// this env: they show in no listing.
  bool Locked(const std::string& path) const { return locks_.held->count(path) != 0; }
  /// Every plain file by path.
  const std::map<std::string, std::string>& files() const { return files_; }

  HttpPages pages;                          // what MakeHttpClient serves
  std::map<std::string, std::string> variables;
  int64_t now = 0x52A0C4F1;                 // 2013-12-05 18:24:49 UTC
  std::string installDir;                   // FindInstallDir; root() when empty
  bool hostListening = true;                // NotifyHost fails when false
  std::vector<std::string> hostMessages;    // "window message wParam lParam"
  std::vector<int> pauses;                  // milliseconds asked for
  /// The most bytes one Read of a file hands out, as a disk or a pipe hands
  /// a large file out in pieces; 0: the whole request at once.
  size_t readSize = 0;
  std::optional<int> stdoutColumns;         // none: standard output is no terminal
  std::string zoneInfoFolder;               // none by default
  int localOffsetSeconds = 0;               // the local zone: UTC
  std::string localZoneName = "UTC";
  /// Every thread this env starts, counted; a copy of the env counts afresh.
  CountedThreads threads;
  int processors = 8;                       // ProcessorCount
  /// The paths LetGoOfCachedPages was asked for, in turn.
  std::vector<std::string> CachedPagesLetGo() const { return letGo_.Paths(); }

  // ---- Env
  FileInfo Stat(const std::string& path) override;
  std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string* err) override;
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override;
  bool RemoveFile(const std::string& path, std::string* err) override;
  void LetGoOfCachedPages(const std::string& path) override { letGo_.Add(path); }
  bool RenameFile(const std::string& from, const std::string& to, std::string* err) override;
  bool IsLink(const std::string& path) override { return links_.count(path) != 0; }
  std::unique_ptr<FileLock> LockFile(const std::string& path, bool* busy, std::string* err) override;
  bool CreateFolder(const std::string& path, std::string* err) override;
  std::vector<std::string> ListFiles(const std::string& folder, std::string_view prefix) override;
  std::unique_ptr<Settings> OpenSettings(const std::string& path) override;
  std::string FindInstallDir() override;
  bool NotifyHost(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                  std::string* err) override;
  std::unique_ptr<HttpTransport> MakeHttpClient(uintptr_t ownerWindow) override;
  int64_t NowSeconds() override { return now; }
  /// UTC, whatever the machine's zone.
  bool ToLocalDate(int64_t seconds, LocalDate* out) override;
  void Pause(int ms) override { pauses.push_back(ms); }
  std::optional<std::string> Variable(const char* name) override;
  bool StderrIsTerminal() override { return false; }
  std::optional<int> StdoutColumns() override { return stdoutColumns; }
  std::thread StartThread(std::function<void()> body) override { return threads.StartThread(std::move(body)); }
  int ProcessorCount() override { return processors; }
  std::string ZoneInfoFolder() override { return zoneInfoFolder; }
  /// The local zone is a fixed offset.
  bool LocalOffset(int64_t, int* offsetSeconds, std::string* zoneName) override {
    *offsetSeconds = localOffsetSeconds;
    *zoneName = localZoneName;
    return true;
  }

  /// For the files of this env: the bytes of a plain file (null when none),
  /// and a rename over the target.
  std::string* Bytes(const std::string& path);
  void Rename(const std::string& from, const std::string& to);

 private:
  // Asked from a thread of the run; a copy of the env keeps what was asked.
  class PathLog {
   public:
    PathLog() = default;
    PathLog(const PathLog& other) : paths_(other.Paths()) {}
    PathLog& operator=(const PathLog& other) {
      if (this != &other) {
        std::vector<std::string> paths = other.Paths();
        std::lock_guard<std::mutex> lock(mu_);
        paths_ = std::move(paths);
      }
      return *this;
    }
    void Add(const std::string& path) {
      std::lock_guard<std::mutex> lock(mu_);
      paths_.push_back(path);
    }
    std::vector<std::string> Paths() const {
      std::lock_guard<std::mutex> lock(mu_);
      return paths_;
    }

   private:
    mutable std::mutex mu_;
    std::vector<std::string> paths_;
  };
  PathLog letGo_;
  std::string root_;
  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::set<std::string> specials_;
  std::set<std::string> links_;
  // Held locks. A copy of the env is its installation once its programs
  // have ended: it holds none. A lock keeps the table it was taken in.
  struct Locks {
    std::shared_ptr<std::set<std::string>> held = std::make_shared<std::set<std::string>>();
    Locks() = default;
    Locks(const Locks&) {}
    Locks& operator=(const Locks&) {
      held = std::make_shared<std::set<std::string>>();
      return *this;
    }
  };
  Locks locks_;
  std::map<std::string, int64_t> modified_;  // a count of changes, as the file's time of change
  int64_t changes_ = 0;
  int tmpCounter_ = 0;
};

}  // namespace zw::testing
