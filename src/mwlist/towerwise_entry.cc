// Towerwise's entry. It sets every field of ProgramTraits, so that it says
// all that the program is rather than taking another's texts.
#include "app/program.h"
#include "frqdb/db_writer.h"
#include "frqdb/record_orderings.h"
#include "mwlist/towerwise.h"

namespace zw {

namespace {

constexpr WebAddress kTowerwiseAddresses[] = {kMwListSiteAddress, kMwListAddress};

// The address is asked of the WebAddresses handed in, not read from the constant, so it is settled
// only when the function is called.
std::string MwListUrl(const WebAddresses& web) { return web.Of(kMwListAddress); }
std::string MwListSite(const WebAddresses& web) { return web.Of(kMwListSiteAddress); }

// The title carries only the host name of the site, while the note below carries the site's whole
// address.
std::string TowerwiseHeaderTitle(const WebAddresses& web) {
  return "FrqData0D the MWList (" + HostName(MwListSite(web)) + ")";
}

std::string TowerwiseHeaderNote(const WebAddresses& web, const std::string& date) {
  return "FrqData0D " + date + " MW List Source = " + MwListSite(web);
}

// Must make a TowerwiseRun: TowerwiseRunOf casts the run's own object to that type with
// static_cast, which checks nothing.
std::unique_ptr<ConverterRun> StartTowerwiseRun() { return std::make_unique<TowerwiseRun>(); }

}  // namespace

// The initializers must keep the order in which ProgramTraits declares its fields. Settings keys
// compare without regard to case, so a value written as MWList is read back as MWlist. Number 13
// is hexadecimal 0D, as in FrqData0D.bin. No downloaded list is named, because Convert expects the
// list in the input folder already.
const ProgramTraits kTowerwiseTraits = {
    .name = "towerwise",
    .displayName = "Towerwise",
    .iniFileName = "\\Towerwise.ini",
    .urlKeyRead = "MWlist",
    .urlKeyWritten = "MWList",
    .webAddresses = kTowerwiseAddresses,
    .defaultListUrl = MwListUrl,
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
    .identifierIsShortCode = false,
    .cliDescription =
        "Converts the medium-wave list Data/Skedwise/InputList/MWList.txt into the\n"
        "host's database Data/FrqData0D.bin under the installation directory.\n",
    .captionNamesListSite = true,
    .listSitePage = MwListSite,
};

const Converter kTowerwise = {.traits = &kTowerwiseTraits, .startRun = StartTowerwiseRun, .databaseNote = nullptr};

}  // namespace zw
