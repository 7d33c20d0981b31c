#include "frqdb/run_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "testing/mem_env.h"

namespace zw {
namespace {

constexpr uint32_t kNow = 0x52A0C4F1;  // 2013-12-05 18:24:49 UTC

TEST(RunTime, EpochAndDate) {
  EXPECT_EQ(ParseEpochSeconds("1386267889"), 1386267889);
  EXPECT_FALSE(ParseEpochSeconds("-5").has_value());
  EXPECT_FALSE(ParseEpochSeconds("+5").has_value());
  EXPECT_FALSE(ParseEpochSeconds("12a").has_value());
  EXPECT_FALSE(ParseEpochSeconds("").has_value());
  EXPECT_FALSE(ParseEpochSeconds(nullptr).has_value());
  testing::MemEnv env;  // its calendar is UTC
  RunTime rt = MakeRunTime(env, 1386267889);
  EXPECT_EQ(rt.now, kNow);
  EXPECT_EQ(rt.date, "05.Dec.2013");
  EXPECT_EQ(MakeRunTime(env, 0x100000000LL + 5).now, 5u);  // 32-bit stamp
}

// SOURCE_DATE_EPOCH: seconds from 0 to the 32-bit field's last second, or the
// run is refused; unset or empty means the clock.
TEST(RunTime, EpochVariableRangeAndRefusals) {
  testing::MemEnv env;  // its clock is 2013-12-05 18:24:49 UTC, its calendar UTC
  struct Case {
    const char* value;
    bool ok;
    uint32_t now;
    const char* date;
  } cases[] = {
      {"0", true, 0, "01.Jan.1970"},
      {"0000001386267889", true, kNow, "05.Dec.2013"},
      {"4294967295", true, 0xFFFFFFFFu, "07.Feb.2106"},
      {"4294967296", false, 0, nullptr},
      {"67768036191676799", false, 0, nullptr},  // the largest year that tm_year holds
      {"99999999999999999999999999", false, 0, nullptr},
      {"-1", false, 0, nullptr},
      {" 5", false, 0, nullptr},
      {"5 ", false, 0, nullptr},
      {"1e9", false, 0, nullptr},
      {"0x10", false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    RunTime rt;
    std::string err;
    ASSERT_EQ(RunTimeFromEpochVariable(env, c.value, &rt, &err), c.ok);
    if (c.ok) {
      EXPECT_EQ(rt.now, c.now);
      EXPECT_EQ(rt.date, c.date);
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(err.find("SOURCE_DATE_EPOCH"), std::string::npos) << err;
      EXPECT_NE(err.find("0 to 4294967295"), std::string::npos) << err;
    }
  }
  // Unset and empty: env's clock.
  for (const char* clock : {static_cast<const char*>(nullptr), ""}) {
    RunTime rt;
    std::string err;
    env.now = kNow + 100;
    ASSERT_TRUE(RunTimeFromEpochVariable(env, clock, &rt, &err));
    EXPECT_EQ(rt.now, kNow + 100);
  }
  // A long or unprintable value is quoted short and printable.
  RunTime rt;
  std::string err;
  ASSERT_FALSE(RunTimeFromEpochVariable(env, std::string(500, '7').c_str(), &rt, &err));
  EXPECT_LT(err.size(), 150u) << err;
  ASSERT_FALSE(RunTimeFromEpochVariable(env, "1\x1b[2J", &rt, &err));
  EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

// The date of every time_t the C runtime is given, up to the ends of its
// range, is built without overflow (the sanitizer build checks this).
TEST(RunTime, ExtremeSecondsGiveADate) {
  testing::MemEnv env;
  for (int64_t s : {int64_t{67768036191676799}, int64_t{67768036191676800}, INT64_MAX, int64_t{-1},
                    INT64_MIN}) {
    SCOPED_TRACE(s);
    RunTime rt = MakeRunTime(env, s);
    EXPECT_EQ(rt.now, static_cast<uint32_t>(s));
    EXPECT_GE(rt.date.size(), 11u) << rt.date;
  }
}

}  // namespace
}  // namespace zw
