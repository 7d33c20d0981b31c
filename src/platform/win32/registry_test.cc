/*
 * Checks the install directory search and the registry reader against the real registry of the
 * machine. The fixture removes both AccessDir values before and after each test, so the tests
 * start from a state without them and leave none behind. Writing the machine-wide value needs
 * rights to HKEY_LOCAL_MACHINE.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/default_env.h"
#include "platform/win32/registry.h"

namespace zw {
namespace {

const char kUserKey[] = "Software\\Zandor\\Orbitune 1.0";
const char kMachineKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zandor Orbitune 1.0";

void SetValue(HKEY hive, const char* key, const char* value) {
  HKEY k;
  // A failed ASSERT returns from this helper only; the calling test goes on and fails at its own
  // expectations.
  ASSERT_EQ(RegCreateKeyExA(hive, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(k, "AccessDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                           static_cast<DWORD>(strlen(value) + 1)),
            ERROR_SUCCESS);
  RegCloseKey(k);
}

void DeleteValue(HKEY hive, const char* key) {
  HKEY k;
  // A missing key is no error here, since the cleanup also runs when nothing was set.
  if (RegOpenKeyExA(hive, key, 0, KEY_WRITE, &k) == ERROR_SUCCESS) {
    RegDeleteValueA(k, "AccessDir");
    RegCloseKey(k);
  }
}

// Works out the expected fallback by the same rule as the platform code, including "." for a path
// of 256 bytes or more.
std::string CurrentDirectory() {
  char buf[256];
  DWORD n = GetCurrentDirectoryA(sizeof(buf), buf);
  return n == 0 || n >= sizeof(buf) ? "." : buf;
}

class RegistryTest : public ::testing::Test {
 protected:
  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  // Clears values that an interrupted run or an installed program may have left.
  void SetUp() override { TearDown(); }
  void TearDown() override {
    DeleteValue(HKEY_CURRENT_USER, kUserKey);
    DeleteValue(HKEY_LOCAL_MACHINE, kMachineKey);
  }
};

TEST_F(RegistryTest, InstallDirOrder) {
  EXPECT_EQ(env->FindInstallDir(), CurrentDirectory());

  SetValue(HKEY_LOCAL_MACHINE, kMachineKey, "C:\\Machine\\Orbitune");
  EXPECT_EQ(env->FindInstallDir(), "C:\\Machine\\Orbitune");

  SetValue(HKEY_CURRENT_USER, kUserKey, "D:\\User\\Orbitune\\");
  EXPECT_EQ(env->FindInstallDir(), "D:\\User\\Orbitune\\");  // user wins, used as it is
}

TEST_F(RegistryTest, ReadRegistryTextDefaultsAndLimits) {
  std::string v;
  EXPECT_NE(platform::ReadRegistryText(HKEY_CURRENT_USER, kUserKey, "AccessDir", "dflt", &v), 0);
  EXPECT_EQ(v, "dflt");
  // With its terminator the value takes 301 bytes, over the reader's limit of 255, so the query
  // fails instead of giving a shortened text.
  std::string tooLong(300, 'x');
  SetValue(HKEY_CURRENT_USER, kUserKey, tooLong.c_str());
  EXPECT_NE(platform::ReadRegistryText(HKEY_CURRENT_USER, kUserKey, "AccessDir", nullptr, &v), 0);
  EXPECT_EQ(v, "");
  // The oversized user value is passed over, and with no machine value the search ends at the
  // current directory.
  EXPECT_EQ(env->FindInstallDir(), CurrentDirectory());
}

}  // namespace
}  // namespace zw
