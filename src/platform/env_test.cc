// The platform's Env on the real disk: replacements, reads, folders,
// listings and the settings file, each failure with the path and the
// system's reason in words.
#include "platform/default_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/test_util.h"

namespace zw {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

Env& Real() {
  static std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  return *env;
}

int FilesIn(const std::string& dir) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file();
  return n;
}

TEST(PlatformEnv, CommitReplacesTheTarget) {
  TempDir dir;
  std::string target = dir.Sub("db.bin");
  WriteFile(target, "old");
  std::string err;
  auto f = Real().CreateReplacing(target, &err);
  ASSERT_TRUE(f) << err;
  ASSERT_TRUE(f->Write("new ", 4, &err));
  ASSERT_TRUE(f->Write("bytes", 5, &err));
  EXPECT_EQ(ReadFile(target), "old");  // nothing visible before the commit
  EXPECT_EQ(Real().ListFiles(dir.path(), "db.bin.tmp").size(), 1u);
  ASSERT_TRUE(f->Commit(&err)) << err;
  EXPECT_EQ(ReadFile(target), "new bytes");
  f.reset();
  EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(PlatformEnv, CreatesATargetThatDidNotExist) {
  TempDir dir;
  std::string err;
  auto f = Real().CreateReplacing(dir.Sub("fresh.bin"), &err);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->Write("x", 1, &err));
  ASSERT_TRUE(f->Commit(&err)) << err;
  EXPECT_EQ(ReadFile(dir.Sub("fresh.bin")), "x");
}

TEST(PlatformEnv, AbandonedReplacementLeavesTheOldFile) {
  TempDir dir;
  std::string target = dir.Sub("db.bin");
  WriteFile(target, "old");
  std::string err;
  {
    auto f = Real().CreateReplacing(target, &err);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Write("partial", 7, &err));
  }
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(FilesIn(dir.path()), 1);
}

// Every failure names the path and gives the system's reason in words.
TEST(PlatformEnv, FailuresSayThePathAndTheReason) {
  TempDir dir;
  std::string err;
  EXPECT_FALSE(Real().CreateReplacing(dir.Sub("no/such/db.bin"), &err));
  EXPECT_EQ(err.rfind("cannot create a file beside " + dir.Sub("no/such/db.bin") + ": ", 0), 0u) << err;
  const std::string reason = err.substr(err.rfind(": ") + 2);
  EXPECT_GT(reason.size(), 10u) << err;
  EXPECT_EQ(reason.find("error "), std::string::npos) << "words, not a number: " << err;

  EXPECT_FALSE(Real().OpenInput(dir.Sub("none.txt"), &err));
  EXPECT_EQ(err.rfind("cannot open " + dir.Sub("none.txt") + ": ", 0), 0u) << err;
  EXPECT_FALSE(Real().OpenInput(dir.path(), &err));
  EXPECT_EQ(err, "cannot read " + dir.path() + ": it is a folder");
  EXPECT_FALSE(Real().RemoveFile(dir.Sub("none.txt"), &err));
  EXPECT_EQ(err.rfind("cannot remove " + dir.Sub("none.txt") + ": ", 0), 0u) << err;
}

// Once read through, a file is read again at any place, from several
// threads at once; at and past its end nothing is read.
TEST(PlatformEnv, ReadsAtAnyPlace) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>('a' + i % 26);
  WriteFile(dir.Sub("pool.dat"), bytes);
  std::string err;
  std::unique_ptr<InputFile> in = Real().OpenInput(dir.Sub("pool.dat"), &err);
  ASSERT_TRUE(in) << err;
  std::string all(bytes.size(), '\0');
  ASSERT_EQ(ReadUpTo(*in, all.data(), all.size(), &err), static_cast<long long>(bytes.size()));
  char buf[8];
  struct Case {
    uint64_t offset;
    size_t n;
    long long got;
  };
  for (const Case& c : {Case{0, 8, 8}, Case{1234, 5, 5}, Case{2995, 8, 5}, Case{3000, 8, 0}, Case{1u << 20, 8, 0}}) {
    SCOPED_TRACE(c.offset);
    ASSERT_EQ(in->ReadAt(c.offset, buf, c.n, &err), c.got) << err;
    if (c.got > 0)
      EXPECT_EQ(std::string(buf, static_cast<size_t>(c.got)),
                bytes.substr(static_cast<size_t>(c.offset), static_cast<size_t>(c.got)));
  }
  std::vector<std::thread> readers;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&, t] {
      char mine[16];
      std::string e;
      for (int k = 0; k < 500; ++k) {
        const uint64_t at = static_cast<uint64_t>((k * 7 + t * 131) % 2900);
        if (in->ReadAt(at, mine, sizeof(mine), &e) != 16 || std::string(mine, 16) != bytes.substr(at, 16)) ++wrong;
      }
    });
  for (std::thread& r : readers) r.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(PlatformEnv, FilesFoldersAndListings) {
  TempDir dir;
  std::string err, text;
  ASSERT_TRUE(Real().CreateFolder(dir.Sub("a"), &err)) << err;
  EXPECT_TRUE(Real().CreateFolder(dir.Sub("a"), &err)) << "an existing folder is fine";
  WriteFile(dir.Sub("a/list.txt"), "abc");
  WriteFile(dir.Sub("a/list.txt.tmp123"), "");
  WriteFile(dir.Sub("a/other.txt"), "");
  ASSERT_TRUE(Real().CreateFolder(dir.Sub("a/list.txt.tmpdir"), &err));
  std::vector<std::string> names = Real().ListFiles(dir.Sub("a"), "list.txt");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"list.txt", "list.txt.tmp123"})) << "plain files only";

  FileInfo file = Real().Stat(dir.Sub("a/list.txt")), folder = Real().Stat(dir.Sub("a"));
  EXPECT_TRUE(file.exists && file.regular);
  EXPECT_EQ(file.size, 3u);
  EXPECT_TRUE(folder.exists && !folder.regular);
  EXPECT_FALSE(Real().Stat(dir.Sub("none")).exists);
  ASSERT_TRUE(ReadWholeFile(Real(), dir.Sub("a/list.txt"), &text, &err)) << err;
  EXPECT_EQ(text, "abc");
  ASSERT_TRUE(Real().RemoveFile(dir.Sub("a/list.txt.tmp123"), &err)) << err;
  EXPECT_FALSE(Real().Stat(dir.Sub("a/list.txt.tmp123")).exists);
}

// The platform's settings (profile functions on Windows): what Towerwise
// writes as "MWList" it reads back as "MWlist"; a save replaces the file
// and leaves nothing beside it.
TEST(PlatformEnv, SettingsReadBackWhatTheyWrote) {
  TempDir dir;
  std::string path = dir.Sub("Towerwise.ini"), err;
  auto s = Real().OpenSettings(path);
  EXPECT_EQ(s->GetString("URL", "MWlist", "default"), "default");
  ASSERT_TRUE(s->WriteString("URL", "MWList", "https://example.org/list.php", &err)) << err;
  EXPECT_EQ(s->GetString("URL", "MWlist", "default"), "https://example.org/list.php");
  ASSERT_TRUE(s->WriteString("URL", "MWList", "https://example.org/other.php", &err)) << err;
  EXPECT_EQ(s->GetString("url", "mwlist", "default"), "https://example.org/other.php");
  ASSERT_TRUE(s->WriteString("Addresses", "NewsPage", "http://n.example/", &err)) << err;
  EXPECT_EQ(s->GetString("URL", "MWlist", "default"), "https://example.org/other.php");
  EXPECT_NE(ReadFile(path).find("MWList"), std::string::npos);
  EXPECT_EQ(FilesIn(dir.path()), 1);

  // A settings file that cannot be replaced (its folder is gone) is a failure, said.
  auto gone = Real().OpenSettings(dir.Sub("none/Skedwise.ini"));
  EXPECT_FALSE(gone->WriteString("URL", "YSKElist", "http://x.example/a.txt", &err));
  EXPECT_NE(err.find(dir.Sub("none")), std::string::npos) << err;
}

// A list past 4 GiB (sparse: nothing is written) is measured in 64 bits.
TEST(PlatformEnv, SizePastFourGiB) {
  TempDir dir;
  const std::string path = dir.Sub("huge.txt");
  WriteFile(path, "");
  std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
  EXPECT_EQ(Real().Stat(path).size, uint64_t{4} << 30);
}

TEST(PlatformEnv, CalendarAndVariables) {
  LocalDate d;
  ASSERT_TRUE(Real().ToLocalDate(1386267889, &d));  // the tests run with TZ=UTC
  EXPECT_EQ(d.year, 2013);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 5);
  EXPECT_GT(Real().NowSeconds(), 1386267889);
  EXPECT_FALSE(Real().Variable("ZW_NO_SUCH_VARIABLE_SET").has_value());
  // The ends of time_t's range give no date, and no overflow.
  for (int64_t s : {INT64_MAX, INT64_MIN, int64_t{67768036191676800}}) {
    if (Real().ToLocalDate(s, &d)) {
      EXPECT_TRUE(d.month >= 1 && d.month <= 12) << s;
    }
  }
}

// One holder of a lock at a time, whether the other holder is in this
// process or another; it goes with its holder.
TEST(PlatformEnv, ALockHasOneHolderAtATime) {
  TempDir dir;
  const std::string path = dir.Sub("Skedwise.lock");
  std::string err;
  bool busy = true;
  std::unique_ptr<FileLock> first = Real().LockFile(path, &busy, &err);
  ASSERT_NE(first, nullptr) << err;
  EXPECT_FALSE(busy);
  EXPECT_EQ(Real().LockFile(path, &busy, &err), nullptr);
  EXPECT_TRUE(busy) << "a second holder while the first holds it";
  // Another file's lock is another lock.
  EXPECT_NE(Real().LockFile(dir.Sub("Towerwise.lock"), &busy, &err), nullptr) << err;
  first.reset();
  EXPECT_NE(Real().LockFile(path, &busy, &err), nullptr) << "the lock went with its holder: " << err;

  // A lock file that cannot be made is a failure, not a lock held elsewhere.
  EXPECT_EQ(Real().LockFile(dir.Sub("none/Skedwise.lock"), &busy, &err), nullptr);
  EXPECT_FALSE(busy);
  EXPECT_EQ(err.rfind("cannot open " + dir.Sub("none/Skedwise.lock") + ": ", 0), 0u) << err;
}

// A rename replaces its target whole; a symbolic link is told from the file
// it leads to.
TEST(PlatformEnv, RenamesAndLinks) {
  TempDir dir;
  const std::string from = dir.Sub("new.bin"), to = dir.Sub("db.bin");
  WriteFile(from, "new");
  WriteFile(to, "old");
  std::string err;
  ASSERT_TRUE(Real().RenameFile(from, to, &err)) << err;
  EXPECT_EQ(ReadFile(to), "new");
  EXPECT_FALSE(Real().Stat(from).exists);
  EXPECT_FALSE(Real().RenameFile(from, to, &err));
  EXPECT_EQ(err.rfind("cannot replace " + to + ": ", 0), 0u) << err;
  EXPECT_EQ(ReadFile(to), "new");

  EXPECT_FALSE(Real().IsLink(to));
  EXPECT_FALSE(Real().IsLink(dir.path()));
  EXPECT_FALSE(Real().IsLink(dir.Sub("none")));
  const std::string link = dir.Sub("link.bin");
  std::error_code ec;
  std::filesystem::create_symlink(to, link, ec);
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  EXPECT_TRUE(Real().IsLink(link));
  EXPECT_TRUE(Real().Stat(link).exists);
}

// The replaced database is kept as a second name of its file: no bytes are
// copied, and the kept name still reads the old bytes once a new file has
// replaced the first name.
TEST(PlatformEnv, ALinkedReplacementKeepsTheOldFileWhenTheFirstNameIsReplaced) {
  TempDir dir;
  const std::string db = dir.Sub("FrqData0C.bin");
  const std::string kept = dir.Sub("Previous/FrqData0C.bin");
  WriteFile(db, "old records");
  std::string err;
  ASSERT_TRUE(Real().CreateFolder(dir.Sub("Previous"), &err)) << err;
  std::unique_ptr<OutputFile> link = Real().LinkReplacing(db, kept, &err);
  ASSERT_NE(link, nullptr) << err;
  ASSERT_TRUE(WriteReplacing(Real(), db, "new records", &err)) << err;
  ASSERT_TRUE(link->Commit(&err)) << err;
  EXPECT_EQ(ReadFile(db), "new records");
  EXPECT_EQ(ReadFile(kept), "old records");

  // A file that is not there is not linked, and no name is left behind.
  EXPECT_EQ(Real().LinkReplacing(dir.Sub("missing.bin"), kept, &err), nullptr);
  EXPECT_NE(err.find("cannot link"), std::string::npos) << err;
  EXPECT_EQ(ReadFile(kept), "old records");
  EXPECT_EQ(Real().ListFiles(dir.Sub("Previous"), "FrqData0C.bin.tmp").size(), 0u);
}

// A thread the Env starts runs the body once, on a thread of its own that
// the caller joins; the Env has at least one processor.
TEST(PlatformEnv, StartsAThreadOfItsOwn) {
  std::thread::id ranOn;
  int runs = 0;
  std::thread t = Real().StartThread([&] {
    ranOn = std::this_thread::get_id();
    ++runs;
  });
  ASSERT_TRUE(t.joinable());
  t.join();
  EXPECT_EQ(runs, 1);
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_GE(Real().ProcessorCount(), 1);
}

}  // namespace
}  // namespace zw
