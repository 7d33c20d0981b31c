#include "common/line_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/mem_env.h"

namespace zw {
namespace {

struct Piece {
  std::string text;  // without the line feed
  int64_t number;
  bool rest;
};

// A long line comes in pieces that keep its number; the next batch numbers
// on from the last; the pieces lie in the batch's text as they were read.
TEST(LineBatch, FillNumbersPhysicalLinesAcrossBatches) {
  const std::string longLine(300, 'x');
  const std::string bytes = "a\n" + longLine + "\nb\n\nc";
  testing::MemEnv env;
  const std::string path = env.Sub("list.txt");
  env.WriteFile(path, bytes);
  LineReader in;
  ASSERT_TRUE(in.Open(env, path));

  LineNumbering numbering;
  LineBatch batch;
  std::vector<Piece> pieces;
  std::string asRead;
  size_t charsRead = 0;
  std::vector<size_t> sizes;
  while (batch.Fill(in, numbering, 3)) {
    sizes.push_back(batch.lines.size());
    for (const LineBatch::Line& l : batch.lines) {
      pieces.push_back({std::string(batch.Text(l)), l.number, l.rest});
      asRead += batch.AsRead(l);
      charsRead += l.charsRead;
    }
  }
  EXPECT_EQ(asRead, bytes);
  EXPECT_EQ(charsRead, bytes.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 3}));
  ASSERT_EQ(pieces.size(), 6u);
  const size_t first = kLineBufferSize - 1;  // the long line's first piece fills the buffer
  const Piece expected[] = {{"a", 1, false},
                            {longLine.substr(0, first), 2, false},
                            {longLine.substr(first), 2, true},
                            {"b", 3, false},
                            {"", 4, false},
                            {"c", 5, false}};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pieces[i].text, expected[i].text);
    EXPECT_EQ(pieces[i].number, expected[i].number);
    EXPECT_EQ(pieces[i].rest, expected[i].rest);
  }
  EXPECT_TRUE(batch.lines.empty());  // the last Fill found nothing
}

// Whatever the workers, take sees every line once, in list order, with what
// the workers built for exactly that line.
TEST(LineBatch, RunLineWorkTakesTheLinesInOrder) {
  std::string bytes;
  const int kLines = static_cast<int>(kLinesPerBatch) * 5 + 17;
  for (int i = 1; i <= kLines; ++i) bytes += "line " + std::to_string(i) + "\n";
  for (int workers : {0, 1, 3}) {
    SCOPED_TRACE(workers);
    testing::MemEnv env;
    const std::string path = env.Sub("list.txt");
    env.WriteFile(path, bytes);
    LineReader in;
    ASSERT_TRUE(in.Open(env, path));
    int64_t expectedNumber = 1;
    bool allMatch = true;
    RunLineWork<std::string>(
        in, workers, [](std::string_view text, bool, int, std::string& out) { out = "built " + std::string(text); },
        [](int, std::vector<std::string>&, size_t) {},
        [&](int, const LineBatch& batch, const std::vector<std::string>& built) {
          for (size_t i = 0; i < batch.lines.size(); ++i) {
            const LineBatch::Line& l = batch.lines[i];
            allMatch = allMatch && l.number == expectedNumber &&
                       built[i] == "built line " + std::to_string(expectedNumber);
            ++expectedNumber;
          }
        });
    EXPECT_TRUE(allMatch);
    EXPECT_EQ(expectedNumber, kLines + 1);
  }
}

}  // namespace
}  // namespace zw
