// Skedwise's entry. It sets every field of ProgramTraits, so that it says
// all that the program is rather than taking another's texts.
#include "app/program.h"
#include "frqdb/record_orderings.h"
#include "sked/list_facts.h"
#include "sked/schedule_parser.h"
#include "sked/skedwise.h"

namespace zw {

namespace {

// The same three files that SkedwiseRun::AddToSwitch hands to the switch beside the database: the
// list, the report and the list's facts. Keep the two in step.
constexpr const char* kSkedwiseWorkFiles[] = {kScheduleListFile, kMissingLocationsFile, kListFactsFile};

constexpr WebAddress kSkedwiseAddresses[] = {kScheduleListAddress, kNewsPageAddress};

// The traits hold functions rather than fixed strings, so the address is looked up in web at each
// call.
std::string ScheduleListUrl(const WebAddresses& web) { return web.Of(kScheduleListAddress); }
std::string NewsPageUrl(const WebAddresses& web) { return web.Of(kNewsPageAddress); }

std::string SkedwiseHeaderTitle(const WebAddresses&) { return "FrqData0C YSKE Source List"; }

// The page's address goes in without its scheme, after the date that the caller passes in.
std::string SkedwiseHeaderNote(const WebAddresses& web, const std::string& date) {
  return "FrqData0C " + date + " YSKE Source List = " + WithoutScheme(web.Of(kNewsPageAddress));
}

}  // namespace

// Designated initializers must follow the order in which ProgramTraits declares its fields, so a
// new entry goes at its declared place. The write-ahead fill goes with Convert, which passes the
// database writer to the parser as ctx.writeAhead.
const ProgramTraits kSkedwiseTraits = {
    .name = "skedwise",
    .displayName = "Skedwise",
    .iniFileName = "\\Skedwise.ini",
    .urlKeyRead = "YSKElist",
    .urlKeyWritten = "YSKElist",
    .webAddresses = kSkedwiseAddresses,
    .defaultListUrl = ScheduleListUrl,
    .dbFilePattern = "\\Data\\FrqData0C.bin",
    .replacedWorkFiles = kSkedwiseWorkFiles,
    .downloadedList = kScheduleListFile,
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
    .identifierIsShortCode = true,
    .cliDescription =
        "Downloads the shortwave schedule list and converts it into the host's\n"
        "database Data/FrqData0C.bin under the installation directory.\n",
    .captionNamesListSite = false,
    .listSitePage = NewsPageUrl,
};

namespace {
// Has to return a SkedwiseRun, since SkedwiseRunOf casts the run's own object to that type without
// a check. A new object starts with the option defaults of the class.
std::unique_ptr<ConverterRun> StartSkedwiseRun() { return std::make_unique<SkedwiseRun>(); }
}  // namespace

const Converter kSkedwise = {
    .traits = &kSkedwiseTraits, .startRun = StartSkedwiseRun, .databaseNote = ScheduleDatabaseNote};

}  // namespace zw
