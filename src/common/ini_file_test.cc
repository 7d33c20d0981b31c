#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "testing/test_util.h"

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

// The platform's settings (profile functions on Windows): what Towerwise
// writes as "MWList" it reads back as "MWlist".
TEST(IniFile, PlatformSettingsReadBackWhatTheyWrote) {
  testing::TempDir dir;
  std::string path = dir.Sub("Towerwise.ini");
  auto s = platform::OpenSettings(path);
  EXPECT_EQ(s->GetString("URL", "MWlist", "default"), "default");
  ASSERT_TRUE(s->WriteString("URL", "MWList", "https://example.org/list.php"));
  EXPECT_EQ(s->GetString("URL", "MWlist", "default"), "https://example.org/list.php");
  ASSERT_TRUE(s->WriteString("URL", "MWList", "https://example.org/other.php"));
  EXPECT_EQ(s->GetString("url", "mwlist", "default"), "https://example.org/other.php");
  EXPECT_NE(testing::ReadFile(path).find("MWList"), std::string::npos);
}

}  // namespace
}  // namespace zw
