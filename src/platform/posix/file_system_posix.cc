/*
 * Replaces files so that the target name holds either the old contents or the complete new ones.
 * CreateReplacing makes a temporary file beside the target, Write fills it, and Commit syncs,
 * closes and renames it over the target. An output object destroyed without a successful Commit
 * removes its temporary file.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/file_system.h"

namespace zw {

namespace {

std::string DirectoryOf(const std::string& path) {
  // "a.db" gives ".", "/a.db" gives "/", and "/x/a.db" gives "/x".
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string tmp, std::string target)
      : fd_(fd), tmp_(std::move(tmp)), target_(std::move(target)) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) close(fd_);
    if (!committed_) unlink(tmp_.c_str());
  }

  bool Write(const void* data, size_t n) override {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
      ssize_t w = write(fd_, p, n);
      // A call interrupted before it wrote anything is repeated; a short write advances p and the
      // loop sends the rest.
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      p += w;
      n -= static_cast<size_t>(w);
    }
    return true;
  }

  bool Commit(std::string* err) override {
    // Closed in any case: a failed fsync must not leave the descriptor open.
    bool synced = fsync(fd_) == 0;
    int syncErrno = errno;
    bool closed = close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
      *err = "cannot write " + target_ + ": " + std::strerror(synced ? errno : syncErrno);
      return false;
    }
    if (rename(tmp_.c_str(), target_.c_str()) != 0) {
      *err = "cannot replace " + target_ + ": " + std::strerror(errno);
      return false;
    }
    committed_ = true;
    // The rename is an entry in the directory, so the directory is synced too; a failure here is
    // ignored, since the new file is already in place.
    int dfd = open(DirectoryOf(target_).c_str(), O_RDONLY | O_CLOEXEC);
    if (dfd >= 0) {
      fsync(dfd);
      close(dfd);
    }
    return true;
  }

 private:
  int fd_;
  std::string tmp_, target_;
  bool committed_ = false;
};

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    std::string tmp = path + ".tmpXXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
      *err = "cannot create a file beside " + path + ": " + std::strerror(errno);
      return nullptr;
    }
    // mkstemp creates the file with mode 0600, which the rename would carry over to the target.
    fchmod(fd, 0644);
    return std::make_unique<PosixOutputFile>(fd, tmp, path);
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

}  // namespace zw
