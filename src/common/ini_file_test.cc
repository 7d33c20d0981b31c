#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "testing/fault_env.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

TEST(IniFile, LookupRules) {
  const std::string text =
      "; comment\r\n[Other]\r\nMWlist=wrong\r\n[ url ]\r\n  mwlist =  \"http://a/b\"  \r\nX=1\r\n";
  std::string v;
  EXPECT_TRUE(IniFile::Lookup(text, "URL", "MWlist", &v));
  EXPECT_EQ(v, "http://a/b");
  EXPECT_FALSE(IniFile::Lookup(text, "URL", "Missing", &v));
  EXPECT_FALSE(IniFile::Lookup(text, "Nowhere", "X", &v));
}

TEST(IniFile, UpdateKeepsOtherLines) {
  std::string text = "[URL]\r\nMWlist=old\r\nOther=1\r\n[More]\r\nK=v\r\n";
  EXPECT_EQ(IniFile::Update(text, "url", "MWList", "new"),
            "[URL]\r\nMWList=new\r\nOther=1\r\n[More]\r\nK=v\r\n");
  EXPECT_EQ(IniFile::Update("[More]\r\nK=v\r\n", "URL", "YSKElist", "u"),
            "[More]\r\nK=v\r\n[URL]\r\nYSKElist=u\r\n");
  EXPECT_EQ(IniFile::Update("[URL]\r\nA=1\r\n\r\n[B]\r\n", "URL", "C", "2"),
            "[URL]\r\nA=1\r\nC=2\r\n\r\n[B]\r\n");
}

// The settings over an Env: what Towerwise writes as "MWList" it reads back
// as "MWlist", and a save replaces the file whole.
TEST(IniFile, ReadsBackWhatItWrote) {
  testing::MemEnv env;
  const std::string path = env.Sub("Towerwise.ini");
  IniFile s(env, path);
  std::string err;
  EXPECT_EQ(s.GetString("URL", "MWlist", "default"), "default");
  ASSERT_TRUE(s.WriteString("URL", "MWList", "https://example.org/list.php", &err)) << err;
  EXPECT_EQ(s.GetString("URL", "MWlist", "default"), "https://example.org/list.php");
  ASSERT_TRUE(s.WriteString("URL", "MWList", "https://example.org/other.php", &err)) << err;
  EXPECT_EQ(s.GetString("url", "mwlist", "default"), "https://example.org/other.php");
  EXPECT_EQ(env.ReadFile(path), "[URL]\r\nMWList=https://example.org/other.php\r\n");
  EXPECT_EQ(env.files().size(), 1u);
}

// A save that fails anywhere (reading the old file, creating, writing or
// renaming the new one, a full disk) leaves the old file as it was, says why,
// and leaves no temporary file.
TEST(IniFile, FailedSaveLeavesTheFileIntact) {
  const std::string old = "[URL]\r\nYSKElist=http://old.example/a12.txt\r\n[Addresses]\r\nNewsPage=x\r\n";
  struct Case {
    testing::Op op;
    uint64_t space;
  } cases[] = {{testing::Op::kOpen, UINT64_MAX},  {testing::Op::kRead, UINT64_MAX},
               {testing::Op::kCreate, UINT64_MAX}, {testing::Op::kWrite, UINT64_MAX},
               {testing::Op::kCommit, UINT64_MAX}, {testing::Op::kAny, 20}};
  for (const Case& c : cases) {
    testing::MemEnv env;
    const std::string path = env.Sub("Skedwise.ini");
    env.WriteFile(path, old);
    testing::FaultEnv faulty(env);
    if (c.op != testing::Op::kAny) faulty.FailNth(1, c.op);
    faulty.DiskFull(c.space);
    IniFile s(faulty, path);
    std::string err;
    EXPECT_FALSE(s.WriteString("URL", "YSKElist", "http://new.example/" + std::string(240, 'a'), &err));
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_EQ(env.ReadFile(path), old);
    EXPECT_EQ(env.files().size(), 1u) << err;
  }
}

}  // namespace
}  // namespace zw
