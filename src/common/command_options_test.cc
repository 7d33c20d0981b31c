// The option grammar as a program with operands (frqdb's files) reads it.
#include "common/command_options.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(CommandOptions, OperandsGoToTheTakerInOrder) {
  struct Case {
    std::vector<std::string> args;
    std::string taken;  // "o=VALUE" per option, "[OPERAND]" ("[*OPERAND]" after "--"); or the error
  } cases[] = {
      {{"a", "-o", "-", "b"}, "[a] o=- [b]"},  // a value may be "-", and so may an operand
      {{"-", "--out=x"}, "[-] o=x"},
      {{"--", "-o", "--out"}, "[*-o] [*--out]"},  // "--" ends the options: the rest are operands
      {{"a", "--", "--"}, "[a] [*--]"},
      {{"--out"}, "--out needs a value"},
      {{"-x", "a"}, "unknown argument '-x' (try --help)"},
      {{"a", "stop", "b"}, "no 'stop'"},  // the taker refuses
  };
  for (const Case& c : cases) {
    std::string taken;
    const std::vector<CommandLineOption> options = {
        {"out", 'o', "FILE", "where", [&](const std::string& v, std::string*) {
           taken += (taken.empty() ? "o=" : " o=") + v;
           return true;
         }}};
    const auto operand = [&](const Operand& a, std::string* err) {
      if (a.text == "stop") {
        *err = "no 'stop'";
        return false;
      }
      taken += (taken.empty() ? "[" : " [") + std::string(a.afterOptions ? "*" : "") + a.text + "]";
      return true;
    };
    std::string error;
    const bool ok = ParseArguments(options, c.args, operand, &error);
    EXPECT_EQ(ok ? taken : error, c.taken) << c.args[0];
  }
}

}  // namespace
}  // namespace zw
