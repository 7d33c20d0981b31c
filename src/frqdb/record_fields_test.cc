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

// drmWord values worked out by hand from its layout: bits 0-9 country, 10-18
// language, 19-22 audio mode, 23-27 program type, 28-31 audio coding.
struct DrmCase {
  DrmFields fields;
  uint32_t word;
};
const DrmCase kDrmWords[] = {
    {{0, 0, 0, 0, 0}, 0x00000000},
    {{1, 0, 0, 0, 0}, 0x00000001},
    {{0, 1, 0, 0, 0}, 0x00000400},
    {{0, 0, 1, 0, 0}, 0x00080000},
    {{0, 0, 0, 1, 0}, 0x00800000},
    {{0, 0, 0, 0, 1}, 0x10000000},
    {{0x3FF, 0, 0, 0, 0}, 0x000003FF},
    {{0, 0x1FF, 0, 0, 0}, 0x0007FC00},
    {{0, 0, 0xF, 0, 0}, 0x00780000},
    {{0, 0, 0, 0x1F, 0}, 0x0F800000},
    {{0, 0, 0, 0, 0xF}, 0xF0000000},
    {{0x3FF, 0x1FF, 0xF, 0x1F, 0xF}, 0xFFFFFFFF},
    // DRM broadcasts as the converters write them: audio mode 1, coding 1.
    {{276, 1, 1, 0, 1}, 0x10080514},  // Germany, language 1
    {{276, 2, 1, 0, 1}, 0x10080914},
    {{276, 7, 1, 0, 1}, 0x10081D14},
    {{392, 1, 1, 0, 1}, 0x10080588},
    {{643, 5, 1, 0, 1}, 0x10081683},
    {{826, 1, 1, 0, 1}, 0x1008073A},
    {{0x3FF, 0x1AB, 1, 0, 1}, 0x100EAFFF},
    {{0x3FF, 0x1FF, 1, 0, 1}, 0x100FFFFF},
};

TEST(RecordFields, DrmWordKnownAnswers) {
  for (const DrmCase& c : kDrmWords) {
    const DrmFields& f = c.fields;
    EXPECT_EQ(EncodeDrmWord(f), c.word) << std::hex << c.word;
    const DrmFields d = DecodeDrmWord(c.word);
    EXPECT_EQ(d.country, f.country) << std::hex << c.word;
    EXPECT_EQ(d.language, f.language) << std::hex << c.word;
    EXPECT_EQ(d.audioMode, f.audioMode) << std::hex << c.word;
    EXPECT_EQ(d.programType, f.programType) << std::hex << c.word;
    EXPECT_EQ(d.audioCoding, f.audioCoding) << std::hex << c.word;
  }
}

TEST(RecordFields, DrmWordCutsEachFieldToItsBits) {
  struct Case {
    DrmFields given;
    uint32_t word;
  } cases[] = {
      {{0x400, 0, 0, 0, 0}, 0x00000000},  // bit 10 of the country is the language's
      {{0x7FF, 0, 0, 0, 0}, 0x000003FF},
      {{0, 0x200, 0, 0, 0}, 0x00000000},
      {{0, 0x3FF, 0, 0, 0}, 0x0007FC00},
      {{0, 0, 0x10, 0, 0}, 0x00000000},
      {{0, 0, 0, 0x20, 0}, 0x00000000},
      {{0, 0, 0, 0, 0x11}, 0x10000000},
      {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, 0xFFFFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeDrmWord(c.given), c.word) << std::hex << c.word;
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
