#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/default_env.h"
#include "platform/failing_call_check.h"
#include "platform/posix/posix_calls.h"
#include "testing/test_util.h"

namespace zw {
namespace {

class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    had_ = v != nullptr;
    if (had_) old_ = v;
  }
  ~EnvGuard() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

TEST(PosixPlatform, InstallDirFromTheUsersSettingsFile) {
  testing::TempDir dir;
  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  EnvGuard g1("XDG_CONFIG_HOME"), g2("HOME");
  setenv("XDG_CONFIG_HOME", dir.Sub("cfg").c_str(), 1);
  testing::WriteFile(dir.Sub("cfg/zandor/orbitune.ini"), "AccessDir=/srv/orbitune\n");
  EXPECT_EQ(env->FindInstallDir(), "/srv/orbitune");

  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", dir.Sub("home").c_str(), 1);
  testing::WriteFile(dir.Sub("home/.config/zandor/orbitune.ini"), "AccessDir=/home/dir\n");
  EXPECT_EQ(env->FindInstallDir(), "/home/dir");
}

TEST(PosixPlatform, CompletionGoesToTheHostFifo) {
  testing::TempDir dir;
  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  EnvGuard g("XDG_RUNTIME_DIR");
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  std::string fifo = dir.Sub("orbitune-host-0001A2B4");
  std::string err;

  // No host listening: a failure, at once.
  EXPECT_FALSE(env->NotifyHost(0x1A2B4, 8556, 13, 42, &err));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(env->NotifyHost(0x1A2B4, 8556, 13, 42, &err));  // no reader yet

  int rd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(rd, 0);
  ASSERT_TRUE(env->NotifyHost(0x1A2B4, 8556, 13, 42, &err)) << err;
  char buf[64] = {};
  ssize_t n = read(rd, buf, sizeof(buf) - 1);
  close(rd);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "8556 13 42\n");

  // A host that does not read: once its pipe is full the message cannot be
  // written, which is a failure, not a message told.
  rd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(rd, 0);
  int wr = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(wr, 0);
  const std::string block(4096, 'x');
  while (write(wr, block.data(), block.size()) > 0) {
  }
  while (write(wr, "x", 1) > 0) {
  }
  close(wr);
  EXPECT_FALSE(env->NotifyHost(0x1A2B4, 8556, 13, 42, &err));
  EXPECT_EQ(err, "cannot write to the host at " + fifo + ": " + std::strerror(EAGAIN));
  close(rd);

  // A plain file in the FIFO's place is not the host.
  unlink(fifo.c_str());
  testing::WriteFile(fifo, "");
  EXPECT_FALSE(env->NotifyHost(0x1A2B4, 8556, 13, 42, &err));
}

// A stop asked for while stops are held waits for the hold to end: the
// program goes on until then (files going in place together all go), and
// then ends by the signal, its unfinished temporary files removed.
TEST(PosixPlatform, AStopWhileHeldComesWhenTheHoldEnds) {
  testing::TempDir dir;
  const std::string target = dir.Sub("FrqData0D.bin"), after = dir.Sub("after"), never = dir.Sub("never");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<Env> env = platform::MakeDefaultEnv();
    std::string err;
    std::unique_ptr<OutputFile> out = env->CreateReplacing(target, &err);
    env->HoldStops(true);
    env->HoldStops(true);  // counted
    kill(getpid(), SIGTERM);
    WriteReplacing(*env, after, "went on", &err);
    env->HoldStops(false);
    WriteReplacing(*env, after + "2", "still held", &err);
    env->HoldStops(false);
    WriteReplacing(*env, never, "not stopped", &err);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(testing::ReadFile(after), "went on");
  EXPECT_EQ(testing::ReadFile(after + "2"), "still held");
  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  EXPECT_FALSE(env->Stat(never).exists);
  for (const std::string& name : env->ListFiles(dir.path(), ""))
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " was left";
}

// A FIFO in a file's place is refused at once, never waited on.
TEST(PosixPlatform, FifoIsNotAPlainFile) {
  testing::TempDir dir;
  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  std::string fifo = dir.Sub("MWList.txt"), err;
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FileInfo info = env->Stat(fifo);
  EXPECT_TRUE(info.exists);
  EXPECT_FALSE(info.regular);
  EXPECT_FALSE(env->OpenInput(fifo, &err));
  EXPECT_EQ(err, "cannot read " + fifo + ": it is not a plain file");
  EXPECT_TRUE(env->ListFiles(dir.path(), "").empty());
}

// ---- a real disk whose write, rename, fsync or close fails

int FailingRename(const char*, const char*) {
  errno = EXDEV;
  return -1;
}
int FailingFsync(int) {
  errno = EIO;
  return -1;
}
// As Linux does: the descriptor is gone all the same.
int FailingClose(int fd) {
  platform::RealPosixCalls().close(fd);
  errno = EIO;
  return -1;
}

// A disk with room for a few bytes more: writes take what fits, then
// fail with ENOSPC, as Linux's do.
std::atomic<long> roomLeft{0};
ssize_t FillingWrite(int fd, const void* data, size_t n) {
  const long room = roomLeft.load();
  if (room <= 0) {
    errno = ENOSPC;
    return -1;
  }
  const size_t fits = n < static_cast<size_t>(room) ? n : static_cast<size_t>(room);
  const ssize_t w = platform::RealPosixCalls().write(fd, data, fits);
  if (w > 0) roomLeft -= w;
  return w;
}

struct FailingCall {
  const char* name;
  void (*breakIt)(platform::PosixCalls&);
  std::string (*error)(const std::string& target);
};

const FailingCall kFailingCalls[] = {
    {"rename", [](platform::PosixCalls& c) { c.rename = FailingRename; },
     [](const std::string& t) { return "cannot replace " + t + ": " + std::strerror(EXDEV); }},
    {"write: no space at once",
     [](platform::PosixCalls& c) {
       roomLeft = 0;
       c.write = FillingWrite;
     },
     [](const std::string& t) { return "cannot write " + t + ": " + std::strerror(ENOSPC); }},
    {"write: the disk fills up in the middle of a record",
     [](platform::PosixCalls& c) {
       roomLeft = 348 * 2 + 100;
       c.write = FillingWrite;
     },
     [](const std::string& t) { return "cannot write " + t + ": " + std::strerror(ENOSPC); }},
    {"fsync", [](platform::PosixCalls& c) { c.fsync = FailingFsync; },
     [](const std::string& t) { return "cannot write " + t + ": " + std::strerror(EIO); }},
    {"close", [](platform::PosixCalls& c) { c.close = FailingClose; },
     [](const std::string& t) { return "cannot write " + t + ": " + std::strerror(EIO); }},
};

// A file whose flush to the disk failed is never put in place, however it
// is asked again: not by Commit, not handed on by Release.
TEST(PosixPlatform, AFileThatWasNotFinishedIsNeverPutInPlace) {
  for (const FailingCall& call : kFailingCalls) {
    if (std::string(call.name) != "fsync" && std::string(call.name) != "close") continue;
    SCOPED_TRACE(call.name);
    testing::TempDir dir;
    const std::string target = dir.Sub("FrqData0C.bin");
    testing::WriteFile(target, "old");
    platform::PosixCalls calls = platform::RealPosixCalls();
    call.breakIt(calls);
    std::unique_ptr<Env> env = platform::MakePosixEnv(calls);
    std::string err;
    std::unique_ptr<OutputFile> out = env->CreateReplacing(target, &err);
    ASSERT_NE(out, nullptr) << err;
    ASSERT_TRUE(out->Write("new", 3, &err)) << err;
    EXPECT_FALSE(out->Seal(&err));
    EXPECT_EQ(err, call.error(target));
    for (int again = 0; again < 2; ++again) {
      err.clear();
      EXPECT_FALSE(out->Commit(&err));
      EXPECT_EQ(err, "cannot write " + target + ": it was not finished");
      EXPECT_EQ(out->Release(&err), "");
    }
    out.reset();
    EXPECT_EQ(testing::ReadFile(target), "old");
    EXPECT_EQ(env->ListFiles(dir.path(), "").size(), 1u) << "a temporary file is left";
  }
}

// A database written on a real disk whose write, rename, fsync or close fails:
// the write fails with the system's reason, the old database stays as it
// was and no temporary file is left, whether the file was written ahead or
// at the end.
TEST(PosixPlatform, ReplacementFailsWhenTheSystemCallFails) {
  for (const FailingCall& call : kFailingCalls) {
    SCOPED_TRACE(call.name);
    platform::PosixCalls calls = platform::RealPosixCalls();
    // Broken anew for each write: a full disk has its room again.
    testing::CheckFailingReplacement([&] {
                                       call.breakIt(calls);
                                       return platform::MakePosixEnv(calls);
                                     },
                                     [] { return platform::MakePosixEnv(platform::RealPosixCalls()); },
                                     call.error);
  }
}

}  // namespace
}  // namespace zw
