#include "frqdb/record_fields.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frqdb/db_writer.h"
#include "sked/skedwise.h"

namespace zw {
namespace {

// A record built from bytes put at their file offsets, so that the decoding is
// checked against the file layout and not against the setters.
FrqRecord WithBytes(size_t offset, std::initializer_list<uint8_t> bytes) {
  FrqRecord r;
  std::memcpy(r.bytes() + offset, bytes.begin(), bytes.size());
  return r;
}

TEST(RecordFields, DrmWordParts) {
  struct Case {
    uint32_t word;
    DrmFields want;
  } cases[] = {
      {0, {0, 0, 0, 0, 0}},
      // country 276, language 7, audio mode 1, program type 0, audio coding 1
      {276u + (7u << 10) + (1u << 19) + (1u << 28), {276, 7, 1, 0, 1}},
      {0xFFFFFFFFu, {0x3FF, 0x1FF, 0xF, 0x1F, 0xF}},
      {0x00800000u, {0, 0, 0, 1, 0}},  // bit 23 is the program type's lowest
  };
  for (const Case& c : cases) {
    DrmFields d = DecodeDrmWord(c.word);
    EXPECT_EQ(d.country, c.want.country) << std::hex << c.word;
    EXPECT_EQ(d.language, c.want.language) << std::hex << c.word;
    EXPECT_EQ(d.audioMode, c.want.audioMode) << std::hex << c.word;
    EXPECT_EQ(d.programType, c.want.programType) << std::hex << c.word;
    EXPECT_EQ(d.audioCoding, c.want.audioCoding) << std::hex << c.word;
  }
}

TEST(RecordFields, WordsReadFromTheirOffsets) {
  // languageWord at 128: 0x000199FF is language 1.
  EXPECT_EQ(LanguageNumber(WithBytes(128, {0xFF, 0x99, 0x01, 0x00})), 1u);
  EXPECT_EQ(LanguageNumber(WithBytes(128, {0xFF, 0x99, 0x34, 0x12})), 0x1234u);
  // schedule at 327: day 1 is bit 28, day 7 bit 22.
  FrqRecord day1 = WithBytes(327, {0x00, 0x00, 0x00, 0x10});
  FrqRecord day7 = WithBytes(327, {0x00, 0x00, 0x40, 0x00});
  for (int d = 1; d <= 7; ++d) {
    EXPECT_EQ(OnDay(day1, d), d == 1) << d;
    EXPECT_EQ(OnDay(day7, d), d == 7) << d;
  }
  // Coordinates at 16 and 18: a position unless both are 0.
  EXPECT_FALSE(HasPosition(FrqRecord()));
  EXPECT_TRUE(HasPosition(WithBytes(16, {0x01, 0x00})));
  EXPECT_TRUE(HasPosition(WithBytes(18, {0x00, 0x80})));
}

TEST(RecordFields, HeaderTexts) {
  FrqRecord h = BuildHeader(kSkedwiseTraits, WebAddresses{}, RunTime{0x52A0C4F1, "05.Dec.2013"});
  EXPECT_EQ(HeaderTitleText(h), "FrqData0C YSKE Source List");
  EXPECT_EQ(HeaderNoteText(h),
            "FrqData0C 05.Dec.2013 YSKE Source List = www.yske.example/ndxc/news.htm");

  // A title without terminator stops before the note; a note before flagWord.
  FrqRecord full;
  std::memset(full.bytes(), 'x', FrqRecord::kSize);
  EXPECT_EQ(HeaderTitleText(full).size(), 111u);
  EXPECT_EQ(HeaderNoteText(full).size(), 206u);
}

}  // namespace
}  // namespace zw
