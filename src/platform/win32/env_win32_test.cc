// The Win32 Env on a real disk whose move over the target, flush or close
// fails.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frqdb/db_writer.h"
#include "platform/win32/system_error.h"
#include "platform/win32/win32_calls.h"
#include "testing/test_util.h"

namespace zw {
namespace {

BOOL WINAPI FailingMove(LPCSTR, LPCSTR, DWORD) {
  SetLastError(ERROR_NOT_SAME_DEVICE);
  return FALSE;
}
BOOL WINAPI FailingFlush(HANDLE) {
  SetLastError(ERROR_WRITE_FAULT);
  return FALSE;
}
// The handle is closed all the same.
BOOL WINAPI FailingClose(HANDLE h) {
  platform::RealWin32Calls().closeHandle(h);
  SetLastError(ERROR_WRITE_FAULT);
  return FALSE;
}

struct FailingCall {
  const char* name;
  void (*breakIt)(platform::Win32Calls&);
  std::string (*error)(const std::string& target);
};

const FailingCall kFailingCalls[] = {
    {"MoveFileEx", [](platform::Win32Calls& c) { c.moveFileEx = FailingMove; },
     [](const std::string& t) { return "cannot replace " + t + ": " + platform::SystemErrorText(ERROR_NOT_SAME_DEVICE); }},
    {"FlushFileBuffers", [](platform::Win32Calls& c) { c.flushFileBuffers = FailingFlush; },
     [](const std::string& t) { return "cannot write " + t + ": " + platform::SystemErrorText(ERROR_WRITE_FAULT); }},
    {"CloseHandle", [](platform::Win32Calls& c) { c.closeHandle = FailingClose; },
     [](const std::string& t) { return "cannot write " + t + ": " + platform::SystemErrorText(ERROR_WRITE_FAULT); }},
};

// A table of records, small or large enough to be written ahead while it is
// still being filled.
FrqTable Records(int n) {
  FrqTable table;
  for (int i = 0; i < n; ++i) {
    FrqRecord r = DefaultRecord(kSkedwiseTraits);
    r.frequencyHz.set(2000000u + 1000u * static_cast<uint32_t>(i));
    r.setAllDays();
    table.Append(r);
  }
  return table;
}

WriteOutcome WriteOnce(Env& env, const std::string& installDir, int records, bool ahead) {
  FrqTable table = Records(records);
  const RunTime rt{0x52A0C4F1, "05.Dec.2013"};
  DatabaseWriter writer(kSkedwiseTraits, WebAddresses{}, rt, installDir, env);
  if (ahead) writer.WriteAhead(table, UINT32_MAX);
  return writer.Finish(table);
}

// The write fails with the system's reason, the old database stays as it
// was and no temporary file is left, whether the file was written ahead or
// at the end.
TEST(Win32Platform, ReplacementFailsWhenTheSystemCallFails) {
  for (const FailingCall& call : kFailingCalls) {
    for (bool ahead : {false, true}) {
      SCOPED_TRACE(std::string(call.name) + (ahead ? ", written ahead" : ", written at the end"));
      testing::TempDir dir;
      const std::string target = dir.Sub("Data/FrqData0C.bin");
      testing::WriteFile(target, "the previous database");
      platform::Win32Calls calls = platform::RealWin32Calls();
      call.breakIt(calls);
      std::unique_ptr<Env> env = platform::MakeWin32Env(calls);
      const int records = ahead ? 9000 : 3;

      WriteOutcome w = WriteOnce(*env, dir.path(), records, ahead);
      EXPECT_FALSE(w.ok);
      EXPECT_EQ(w.error, call.error(target));
      EXPECT_TRUE(testing::ReadFile(target) == "the previous database") << "the old database changed";
      std::vector<std::string> left;
      for (const auto& e : std::filesystem::directory_iterator(dir.Sub("Data")))
        left.push_back(e.path().filename().string());
      EXPECT_EQ(left, std::vector<std::string>{"FrqData0C.bin"});

      // The same write with the real calls replaces the file.
      std::unique_ptr<Env> real = platform::MakeWin32Env(platform::RealWin32Calls());
      w = WriteOnce(*real, dir.path(), records, ahead);
      ASSERT_TRUE(w.ok) << w.error;
      EXPECT_EQ(w.written, records);
      EXPECT_EQ(testing::ReadFile(target).size(), (records + 1) * FrqRecord::kSize);
    }
  }
}

}  // namespace
}  // namespace zw
