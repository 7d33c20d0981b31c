#include "registry/converters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "run/run_state.h"

namespace zw {

namespace {

// Every converter has a run of its own, a name and a database of its own,
// options of its own that no other option of the command line shadows, and
// web addresses of its own, each with a key of its own and a default.
TEST(Converters, EveryConverterHasItsOwnRunNameAndDatabase) {
  std::set<std::string> names, databases;
  std::set<uint32_t> tags;
  for (const Converter* c : AllConverters()) {
    SCOPED_TRACE(c->traits->name);
    EXPECT_EQ(FindConverter(c->traits->name), c);
    EXPECT_EQ(ProgramOfTag(c->traits->sourceTag), c->traits);
    EXPECT_EQ(&ConverterOf(*c->traits), c);
    EXPECT_TRUE(names.insert(c->traits->name).second) << "two entries share a name";
    EXPECT_TRUE(databases.insert(c->traits->dbFilePattern).second) << "two entries share a database";
    EXPECT_TRUE(tags.insert(c->traits->sourceTag).second) << "two entries share a source tag";
    std::set<std::string> keys{kMakerPageAddress.key};
    for (const WebAddress& a : c->traits->webAddresses) {
      EXPECT_TRUE(keys.insert(a.key).second) << "two addresses share the key " << a.key;
      EXPECT_NE(std::string(a.byDefault).find("://"), std::string::npos) << a.key;
    }
    RunState run(*c);
    ASSERT_NE(run.own, nullptr);
    RunRequest request;
    std::vector<CommandLineOption> own;
    run.own->AddOptions(request, own);
    EXPECT_FALSE(own.empty());
    for (const CommandLineOption& o : own) {
      EXPECT_NE(std::string(o.help), "");
      for (const char* common : {"help", "version", "install-dir", "url", "report", "quiet", "restore-previous",
                                 "threads"})
        EXPECT_STRNE(o.name, common);
    }
  }
  EXPECT_EQ(FindConverter("frqdb"), nullptr);
  EXPECT_EQ(ProgramOfTag(0), nullptr);
}

TEST(Converters, PowerScaleByProgramTag) {
  EXPECT_EQ(PowerCountsPerKw(FindConverter("skedwise")->traits->sourceTag), 10);
  EXPECT_EQ(PowerCountsPerKw(FindConverter("towerwise")->traits->sourceTag), 100);
  EXPECT_EQ(PowerCountsPerKw(0), 0);
}

// A database is its converter's by its file name, in any case, as a whole
// name after a separator or alone.
TEST(Converters, ConverterOfDatabase) {
  const Converter* sked = FindConverter("skedwise");
  const Converter* tower = FindConverter("towerwise");
  const struct {
    const char* path;
    const Converter* converter;
  } cases[] = {
      {"/inst/Data/FrqData0C.bin", sked}, {"C:\\Inst\\Data\\frqdata0c.BIN", sked}, {"FrqData0D.bin", tower},
      {"/inst/Data/xFrqData0C.bin", nullptr}, {"/inst/Data/FrqData0C.bin.old", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(ConverterOfDatabase(c.path), c.converter) << c.path;
}

// The names in the registry's order, as frqdb's texts list them.
TEST(Converters, DatabaseFileNames) {
  EXPECT_EQ(DatabaseFileNames(", ", ", ").rfind("FrqData0C.bin, FrqData0D.bin", 0), 0u);
  const std::string names = DatabaseFileNames(", ", " and ");
  if (AllConverters().size() == 2) {
    EXPECT_EQ(names, "FrqData0C.bin and FrqData0D.bin");
  } else {
    // "FrqData0C.bin, FrqData0D.bin, ... and the last one's".
    EXPECT_EQ(names.rfind("FrqData0C.bin, FrqData0D.bin", 0), 0u) << names;
    const std::string pattern = AllConverters().back()->traits->dbFilePattern;  // "\\Data\\FrqData0E.bin"
    const std::string last = " and " + pattern.substr(pattern.rfind('\\') + 1);
    EXPECT_TRUE(names.ends_with(last)) << names;
    EXPECT_EQ(names.find(" and "), names.size() - last.size()) << names;
  }
}

}  // namespace
}  // namespace zw
