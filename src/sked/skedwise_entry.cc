// The program entries. Each sets every field of ProgramTraits, so that a new
// program says all that it is rather than taking another's texts.
#include "app/program.h"
#include "frqdb/db_writer.h"
#include "frqdb/frq_table.h"

namespace zw {

namespace {

constexpr const char* kSkedwiseWorkFiles[] = {"\\InputList\\YSKElist.txt", "\\InputList\\YSKEMissingLocations.txt",
                                              "\\InputList\\YSKElist.ini"};

std::string SkedwiseHeaderTitle(const WebAddresses&) { return "FrqData0C YSKE Source List"; }

std::string SkedwiseHeaderNote(const WebAddresses& web, const std::string& date) {
  return "FrqData0C " + date + " YSKE Source List = " + WithoutScheme(web.newsPageUrl);
}

std::string TowerwiseHeaderTitle(const WebAddresses& web) {
  return "FrqData0D the MWList (" + HostName(web.mwListSite) + ")";
}

std::string TowerwiseHeaderNote(const WebAddresses& web, const std::string& date) {
  return "FrqData0D " + date + " MW List Source = " + web.mwListSite;
}

}  // namespace

const ProgramTraits kSkedwiseTraits = {
    .program = Program::kSkedwise,
    .name = "skedwise",
    .displayName = "Skedwise",
    .iniFileName = "\\Skedwise.ini",
    .urlKeyRead = "YSKElist",
    .urlKeyWritten = "YSKElist",
    .defaultListUrl = &WebAddresses::scheduleListUrl,
    .dbFilePattern = "\\Data\\FrqData0C.bin",
    .replacedWorkFiles = kSkedwiseWorkFiles,
    .downloadedList = "\\InputList\\YSKElist.txt",
    .sourceTag = 0x59534B45u,  // "EKSY" on disk
    .databaseNumber = 12,
    .powerCountsPerKw = 10,
    .defaultPresetWord315 = 0x00000032u,
    .defaultPresetWord319 = 0x04FB04FBu,
    .defaultModeHigh = 0x3167,
    .headerTitle = SkedwiseHeaderTitle,
    .headerNote = SkedwiseHeaderNote,
    .compareRecords = CompareRecordsSkedwise,
    .isRepeat = nullptr,
    .tableFill = TableFill::kWriteAhead,
    .offersPoolFilter = false,
    .cliDescription =
        "Downloads the shortwave schedule list and converts it into the host's\n"
        "database Data/FrqData0C.bin under the installation directory.\n",
    .captionNamesListSite = false,
    .listSitePage = &WebAddresses::newsPageUrl,
};

const ProgramTraits kTowerwiseTraits = {
    .program = Program::kTowerwise,
    .name = "towerwise",
    .displayName = "Towerwise",
    .iniFileName = "\\Towerwise.ini",
    .urlKeyRead = "MWlist",
    .urlKeyWritten = "MWList",
    .defaultListUrl = &WebAddresses::mwListUrl,
    .dbFilePattern = "\\Data\\FrqData0D.bin",
    .replacedWorkFiles = {},
    .downloadedList = nullptr,
    .sourceTag = 0x4C4F5245u,  // "EROL" on disk
    .databaseNumber = 13,
    .powerCountsPerKw = 100,
    .defaultPresetWord315 = 0x80000032u,
    .defaultPresetWord319 = 0x03E803E8u,
    .defaultModeHigh = 0x4337,
    .headerTitle = TowerwiseHeaderTitle,
    .headerNote = TowerwiseHeaderNote,
    .compareRecords = CompareRecordsTowerwise,
    .isRepeat = SameTransmission,
    .tableFill = TableFill::kBackground,
    .offersPoolFilter = true,
    .cliDescription =
        "Converts the medium-wave list Data/Skedwise/InputList/MWList.txt into the\n"
        "host's database Data/FrqData0D.bin under the installation directory.\n",
    .captionNamesListSite = true,
    .listSitePage = &WebAddresses::mwListSite,
};

std::span<const ProgramTraits* const> AllPrograms() {
  static const ProgramTraits* const kAll[] = {&kSkedwiseTraits, &kTowerwiseTraits};
  return kAll;
}

std::string DefaultListUrl(const ProgramTraits& t, const WebAddresses& web) { return web.*t.defaultListUrl; }

std::string HeaderTitle(const ProgramTraits& t, const WebAddresses& web) { return t.headerTitle(web); }

std::string HeaderNote(const ProgramTraits& t, const WebAddresses& web, const std::string& date) {
  return t.headerNote(web, date);
}

}  // namespace zw
