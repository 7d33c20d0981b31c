/*
 * Pins the report's exact bytes for lines made by hand, then writes a report through an in-memory
 * file system and through a wrapper around it that runs out of space.
 */
#include "shell/line_report.h"

#include <gtest/gtest.h>

#include "testing/fault_env.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

TEST(LineReport, QuotesTheLineAndKeepsItsBytes) {
  // The texts hold what CSV could spoil: quotes, a comma, nothing at all, blanks at both ends,
  // bytes outside ASCII and a lone carriage return that must not end the row.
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
  // With no lines the heading row still comes out.
  EXPECT_EQ(LineReportCsv({}), "line,reason,text\r\n");
}

TEST(LineReport, WritesThroughTheFileSystemOrSaysWhyNot) {
  testing::MemEnv env;
  std::vector<NoRecordLine> lines = {{2, LineFate::kInPool, "  1530 ROU"}};
  std::string err;
  ASSERT_TRUE(WriteLineReport(env.Sub("r.csv"), lines, env, &err)) << err;
  EXPECT_EQ(env.ReadFile(env.Sub("r.csv")), LineReportCsv(lines));

  testing::FaultEnv full(env);
  full.DiskFull(10);
  EXPECT_FALSE(WriteLineReport(env.Sub("r2.csv"), lines, full, &err));
  EXPECT_FALSE(env.FileExists(env.Sub("r2.csv")));
  // The one file is r.csv from the first write.
  EXPECT_EQ(env.files().size(), 1u) << "no temporary file is left";
  EXPECT_NE(err.find("No space left on device"), std::string::npos);
  EXPECT_NE(err.find("r2.csv"), std::string::npos);
}

}  // namespace
}  // namespace zw
