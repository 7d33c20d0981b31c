/*
 * Checks how the host's window is read from a command line and how that line is built from argv.
 * One table pairs command lines with the window each must give, 0 standing for none; the join is
 * tried with arguments and with the program name alone.
 */
#include "shell/host_window_arg.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(CommandLine, HostWindow) {
  struct Case {
    std::string line;
    uint32_t hwnd;
  } cases[] = {
      {"QUIT_HWND:0001A2B4", 0x0001A2B4},
      {"QUIT_HWND:1a2b", 0x1A2B},
      {"QUIT_HWND:1a2b --quiet", 0x1A2B},
      {"QUIT_HWND:123456789", 0x12345678},  // eight digits at most
      {"QUIT_HWND: ff", 0xFF},
      {"QUIT_HWND:0x1F", 0x1F},
      {"QUIT_HWND:zz", 0},
      {"QUIT_HWND:", 0},
      {"--quiet QUIT_HWND:0001A2B4", 0},  // keyword not at the start
      {"quit_hwnd:1234", 0},
      {"", 0},
      {std::string(300, 'x') + "QUIT_HWND:1", 0},
  };
  // The line is printed on failure, since all the cases share this one assertion.
  for (const Case& c : cases) EXPECT_EQ(ParseHostWindow(c.line), c.hwnd) << c.line;
}

TEST(CommandLine, JoinArguments) {
  char a0[] = "skedwise", a1[] = "QUIT_HWND:00000010", a2[] = "--quiet";
  char* argv[] = {a0, a1, a2};
  EXPECT_EQ(JoinArguments(3, argv), "QUIT_HWND:00000010 --quiet");
  EXPECT_EQ(JoinArguments(1, argv), "");
}

}  // namespace
}  // namespace zw
