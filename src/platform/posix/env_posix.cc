/*
 * Implements the Env interface on POSIX: files, locks, folders, clocks, environment variables, the
 * HTTP client and the message to the host. Most file operations go through a PosixCalls table, so
 * that a caller can substitute single system calls; others, such as flock, lstat and the directory
 * listing, are called directly. A replaced file is first written under a temporary name in the
 * target's folder, then flushed, closed and renamed over the target, after which the folder itself
 * is synced. The Env and the files it opens keep only a reference to the table, which must
 * therefore outlive them.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <thread>

#include "common/ini_file.h"
#include "platform/default_env.h"
#include "platform/install_dir.h"
#include "platform/posix/curl_transport.h"
#include "platform/posix/posix_calls.h"
#include "platform/replacing_file.h"
#include "platform/system_threads.h"
#include "platform/temp_guard.h"

namespace zw::platform {

namespace {

// Callers must pass errno as it was right after the failing call, since a later close or unlink
// may overwrite it.
std::string Reason(int error) { return std::strerror(error); }

// "Data/a.bin" gives "Data", "/a.bin" gives "/", and a bare "a.bin" gives ".", so the result can
// always be opened as a folder.
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The rename in a file's folder reaches the disk.
void SyncFolder(const PosixCalls& sys, const std::string& path) {
  // Best effort: the rename has already taken place by now, so a folder that cannot be opened or
  // synced is not reported as a failure.
  int dfd = sys.open(DirectoryOf(path).c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (dfd >= 0) {
    sys.fsync(dfd);
    sys.close(dfd);
  }
}

// Owns the descriptor from construction on and closes it in the destructor.
class PosixInputFile : public InputFile {
 public:
  PosixInputFile(const PosixCalls& sys, int fd, std::string path)
      : sys_(sys), fd_(fd), path_(std::move(path)) {}
  ~PosixInputFile() override { sys_.close(fd_); }
  long long Read(void* buffer, size_t n, std::string* err) override {
    for (;;) {
      // One successful read is enough: the count may be smaller than n, and 0 means the end of the
      // file. Only a read interrupted by a signal is repeated.
      ssize_t got = sys_.read(fd_, buffer, n);
      if (got >= 0) return got;
      if (errno == EINTR) continue;
      *err = "cannot read " + path_ + ": " + Reason(errno);
      return -1;
    }
  }
  long long ReadAt(uint64_t offset, void* buffer, size_t n, std::string* err) override {
    for (;;) {
      // pread takes its own offset and leaves the descriptor's position alone, so ReadAt can be
      // mixed with sequential Read calls.
      ssize_t got = sys_.pread(fd_, buffer, n, static_cast<off_t>(offset));
      if (got >= 0) return got;
      if (errno == EINTR) continue;
      *err = "cannot read " + path_ + ": " + Reason(errno);
      return -1;
    }
  }

 private:
  const PosixCalls& sys_;
  int fd_;
  std::string path_;
};

// Holds the temporary file until it is renamed over the target. A descriptor of -1 means there is
// nothing to write or flush, as for a file made by LinkReplacing.
class PosixOutputFile : public ReplacingFile {
 public:
  PosixOutputFile(const PosixCalls& sys, int fd, std::string tmp, std::string target)
      : ReplacingFile(std::move(tmp), std::move(target)), sys_(sys), fd_(fd) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) sys_.close(fd_);
    // An abandoned or failed replacement removes only the temporary name; the target is not
    // touched.
    if (!committed()) sys_.unlink(tmp().c_str());
  }

  bool Write(const void* data, size_t n, std::string* err) override {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
      // write may accept only part of the data, so the loop advances by what was taken: with n =
      // 10 and w = 4, the next call offers the remaining 6 bytes. A result of 0 is treated as a
      // full disk, since errno says nothing then and retrying could loop forever.
      ssize_t w = sys_.write(fd_, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        *err = "cannot write " + target() + ": " + Reason(w < 0 ? errno : ENOSPC);
        return false;
      }
      p += w;
      n -= static_cast<size_t>(w);
      written_ += w;
    }
    StartWriteBack();
    return true;
  }

 protected:
  bool IsOpen() const override { return fd_ >= 0; }

  bool FlushAndClose(std::string* err) override {
    // Closed in any case: a failed fsync must not leave the descriptor open.
    bool synced = sys_.fsync(fd_) == 0;
    // Saved before close, which can change errno; if both calls fail, the fsync's reason is the
    // one reported.
    int syncErrno = errno;
    bool closed = sys_.close(fd_) == 0;
    // Cleared even when close fails, so that the destructor does not close a descriptor number
    // that may already belong to another file.
    fd_ = -1;
    if (synced && closed) return true;
    *err = "cannot write " + target() + ": " + Reason(synced ? errno : syncErrno);
    return false;
  }

  bool RenameOverTarget(std::string* err) override {
    // rename swaps the name in one step: whoever opens the target finds either the old file or the
    // complete new one, and a failure leaves the old one in place.
    if (sys_.rename(tmp().c_str(), target().c_str()) != 0) {
      *err = "cannot replace " + target() + ": " + Reason(errno);
      return false;
    }
    SyncFolder(sys_, target());
    return true;
  }

 private:
  // The disk starts on each written stretch while the rest is still being
  // written, so that the fsync of Commit waits only for the last ones.
  void StartWriteBack() {
#ifdef __linux__
    constexpr off_t kStretch = off_t{8} << 20;
    // The stretch is 8 MiB. With writes of 3 MiB each, nothing starts after 3 or 6 MiB; at 9 MiB
    // all 9 are started and the next start comes at 18.
    if (written_ - startedUpTo_ < kStretch) return;
    // Starts the write-back without waiting for it to finish. The result is ignored because this
    // only spreads out the work; the fsync in FlushAndClose still decides whether the data is on
    // disk.
    sync_file_range(fd_, startedUpTo_, written_ - startedUpTo_, SYNC_FILE_RANGE_WRITE);
    startedUpTo_ = written_;
#endif
  }

  const PosixCalls& sys_;
  int fd_;
  off_t written_ = 0;      // bytes written so far
  off_t startedUpTo_ = 0;  // bytes whose write-back has been started
};

class PosixEnv : public Env {
 public:
  explicit PosixEnv(const PosixCalls& sys) : sys_(sys) {}

  FileInfo Stat(const std::string& path) override {
    FileInfo info;
    struct stat st;
    // Any failure of stat, not just a missing file, returns the default FileInfo.
    if (sys_.stat(path.c_str(), &st) != 0) return info;
    info.exists = true;
    info.regular = S_ISREG(st.st_mode);
    info.size = info.regular ? static_cast<uint64_t>(st.st_size) : 0;
    // Nanoseconds since the epoch; the seconds are widened to 64 bits before the multiplication so
    // that it is not done in a narrower type.
    info.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return info;
  }

  std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string* err) override {
    // O_NONBLOCK: opening a FIFO without a writer returns at once; it is
    // then refused as not a plain file.
    int fd = sys_.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
      *err = "cannot open " + path + ": " + Reason(errno);
      return nullptr;
    }
    struct stat st;
    if (sys_.fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      const bool folder = S_ISDIR(st.st_mode);
      sys_.close(fd);
      *err = "cannot read " + path + ": " + (folder ? "it is a folder" : "it is not a plain file");
      return nullptr;
    }
    // O_NONBLOCK was needed only for the open, so it is cleared again while the other status flags
    // are kept.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<PosixInputFile>(sys_, fd, path);
  }

  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    // mkstemp overwrites the six X in this buffer, so tmp afterwards holds the real name. Being in
    // the target's folder keeps both names on one file system, which rename requires.
    std::string tmp = path + ".tmpXXXXXX";
    int fd = sys_.mkstemp(tmp.data());
    if (fd < 0) {
      *err = "cannot create a file beside " + path + ": " + Reason(errno);
      return nullptr;
    }
    // mkstemp creates the file readable by its owner only; the finished database should be
    // readable by others too.
    sys_.fchmod(fd, 0644);
    return std::make_unique<PosixOutputFile>(sys_, fd, tmp, path);
  }

  std::unique_ptr<OutputFile> LinkReplacing(const std::string& from, const std::string& path,
                                            std::string* err) override {
    // mkstemp finds a free name; the name then goes to from's file.
    std::string tmp = path + ".tmpXXXXXX";
    int fd = sys_.mkstemp(tmp.data());
    if (fd < 0) {
      *err = "cannot create a file beside " + path + ": " + Reason(errno);
      return nullptr;
    }
    sys_.close(fd);
    // link refuses a name that exists, so the placeholder made by mkstemp has to go first. Both
    // names must be on the same file system.
    if (sys_.unlink(tmp.c_str()) != 0 || sys_.link(from.c_str(), tmp.c_str()) != 0) {
      *err = "cannot link " + from + " to " + tmp + ": " + Reason(errno);
      sys_.unlink(tmp.c_str());
      return nullptr;
    }
    // No descriptor is passed because the contents are already complete in from's file. If the
    // result is dropped without a commit, only the extra name is removed and from stays.
    return std::make_unique<PosixOutputFile>(sys_, -1, tmp, path);
  }

  bool RemoveFile(const std::string& path, std::string* err) override {
    if (sys_.unlink(path.c_str()) == 0) return true;
    *err = "cannot remove " + path + ": " + Reason(errno);
    return false;
  }

  void LetGoOfCachedPages(const std::string& path) override {
    // Only a request: a file that cannot be opened keeps its pages.
    const int fd = sys_.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return;
    // Offset 0 with length 0 covers the whole file.
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    sys_.close(fd);
  }

  bool RenameFile(const std::string& from, const std::string& to, std::string* err) override {
    if (sys_.rename(from.c_str(), to.c_str()) != 0) {
      *err = "cannot replace " + to + ": " + Reason(errno);
      return false;
    }
    SyncFolder(sys_, to);
    return true;
  }

  bool IsLink(const std::string& path) override {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }

  // flock: held by the open file, so that a second open of the same file,
  // in this process or another, is refused too; it goes with the process.
  std::unique_ptr<FileLock> LockFile(const std::string& path, bool* busy, std::string* err) override {
    *busy = false;
    // The file is created when missing, and no code here deletes it after the lock is released.
    // O_NOFOLLOW makes the open fail if the last part of the path is a symbolic link.
    int fd = sys_.open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      *err = "cannot open " + path + ": " + Reason(errno);
      return nullptr;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      sys_.close(fd);
      // A lock held elsewhere is reported through busy alone, with err left as it was, so callers
      // must check busy before they use the message.
      if (e == EWOULDBLOCK) {
        *busy = true;
      } else {
        *err = "cannot lock " + path + ": " + Reason(e);
      }
      return nullptr;
    }
    class PosixLock : public FileLock {
     public:
      explicit PosixLock(int fd) : fd_(fd) {}
      ~PosixLock() override { ::close(fd_); }  // the lock goes with the descriptor

     private:
      int fd_;
    };
    return std::make_unique<PosixLock>(fd);
  }

  bool CreateFolder(const std::string& path, std::string* err) override {
    if (sys_.mkdir(path.c_str(), 0755) == 0) return true;
    const int e = errno;
    struct stat st;
    // An existing folder counts as success, while a plain file of that name does not. Missing
    // parent folders are not created. The message uses e because stat may have changed errno.
    if (e == EEXIST && sys_.stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    *err = "cannot create the folder " + path + ": " + Reason(e);
    return false;
  }

  // Returns bare names without the folder, in whatever order the directory yields them. A folder
  // that cannot be opened gives an empty list, the same as one without matches.
  std::vector<std::string> ListFiles(const std::string& folder, std::string_view prefix) override {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) return names;
    while (const dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      struct stat st;
      // Looks the name up relative to the open directory and does not follow links, so symbolic
      // links are left out even when they point to plain files.
      if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        names.push_back(std::move(name));
    }
    closedir(d);
    return names;
  }

  std::unique_ptr<Settings> OpenSettings(const std::string& path) override {
    return std::make_unique<IniFile>(*this, path);
  }

  std::string FindInstallDir() override {
    std::vector<std::string> files;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. HOME is consulted only when XDG_CONFIG_HOME gives
    // nothing, so at most one user file comes before the machine's.
    if (xdg != nullptr && *xdg != '\0')
      files.push_back(std::string(xdg) + "/zandor/orbitune.ini");
    else if (home != nullptr && *home != '\0')
      files.push_back(std::string(home) + "/.config/zandor/orbitune.ini");
    files.push_back("/etc/zandor/orbitune.ini");
    // Room for 255 characters and the terminator; getcwd fails on a longer path and "." is used
    // instead.
    char cwd[256];
    return InstallDirFromFiles(*this, files, getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : ".");
  }

  // The host names a FIFO by its window number: $XDG_RUNTIME_DIR (or /tmp)
  // /orbitune-host-XXXXXXXX. The line "8556 13 <count>\n" is written without
  // waiting: no reader, no FIFO, or a full pipe is a failure, not a stall.
  bool NotifyHost(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                  std::string* err) override {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    char name[64];
    // Eight upper-case hex digits, padded with zeros: window 0x1A2B becomes
    // "/orbitune-host-00001A2B".
    std::snprintf(name, sizeof(name), "/orbitune-host-%08X", static_cast<unsigned>(hostWindow));
    std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + name;
    int fd = sys_.open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) {
      *err = "cannot reach the host at " + path + ": " + Reason(errno);
      return false;
    }
    struct stat st;
    // The open also succeeds on a plain file of that name, so the type is checked before anything
    // is written.
    if (sys_.fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) {
      sys_.close(fd);
      *err = path + " is not a host FIFO";
      return false;
    }
    char line[64];
    // Three 32-bit numbers take at most 10 digits each, so the line needs at most 33 characters
    // and fits the buffer. A count of 500 gives "8556 13 500\n", 12 bytes.
    int n = std::snprintf(line, sizeof(line), "%u %u %u\n", message, wParam, lParam);
    ssize_t w = sys_.write(fd, line, static_cast<size_t>(n));
    const int e = errno;
    sys_.close(fd);
    // Anything but the whole line is a failure; a short write sets no errno, so EAGAIN stands in
    // as its reason.
    if (w == n) return true;
    *err = "cannot write to the host at " + path + ": " + Reason(w < 0 ? e : EAGAIN);
    return false;
  }

  std::unique_ptr<HttpTransport> MakeHttpClient(uintptr_t) override {
    return std::make_unique<CurlTransport>(CurlTransportOptions{});
  }

  int64_t NowSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
  // Counts from an arbitrary start and is unaffected by clock changes, so only differences between
  // two calls mean anything.
  int64_t MonotonicMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  bool ToLocalDate(int64_t seconds, LocalDate* out) override {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm;
    if (localtime_r(&t, &tm) == nullptr) return false;
    *out = LocalDate{static_cast<int64_t>(tm.tm_year) + 1900, tm.tm_mon + 1, tm.tm_mday};
    return true;
  }

  void Pause(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  // A variable that is set but empty returns an empty string, which differs from nullopt for an
  // unset one.
  std::optional<std::string> Variable(const char* name) override {
    const char* v = std::getenv(name);
    if (v == nullptr) return std::nullopt;
    return std::string(v);
  }

  bool StderrIsTerminal() override { return isatty(2) != 0; }
  std::thread StartThread(std::function<void()> body) override {
    return platform::StartSystemThread(std::move(body));
  }
  int ProcessorCount() override { return platform::SystemProcessorCount(); }
  void HoldStops(bool hold) override { platform::HoldStops(hold); }

  std::optional<int> StdoutColumns() override {
    struct winsize size {};
    // A terminal may report a width of 0 when it does not know its size; that is treated like no
    // terminal at all.
    if (isatty(1) == 0 || ioctl(1, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
    return static_cast<int>(size.ws_col);
  }

  std::string ZoneInfoFolder() override { return "/usr/share/zoneinfo"; }

  bool LocalOffset(int64_t seconds, int* offsetSeconds, std::string* zoneName) override {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm;
    if (localtime_r(&t, &tm) == nullptr) return false;
    *offsetSeconds = static_cast<int>(tm.tm_gmtoff);
    *zoneName = tm.tm_zone != nullptr ? tm.tm_zone : "local";
    return true;
  }

  std::string ProgramFolder() override {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // is refused as possibly cut.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return {};
    const std::string self(path, static_cast<size_t>(n));
    return self.substr(0, self.find_last_of('/'));
  }

 private:
  const PosixCalls& sys_;
};

}  // namespace

const PosixCalls& RealPosixCalls() {
  // The entries are matched to the fields of PosixCalls by position, so their order must follow
  // the struct. Being static, the table outlives each Env made from it during normal running.
  static const PosixCalls calls{
      [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
      [](int fd, void* buffer, size_t n) { return ::read(fd, buffer, n); },
      [](int fd, void* buffer, size_t n, off_t offset) { return ::pread(fd, buffer, n, offset); },
      [](int fd, const void* data, size_t n) { return ::write(fd, data, n); },
      [](int fd) { return ::fsync(fd); },
      [](int fd) { return ::close(fd); },
      [](const char* from, const char* to) { return ::rename(from, to); },
      [](const char* path) { return ::unlink(path); },
      [](char* pattern) { return ::mkstemp(pattern); },
      [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
      [](const char* path, struct stat* st) { return ::stat(path, st); },
      [](int fd, struct stat* st) { return ::fstat(fd, st); },
      [](const char* path, mode_t mode) { return ::mkdir(path, mode); },
      [](const char* from, const char* to) { return ::link(from, to); },
  };
  return calls;
}

std::unique_ptr<Env> MakePosixEnv(const PosixCalls& calls) { return std::make_unique<PosixEnv>(calls); }

std::unique_ptr<Env> MakeDefaultEnv() {
  // Done here rather than in MakePosixEnv, so an Env made over another table does not call it.
  InstallStopHandlers();
  return MakePosixEnv(RealPosixCalls());
}

}  // namespace zw::platform
