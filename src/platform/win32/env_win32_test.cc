// The Win32 Env on a real disk whose move over the target, flush or close
// fails.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/failing_call_check.h"
#include "platform/win32/system_error.h"
#include "platform/win32/win32_calls.h"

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

// The write fails with the system's reason, the old database stays as it
// was and no temporary file is left, whether the file was written ahead or
// at the end.
TEST(Win32Platform, ReplacementFailsWhenTheSystemCallFails) {
  for (const FailingCall& call : kFailingCalls) {
    SCOPED_TRACE(call.name);
    platform::Win32Calls calls = platform::RealWin32Calls();
    call.breakIt(calls);
    testing::CheckFailingReplacement([&] { return platform::MakeWin32Env(calls); },
                                     [] { return platform::MakeWin32Env(platform::RealWin32Calls()); },
                                     call.error);
  }
}

}  // namespace
}  // namespace zw
