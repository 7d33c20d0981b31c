/*
 * The tests write settings files into a temporary folder and look up the install directory with
 * the user's file named ahead of the machine's, which pins down the search order, the trimming and
 * the length limit.
 */
#include "platform/install_dir.h"

#include <gtest/gtest.h>

#include "platform/default_env.h"
#include "testing/test_util.h"

namespace zw {
namespace {

using testing::TempDir;
using testing::WriteFile;

TEST(InstallDir, UserFileThenMachineFileThenFallback) {
  TempDir dir;
  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  std::string user = dir.Sub("user.ini"), machine = dir.Sub("machine.ini");
  // Neither file exists yet: a missing file is passed over and is not an error.
  EXPECT_EQ(InstallDirFromFiles(*env, {user, machine}, "/cwd"), "/cwd");

  WriteFile(machine, "[Paths]\nAccessDir=/opt/orbitune\n");
  EXPECT_EQ(InstallDirFromFiles(*env, {user, machine}, "/cwd"), "/opt/orbitune");

  WriteFile(user, "# mine\r\n accessdir = /home/me/Orbitune/ \t\r\n");
  // Blanks around the value go; the path is used as it stands, a trailing
  // separator included.
  EXPECT_EQ(InstallDirFromFiles(*env, {user, machine}, "/cwd"), "/home/me/Orbitune/");
}

TEST(InstallDir, ValueMustFitAndNotBeEmpty) {
  TempDir dir;
  std::unique_ptr<Env> env = platform::MakeDefaultEnv();
  std::string user = dir.Sub("user.ini"), machine = dir.Sub("machine.ini");
  // Both lines are refused, the first for being one character too long and the second for being
  // empty, so machine.ini decides; 255 characters are accepted below.
  WriteFile(user, "AccessDir=" + std::string(256, 'x') + "\nAccessDir=\n");
  WriteFile(machine, "AccessDir=/m\n");
  EXPECT_EQ(InstallDirFromFiles(*env, {user, machine}, "/cwd"), "/m");
  WriteFile(user, "AccessDir=" + std::string(255, 'y') + "\n");
  EXPECT_EQ(InstallDirFromFiles(*env, {user, machine}, "/cwd"), std::string(255, 'y'));
}

}  // namespace
}  // namespace zw
