#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "frqdb/db_writer.h"
#include "platform/default_env.h"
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

  // A plain file in the FIFO's place is not the host.
  unlink(fifo.c_str());
  testing::WriteFile(fifo, "");
  EXPECT_FALSE(env->NotifyHost(0x1A2B4, 8556, 13, 42, &err));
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

// ---- a real disk whose rename, fsync or close fails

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

struct FailingCall {
  const char* name;
  void (*breakIt)(platform::PosixCalls&);
  std::string (*error)(const std::string& target);
};

const FailingCall kFailingCalls[] = {
    {"rename", [](platform::PosixCalls& c) { c.rename = FailingRename; },
     [](const std::string& t) { return "cannot replace " + t + ": " + std::strerror(EXDEV); }},
    {"fsync", [](platform::PosixCalls& c) { c.fsync = FailingFsync; },
     [](const std::string& t) { return "cannot write " + t + ": " + std::strerror(EIO); }},
    {"close", [](platform::PosixCalls& c) { c.close = FailingClose; },
     [](const std::string& t) { return "cannot write " + t + ": " + std::strerror(EIO); }},
};

// A table of records, small or large enough to be written ahead while it is
// still being filled.
FrqTable Records(int n) {
  FrqTable table;
  for (int i = 0; i < n; ++i) {
    FrqRecord r = DefaultRecord(kSkedwiseTraits);
    r.frequencyHz.set(2000000u + 1000u * static_cast<uint32_t>(i));
    r.setAllDays();
    table.Append(r);
  }
  return table;
}

WriteOutcome WriteOnce(Env& env, const std::string& installDir, int records, bool ahead) {
  FrqTable table = Records(records);
  const RunTime rt{0x52A0C4F1, "05.Dec.2013"};
  DatabaseWriter writer(kSkedwiseTraits, WebAddresses{}, rt, installDir, env);
  if (ahead) writer.WriteAhead(table, UINT32_MAX);
  return writer.Finish(table);
}

// A database written on a real disk whose rename, fsync or close fails:
// the write fails with the system's reason, the old database stays as it
// was and no temporary file is left, whether the file was written ahead or
// at the end.
TEST(PosixPlatform, ReplacementFailsWhenTheSystemCallFails) {
  for (const FailingCall& call : kFailingCalls) {
    for (bool ahead : {false, true}) {
      SCOPED_TRACE(std::string(call.name) + (ahead ? ", written ahead" : ", written at the end"));
      testing::TempDir dir;
      const std::string target = dir.Sub("Data/FrqData0C.bin");
      testing::WriteFile(target, "the previous database");
      platform::PosixCalls calls = platform::RealPosixCalls();
      call.breakIt(calls);
      std::unique_ptr<Env> env = platform::MakePosixEnv(calls);
      const int records = ahead ? 9000 : 3;

      WriteOutcome w = WriteOnce(*env, dir.path(), records, ahead);
      EXPECT_FALSE(w.ok);
      EXPECT_EQ(w.error, call.error(target));
      EXPECT_TRUE(testing::ReadFile(target) == "the previous database") << "the old database changed";
      std::vector<std::string> left;
      for (const auto& e : std::filesystem::directory_iterator(dir.Sub("Data")))
        left.push_back(e.path().filename().string());
      EXPECT_EQ(left, std::vector<std::string>{"FrqData0C.bin"});

      // The same write with the real calls replaces the file.
      std::unique_ptr<Env> real = platform::MakePosixEnv(platform::RealPosixCalls());
      w = WriteOnce(*real, dir.path(), records, ahead);
      ASSERT_TRUE(w.ok) << w.error;
      EXPECT_EQ(w.written, records);
      EXPECT_EQ(testing::ReadFile(target).size(), (records + 1) * FrqRecord::kSize);
    }
  }
}

}  // namespace
}  // namespace zw
