/*
 * Checks the command line functions against tables of inputs, each beside the exact number, text
 * or values expected. The host window is tested for the number read and, apart from that, for the
 * complaint about its form, because a malformed one can still yield a number. The option tests
 * share the table built by Options, whose callbacks write into a Taken, so parsing is judged by
 * what reaches that struct. Help and synopsis are formatted from the same table.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zw {
namespace {

// Reading stops at the first character that is no hex digit, so an option may follow the number;
// no digits at all give 0, the same as no host window.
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
  for (const Case& c : cases) EXPECT_EQ(ParseHostWindow(c.line), c.hwnd) << c.line;
}

// A malformed host window is worth a warning; what the rule reads from it
// stays as ParseHostWindow reads it.
TEST(CommandLine, HostWindowProblem) {
  // The middle of the non-empty messages. The argument quoted before it ends at the first blank,
  // so "QUIT_HWND: --quiet" is reported as 'QUIT_HWND:' alone. The ending follows the number read:
  // "12zz" still gives 00000012, "XYZ" gives no host.
  const std::string form = " is not QUIT_HWND: and one to eight hexadecimal digits";
  struct Case {
    std::string line;
    std::string problem;
  } cases[] = {
      {"QUIT_HWND:0001A2B4", ""},
      {"QUIT_HWND:1a2b --quiet", ""},
      {"QUIT_HWND:0x1F", ""},
      {"--quiet QUIT_HWND:1", ""},  // not at the start: ParseOptions says so
      {"", ""},
      {"QUIT_HWND:XYZ", "'QUIT_HWND:XYZ'" + form + "; no host will be told"},
      {"QUIT_HWND: --quiet", "'QUIT_HWND:'" + form + "; no host will be told"},
      {"QUIT_HWND:", "'QUIT_HWND:'" + form + "; no host will be told"},
      {"QUIT_HWND:12zz --quiet", "'QUIT_HWND:12zz'" + form + "; the host window is taken as 00000012"},
      {"QUIT_HWND:123456789", "'QUIT_HWND:123456789'" + form + "; the host window is taken as 12345678"},
  };
  for (const Case& c : cases) EXPECT_EQ(HostWindowProblem(c.line), c.problem) << c.line;
}

// The options of a small program, with what each one took.
struct Taken {
  std::string dir, url;
  bool quiet = false, help = false;
};

// The callbacks hold references into t, so t must outlive the returned table. The help test picks
// rows by index, so their order matters too.
std::vector<CommandLineOption> Options(Taken& t) {
  // target is itself a reference, so capturing it by reference binds the callback to the field of
  // t and stays valid after keep returns.
  auto keep = [](std::string& target) {
    return [&target](const std::string& v, std::string*) {
      target = v;
      return true;
    };
  };
  auto on = [](bool& target) {
    return [&target](const std::string&, std::string*) {
      target = true;
      return true;
    };
  };
  // The two names that begin with "no-" make "--no" ambiguous, while "--inst" and "--qu" fit one
  // name each.
  return {
      {"install-dir", 0, "DIR", "the folder", keep(t.dir)},
      {"url", 0, "URL", "the address", keep(t.url)},
      {"no-download", 0, nullptr, "no download", [](const std::string&, std::string*) { return true; }},
      {"no-pool-filter", 0, nullptr, "no filter", [](const std::string&, std::string*) { return true; }},
      {"report", 0, "FILE", "the report\nin two lines",
       [](const std::string& v, std::string* err) {
         // An option that checks its value: the text put in *err must come back unchanged as the
         // error of ParseOptions.
         if (v != "bad") return true;
         *err = "--report: 'bad' is no file name";
         return false;
       }},
      {"quiet", 'q', nullptr, "quiet", on(t.quiet)},
      {"help", 'h', nullptr, "help", on(t.help)},
  };
}

TEST(CommandLine, ParseOptionsAsGetoptLongDoes) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: parsed
    std::string dir, url;
    bool quiet;
    std::vector<std::string> warnings;
  } cases[] = {
      {{"--install-dir", "/a b"}, "", "/a b", "", false, {}},
      {{"--install-dir=/a=b"}, "", "/a=b", "", false, {}},  // the first '=' ends the name
      {{"--install-dir="}, "", "", "", false, {}},
      {{"--url=http://x/y", "-q"}, "", "", "http://x/y", true, {}},
      {{"--inst", "/d", "--qu"}, "", "/d", "", true, {}},  // a beginning of one name only
      {{"--install-dir", "--quiet"}, "", "--quiet", "", false, {}},  // a value may look like an option
      {{"--url", "QUIT_HWND:1"}, "", "", "QUIT_HWND:1", false, {}},  // ... or like the host window
      {{"QUIT_HWND:1", "-q"}, "", "", "", true, {}},
      {{"-q", "QUIT_HWND:1"}, "", "", "", true,
       {"'QUIT_HWND:1' is not the first argument and names no host (the host window is read from the "
        "first argument only)"}},
      {{"--", "-q"}, "unexpected argument '-q' (try --help)", "", "", false, {}},
      {{"--bogus"}, "unknown argument '--bogus' (try --help)", "", "", false, {}},
      {{"--bogus=1"}, "unknown argument '--bogus=1' (try --help)", "", "", false, {}},
      {{"-x"}, "unknown argument '-x' (try --help)", "", "", false, {}},
      {{"-qh"}, "unknown argument '-qh' (try --help)", "", "", false, {}},
      {{"-"}, "unknown argument '-' (try --help)", "", "", false, {}},
      {{"--=x"}, "unknown argument '--=x' (try --help)", "", "", false, {}},
      {{"plain"}, "unknown argument 'plain' (try --help)", "", "", false, {}},
      {{"--no"}, "'--no' is ambiguous: it begins --no-download and --no-pool-filter", "", "", false, {}},
      {{"--install-dir"}, "--install-dir needs a value", "", "", false, {}},
      {{"--inst"}, "--install-dir needs a value", "", "", false, {}},
      {{"--quiet=yes"}, "--quiet takes no value ('--quiet=yes')", "", "", false, {}},
      {{"--report=bad"}, "--report: 'bad' is no file name", "", "", false, {}},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    std::vector<std::string> args = {"prog"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The pointers are taken only once args is complete: adding a string later could move the
    // others and leave argv dangling.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Taken t;
    std::vector<std::string> warnings;
    std::string error;
    EXPECT_EQ(ParseOptions(Options(t), static_cast<int>(argv.size()), argv.data(), &warnings, &error),
              c.error.empty());
    EXPECT_EQ(error, c.error);
    // For a refused command line only the result and the error text are compared, not the values
    // or warnings.
    if (!c.error.empty()) continue;
    EXPECT_EQ(t.dir, c.dir);
    EXPECT_EQ(t.url, c.url);
    EXPECT_EQ(t.quiet, c.quiet);
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST(CommandLine, HelpAndSynopsisComeFromTheTable) {
  Taken t;
  const std::vector<CommandLineOption> options = Options(t);
  EXPECT_EQ(FormatOptionHelp({options[0], options[4], options[5]}),
            "  --install-dir DIR     the folder\n"
            "  --report FILE         the report\n"
            "                        in two lines\n"
            "  -q, --quiet           quiet\n");
  // The text starts at column 10: " [--install-dir DIR]" brings it to 30, and " [--url URL]" would
  // make 42, past 40, so it wraps. The second line holds 29, and " [--no-pool-filter]" would make
  // 48.
  EXPECT_EQ(FormatOptionSynopsis(options, 10, 40, "  "),
            " [--install-dir DIR]\n"
            "  [--url URL] [--no-download]\n"
            "  [--no-pool-filter] [--report FILE]\n"
            "  [-q|--quiet] [-h|--help]");
}

// Dropping the program name puts a host window given as the first argument at the very start of
// the line, where ParseHostWindow looks for it.
TEST(CommandLine, JoinArguments) {
  char a0[] = "skedwise", a1[] = "QUIT_HWND:00000010", a2[] = "--quiet";
  char* argv[] = {a0, a1, a2};
  EXPECT_EQ(JoinArguments(3, argv), "QUIT_HWND:00000010 --quiet");
  EXPECT_EQ(JoinArguments(1, argv), "");
}

}  // namespace
}  // namespace zw
