#include "shell/line_report.h"

#include <gtest/gtest.h>

#include "testing/test_util.h"

namespace zw {
namespace {

using testing::ReadFile;
using testing::TempDir;

class FailingFileSystem : public FileSystem {
 public:
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    *err = "cannot create a file beside " + path + ": No space left on device";
    return nullptr;
  }
};

TEST(LineReport, QuotesTheLineAndKeepsItsBytes) {
  std::vector<NoRecordLine> lines = {
      {1, LineFate::kHeader, "kHz   Broadcaster"},
      {3, LineFate::kBlank, ""},
      {7, LineFate::kHeader, "say \"hello\", world"},
      {9, LineFate::kNoFrequency, "  \tA\xE9\x01 lone\rCR  "},
      {12, LineFate::kRepeat, "6005 DW"},
  };
  EXPECT_EQ(LineReportCsv(lines),
            "line,reason,text\r\n"
            "1,header or comment line,\"kHz   Broadcaster\"\r\n"
            "3,blank line,\"\"\r\n"
            "7,header or comment line,\"say \"\"hello\"\", world\"\r\n"
            "9,no frequency,\"  \tA\xE9\x01 lone\rCR  \"\r\n"
            "12,repeat of an earlier record,\"6005 DW\"\r\n");
  EXPECT_EQ(LineReportCsv({}), "line,reason,text\r\n");
}

TEST(LineReport, WritesThroughTheFileSystemOrSaysWhyNot) {
  TempDir dir;
  std::vector<NoRecordLine> lines = {{2, LineFate::kInPool, "  1530 ROU"}};
  std::string err;
  ASSERT_TRUE(WriteLineReport(dir.Sub("r.csv"), lines, RealFileSystem(), &err)) << err;
  EXPECT_EQ(ReadFile(dir.Sub("r.csv")), LineReportCsv(lines));

  FailingFileSystem full;
  EXPECT_FALSE(WriteLineReport(dir.Sub("r2.csv"), lines, full, &err));
  EXPECT_NE(err.find("No space left on device"), std::string::npos);
  EXPECT_NE(err.find("r2.csv"), std::string::npos);
}

}  // namespace
}  // namespace zw
