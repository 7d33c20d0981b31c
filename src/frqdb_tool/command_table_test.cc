// frqdb's command table: its options read in the converters' grammar, and
// every --help text made from its rows.
#include "frqdb_tool/command_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/program.h"
#include "shell/cli.h"
#include "run/run_state.h"
#include "testing/mem_env.h"
#include "sked/skedwise.h"

namespace zw::tool {
namespace {

struct Outcome {
  int status;
  std::string err;
};

// frqdb now ARGS in an installation without databases: a command line that
// parses ends in "no database in DIR".
Outcome FrqdbNow(const Args& args) {
  testing::MemEnv env;
  std::ostringstream out, err;
  ToolIo io{out, err, env};
  Args all = {"now"};
  all.insert(all.end(), args.begin(), args.end());
  const int status = ToolMain(all, io);
  return {status, err.str()};
}

// skedwise ARGS over an empty Env: a command line that parses ends in "the
// installation directory DIR does not exist".
Outcome Skedwise(const Args& args) {
  testing::MemEnv env;
  std::vector<std::string> all = {"skedwise"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  const int status = CliMain(kSkedwise, static_cast<int>(argv.size()), argv.data(), env);
  return {status, ::testing::internal::GetCapturedStderr()};
}

// The same command lines through a converter's option table and frqdb's:
// each either takes the installation folder (a value after '=' or as the
// next argument, under a unique beginning of its name) or is refused as
// getopt_long refuses it. Where the two tables differ, so do the answers.
TEST(CommandTable, OptionsReadAsTheConvertersReadThem) {
  struct Case {
    Args args;
    std::string dir;        // the folder taken; empty: refused
    std::string converter;  // the refusal after "skedwise: "
    std::string frqdb;      // after "frqdb now: "; empty: the converter's
  } cases[] = {
      {{"--install-dir=/i/j"}, "/i/j", "", ""},
      {{"--install-dir", "/i"}, "/i", "", ""},
      {{"--install", "/i"}, "/i", "", ""},
      {{"--install-d=/i=j"}, "/i=j", "", ""},  // the first '=' ends the name
      {{"--install-dir", "--help"}, "--help", "", ""},  // a value may look like an option
      {{"--install-dir"}, "", "--install-dir needs a value", ""},
      {{"--inst"}, "", "--install-dir needs a value", ""},
      {{"--install-dir="}, "", "--install-dir needs a folder, not an empty text", ""},
      {{"--bogus=1"}, "", "unknown argument '--bogus=1' (try --help)", ""},
      {{"-x"}, "", "unknown argument '-x' (try --help)", ""},
      {{"--help=yes"}, "", "--help takes no value ('--help=yes')", ""},
      {{"--re"}, "", "'--re' is ambiguous: it begins --report and --restore-previous",
       "--region needs a value"},
      {{"--l", "x"}, "", "unknown argument '--l' (try --help)",
       "'--l' is ambiguous: it begins --local and --language"},
      {{"--fo=csv", "--form", "json", "--forma"}, "", "unknown argument '--fo=csv' (try --help)",
       "--format needs a value"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    const Outcome converter = Skedwise(c.args);
    const Outcome frqdb = FrqdbNow(c.args);
    EXPECT_EQ(frqdb.status, kExitTrouble);
    if (!c.dir.empty()) {
      EXPECT_EQ(converter.status, kExitRunFailed);
      EXPECT_NE(converter.err.find("installation directory " + c.dir + " does not exist"), std::string::npos)
          << converter.err;
      EXPECT_NE(frqdb.err.find("frqdb now: no database in " + c.dir), std::string::npos) << frqdb.err;
      continue;
    }
    EXPECT_EQ(converter.status, kExitWrongArguments);
    EXPECT_EQ(converter.err, "skedwise: " + c.converter + "\n");
    EXPECT_EQ(frqdb.err, "frqdb now: " + (c.frqdb.empty() ? c.converter : c.frqdb) + "\n");
  }
}

// The option rows of a command as dispatch reads them.
struct Rows {
  explicit Rows(const Command& c) : in{io, c, {}, {}, {}, {}, {}} {}
  testing::MemEnv env;
  std::ostringstream sink;
  ToolIo io{sink, sink, env};
  Invocation in;
  bool help = false;
  std::vector<CommandLineOption> Get() { return OptionRows(&in, &help); }
};

// The first line of an option's help without its indent.
std::string FirstLine(const CommandLineOption& o) {
  const std::string text = FormatOptionHelp({o});
  const size_t start = text.find_first_not_of(' ');
  return text.substr(start, text.find('\n') - start);
}

// The usage is made from the rows: every command with its summary and files,
// every option it takes with its help, in frqdb --help and in frqdb CMD
// --help. A row added without its summary or help fails here.
TEST(CommandTable, UsageNamesEveryCommandAndOption) {
  std::ostringstream usage;
  PrintUsage(usage);
  for (const Command& c : Commands()) {
    SCOPED_TRACE(c.name);
    EXPECT_GE(std::string(c.summary).size(), 20u) << "a command without its summary";
    EXPECT_NE(usage.str().find("\n  " + std::string(c.name) + " "), std::string::npos);
    EXPECT_NE(usage.str().find(std::string(c.summary).substr(0, 20)), std::string::npos);
    EXPECT_NE(usage.str().find("frqdb " + std::string(c.name) + " " + c.files.shown), std::string::npos);
    for (const CommandOption& o : c.options) EXPECT_GE(std::string(o.help).size(), 8u) << o.name << " without help";

    std::ostringstream own;
    PrintCommandUsage(c, own);
    EXPECT_EQ(own.str().rfind("usage: frqdb " + std::string(c.name) + " ", 0), 0u);
    Rows rows(c);
    for (const CommandLineOption& o : rows.Get()) {
      SCOPED_TRACE(o.name);
      EXPECT_GE(std::string(o.help).size(), 8u) << "an option without help";
      const std::string help = std::string(o.help).substr(0, std::string(o.help).find('\n'));
      EXPECT_NE(own.str().find(FirstLine(o)), std::string::npos);
      EXPECT_NE(own.str().find(help), std::string::npos);
      if (std::string(o.name) == "help") continue;  // "frqdb COMMAND --help"
      EXPECT_NE(usage.str().find(FirstLine(o)), std::string::npos);
      EXPECT_NE(usage.str().find(help), std::string::npos);
    }

    // Each command's help through the dispatch, both ways.
    for (const Args& args : {Args{c.name, "--help"}, Args{"help", c.name}}) {
      testing::MemEnv env;
      std::ostringstream out, err;
      ToolIo io{out, err, env};
      EXPECT_EQ(ToolMain(args, io), kExitOk);
      EXPECT_EQ(out.str(), own.str());
      EXPECT_EQ(err.str(), "");
    }
  }
}

}  // namespace
}  // namespace zw::tool
