#include "common/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/test_util.h"

namespace zw {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

int FilesIn(const std::string& dir) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file();
  return n;
}

TEST(FileSystem, CommitReplacesTheTarget) {
  TempDir dir;
  std::string target = dir.Sub("db.bin");
  WriteFile(target, "old");
  std::string err;
  auto f = RealFileSystem().CreateReplacing(target, &err);
  ASSERT_TRUE(f) << err;
  ASSERT_TRUE(f->Write("new ", 4));
  ASSERT_TRUE(f->Write("bytes", 5));
  EXPECT_EQ(ReadFile(target), "old");  // nothing visible before the commit
  ASSERT_TRUE(f->Commit(&err)) << err;
  EXPECT_EQ(ReadFile(target), "new bytes");
  f.reset();
  EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(FileSystem, CreatesATargetThatDidNotExist) {
  TempDir dir;
  std::string err;
  auto f = RealFileSystem().CreateReplacing(dir.Sub("fresh.bin"), &err);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->Write("x", 1));
  ASSERT_TRUE(f->Commit(&err)) << err;
  EXPECT_EQ(ReadFile(dir.Sub("fresh.bin")), "x");
}

TEST(FileSystem, AbandonedReplacementLeavesTheOldFile) {
  TempDir dir;
  std::string target = dir.Sub("db.bin");
  WriteFile(target, "old");
  std::string err;
  {
    auto f = RealFileSystem().CreateReplacing(target, &err);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Write("partial", 7));
  }
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(FileSystem, MissingFolderIsAnError) {
  TempDir dir;
  std::string err;
  EXPECT_FALSE(RealFileSystem().CreateReplacing(dir.Sub("no/such/db.bin"), &err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
}  // namespace zw
