#include "shell/program_steps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zw {

namespace {

// Every program entry has its own row of steps, a converter, and options of
// its own that no other option of the command line shadows.
TEST(ProgramSteps, EveryProgramHasItsOwnRow) {
  std::set<std::string> names;
  for (const ProgramTraits* t : AllPrograms()) {
    SCOPED_TRACE(t->name);
    const ProgramSteps& steps = StepsFor(*t);
    EXPECT_EQ(steps.program, t);
    EXPECT_NE(steps.convert, nullptr);
    EXPECT_TRUE(names.insert(t->name).second) << "two entries share a name";
    RunRequest request;
    CliChoices choices{request};
    std::vector<CommandLineOption> own;
    steps.addCliOptions(choices, own);
    EXPECT_FALSE(own.empty());
    for (const CommandLineOption& o : own) {
      EXPECT_NE(std::string(o.help), "");
      for (const char* common : {"help", "version", "install-dir", "url", "report", "quiet", "restore-previous"})
        EXPECT_STRNE(o.name, common);
    }
  }
}

}  // namespace
}  // namespace zw
