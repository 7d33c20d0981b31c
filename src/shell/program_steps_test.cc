#include "shell/program_steps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
    for (const CliOption& o : steps.cliOptions) {
      EXPECT_EQ(std::string(o.name).rfind("--", 0), 0u) << o.name;
      EXPECT_EQ(std::string(o.help).find(o.name), 2u) << o.help;
      for (const char* common : {"--help", "--version", "--install-dir", "--url", "--report", "--quiet"})
        EXPECT_STRNE(o.name, common);
    }
  }
}

}  // namespace
}  // namespace zw
