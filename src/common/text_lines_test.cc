#include "common/text_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "testing/fault_env.h"
#include "testing/mem_env.h"

namespace zw {
namespace {

struct Piece {
  std::string text;  // up to the first NUL
  size_t chars;      // characters as read
};

std::vector<Piece> ReadAll(const std::string& bytes) {
  testing::MemEnv env;
  std::string path = env.Sub("list.txt");
  env.WriteFile(path, bytes);
  LineReader reader;
  EXPECT_TRUE(reader.Open(env, path));
  EXPECT_EQ(reader.FileLength(), static_cast<long long>(bytes.size()));
  std::vector<Piece> out;
  char buf[kLineBufferSize];
  size_t n = 0, length = 0;
  while (reader.ReadLine(buf, &n, &length)) {
    // The length given is that of the text, up to a NUL inside the piece.
    EXPECT_EQ(length, std::strlen(buf));
    out.push_back({buf, n});
  }
  // Once at the end, it stays at the end.
  EXPECT_FALSE(reader.ReadLine(buf, &n));
  return out;
}

TEST(LineReader, TextModeRules) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Piece> pieces;
  } cases[] = {
      {"LF lines", "ab\ncd\n", {{"ab\n", 3}, {"cd\n", 3}}},
      {"last line without LF", "ab\ncd", {{"ab\n", 3}, {"cd", 2}}},
      {"CR LF becomes LF", "ab\r\ncd\r\n", {{"ab\n", 3}, {"cd\n", 3}}},
      {"lone CR stays", "a\rb\n", {{"a\rb\n", 4}}},
      {"CR CR LF keeps one CR", "a\r\r\nb", {{"a\r\n", 3}, {"b", 1}}},
      {"CR at end of file", "a\r", {{"a\r", 2}}},
      {"Ctrl-Z ends the file", std::string("ab\ncd\x1A" "ef\n", 9), {{"ab\n", 3}, {"cd", 2}}},
      {"CR before Ctrl-Z stays", std::string("a\r\x1A\n", 4), {{"a\r", 2}}},
      {"blank lines", "\n\r\n", {{"\n", 1}, {"\n", 1}}},
      {"NUL ends the text of its piece", std::string("ab\0cd\nef\n", 9),
       {{"ab", 6}, {"ef\n", 3}}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Piece> got = ReadAll(c.bytes);
    ASSERT_EQ(got.size(), c.pieces.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.pieces[i].text) << "piece " << i;
      EXPECT_EQ(got[i].chars, c.pieces[i].chars) << "piece " << i;
    }
  }
}

TEST(LineReader, LongLinesComeInPiecesOf254) {
  std::string longLine(254 * 2 + 10, 'x');
  std::vector<Piece> got = ReadAll(longLine + "\n" + std::string(254, 'y') + "\n");
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].text, std::string(254, 'x'));
  EXPECT_EQ(got[1].text, std::string(254, 'x'));
  EXPECT_EQ(got[2].text, std::string(10, 'x') + "\n");
  // Exactly 254 characters before the LF: the LF is a piece of its own.
  EXPECT_EQ(got[3].text, std::string(254, 'y'));
  EXPECT_EQ(got[4].text, "\n");
}

TEST(LineReader, CrLfAcrossAPieceBoundaryIsStillOneLf) {
  std::string bytes = std::string(253, 'a') + "\r\nb";
  std::vector<Piece> got = ReadAll(bytes);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].text, std::string(253, 'a') + "\n");
  EXPECT_EQ(got[1].text, "b");
}

TEST(LineReader, MissingFileAndProgressScale) {
  testing::MemEnv env;
  LineReader reader;
  EXPECT_FALSE(reader.Open(env, env.Sub("none.txt")));
  EXPECT_FALSE(reader.IsOpen());
  char buf[kLineBufferSize];
  EXPECT_FALSE(reader.ReadLine(buf));
  EXPECT_EQ(reader.ProgressScale(100.0), 0.0);

  env.WriteFile(env.Sub("empty.txt"), "");
  ASSERT_TRUE(reader.Open(env, env.Sub("empty.txt")));
  EXPECT_EQ(reader.FileLength(), 0);
  EXPECT_EQ(reader.ProgressScale(100.0), 0.0);  // no division by zero

  env.WriteFile(env.Sub("four.txt"), "a\r\nb");
  ASSERT_TRUE(reader.Open(env, env.Sub("four.txt")));
  EXPECT_EQ(reader.FileLength(), 4);  // bytes on disk, CR included
  EXPECT_EQ(reader.ProgressScale(100.0), 25.0);
}

// The file is read in blocks: a CR LF pair split by a block's end is still
// one line feed.
TEST(LineReader, CrLfAcrossTheReadBlocks) {
  for (size_t before : {65535u, 262143u, 262144u, 524287u}) {
    std::string text;
    for (const Piece& p : ReadAll(std::string(before, 'x') + "\r\nz")) text += p.text;
    EXPECT_EQ(text, std::string(before, 'x') + "\nz") << before;
  }
}

// What is not a readable plain file: refused at once with the reason, or,
// for a read error part-way, the lines end and failed() says why.
TEST(LineReader, FailuresAreSaid) {
  testing::MemEnv env;
  LineReader reader;
  env.AddFolder(env.Sub("folder"));
  EXPECT_FALSE(reader.Open(env, env.Sub("folder")));
  EXPECT_EQ(reader.error(), "cannot read " + env.Sub("folder") + ": it is a folder");
  env.AddSpecial(env.Sub("fifo"));
  EXPECT_FALSE(reader.Open(env, env.Sub("fifo")));
  EXPECT_EQ(reader.error(), "cannot read " + env.Sub("fifo") + ": it is not a plain file");

  const std::string path = env.Sub("list.txt");
  env.WriteFile(path, "one\ntwo\nthree\n");
  testing::FaultEnv faulty(env);
  faulty.ReadErrorAfter(path, 6);
  ASSERT_TRUE(reader.Open(faulty, path));
  char buf[kLineBufferSize];
  std::vector<std::string> lines;
  while (reader.ReadLine(buf)) lines.push_back(buf);
  EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "tw"}));
  EXPECT_TRUE(reader.failed());
  EXPECT_EQ(reader.error(), "cannot read " + path + ": Input/output error");
}

// A list past 4 GiB: its length in 64 bits, and a progress count that passes
// 2^31 and 2^32 characters. (The platform's Env measures such a file in its
// own test.)
TEST(LineReader, LengthAndProgressPastFourGiB) {
  constexpr long long kGiB = 1LL << 30;
  LineReader reader;
  reader.Start(std::make_unique<StringInput>(""), 4 * kGiB);
  EXPECT_EQ(reader.FileLength(), 4 * kGiB);

  ListProgress progress(100, 100, reader);
  std::vector<int> positions;
  for (int i = 0; i < 6; ++i) positions.push_back(progress.Advance(static_cast<size_t>(kGiB)));
  // Past the length (the file grew while read) it stays at the end.
  EXPECT_EQ(positions, (std::vector<int>{125, 150, 175, 200, 200, 200}));
  EXPECT_EQ(progress.CharsSoFar(), 6 * kGiB);
}

TEST(LineReader, ProgressOfAnEmptyFileStaysAtTheStart) {
  testing::MemEnv env;
  env.WriteFile(env.Sub("empty.txt"), "");
  LineReader reader;
  ASSERT_TRUE(reader.Open(env, env.Sub("empty.txt")));
  ListProgress progress(100, 100, reader);
  EXPECT_EQ(progress.Advance(1000), 100);  // a file that grew from nothing
}

// The text-mode rules applied one character at a time, as the C runtime's
// text mode and fgets do: the reference for the block reader.
std::vector<Piece> CutOneByOne(const std::string& bytes) {
  std::string chars;  // the text-mode characters
  for (size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    chars.push_back(bytes[i]);
  }
  std::vector<Piece> out;
  for (size_t i = 0; i < chars.size();) {
    size_t n = 0;
    while (n < kLineBufferSize - 1 && i + n < chars.size() && (n == 0 || chars[i + n - 1] != '\n')) ++n;
    std::string piece = chars.substr(i, n);
    out.push_back({piece.substr(0, piece.find('\0')), n});
    i += n;
  }
  return out;
}

TEST(LineReader, LargeFilesAsOneCharacterAtATime) {
  std::mt19937 rng(5);
  // Few distinct bytes, so that CR LF pairs, lone CRs, NULs and long lines
  // fall everywhere, also across the reader's blocks of 256 KiB.
  const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\r', '\n', '\0'};
  for (int round = 0; round < 6; ++round) {
    std::string bytes;
    const size_t size = (1u << 18) * 2 + 1000;
    const int lineLength = round % 2 == 0 ? 40 : 400;
    while (bytes.size() < size) {
      if (rng() % static_cast<uint32_t>(lineLength) == 0)
        bytes += "\r\n";
      else
        bytes.push_back(alphabet[rng() % (round < 4 ? 3 : sizeof(alphabet))]);
    }
    // A CR LF pair and a lone CR on both sides of the first block boundary.
    const size_t boundary = (size_t{1} << 18) - 1 + static_cast<size_t>(round % 3);
    bytes.replace(boundary, 2, round % 2 == 0 ? "\r\n" : "\rz");
    if (round == 5) bytes.insert(size / 2, 1, '\x1A');  // ends the file there
    std::vector<Piece> got = ReadAll(bytes);
    std::vector<Piece> want = CutOneByOne(bytes);
    ASSERT_EQ(got.size(), want.size()) << "round " << round;
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].text, want[i].text) << "round " << round << " piece " << i;
      ASSERT_EQ(got[i].chars, want[i].chars) << "round " << round << " piece " << i;
    }
  }
}

}  // namespace
}  // namespace zw
