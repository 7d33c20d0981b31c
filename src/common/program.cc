/*
 * Holds the constant traits of the two programs and builds the default list address and header
 * texts from them and the configured web addresses. The choice rests on the program field alone,
 * and a value other than kSkedwise takes the medium-wave branch. The URL helpers only cut text, so
 * a string without a scheme passes through WithoutScheme whole.
 */
#include "common/program.h"

namespace zw {

const ProgramTraits kSkedwiseTraits = {
    .program = Program::kSkedwise,
    .name = "skedwise",
    .displayName = "Skedwise",
    .iniFileName = "\\Skedwise.ini",
    .urlKeyRead = "YSKElist",
    .urlKeyWritten = "YSKElist",
    .dbFilePattern = "\\Data\\FrqData0C.bin",
    .sourceTag = 0x59534B45u,  // "EKSY" on disk
    .databaseNumber = 12,
    .presetBlock315 = 0x00000032u,
    .presetBlock319 = 0x04FB04FBu,
    .defaultModeHigh = 0x3167,
};

// The keys read and written differ only in case, which Settings ignores, so a written value is
// found again.
const ProgramTraits kTowerwiseTraits = {
    .program = Program::kTowerwise,
    .name = "towerwise",
    .displayName = "Towerwise",
    .iniFileName = "\\Towerwise.ini",
    .urlKeyRead = "MWlist",
    .urlKeyWritten = "MWList",
    .dbFilePattern = "\\Data\\FrqData0D.bin",
    .sourceTag = 0x4C4F5245u,  // "EROL" on disk
    .databaseNumber = 13,
    .presetBlock315 = 0x80000032u,
    .presetBlock319 = 0x03E803E8u,
    .defaultModeHigh = 0x4337,
};

std::string WithoutScheme(const std::string& url) {
  size_t p = url.find("://");
  return p == std::string::npos ? url : url.substr(p + 3);
}

std::string HostName(const std::string& url) {
  std::string rest = WithoutScheme(url);
  size_t slash = rest.find_first_of("/?#");
  return slash == std::string::npos ? rest : rest.substr(0, slash);
}

std::string DefaultListUrl(const ProgramTraits& t, const WebAddresses& web) {
  return t.program == Program::kSkedwise ? web.scheduleListUrl : web.mwListUrl;
}

std::string HeaderTitle(const ProgramTraits& t, const WebAddresses& web) {
  if (t.program == Program::kSkedwise) return "FrqData0C YSKE Source List";
  return "FrqData0D the MWList (" + HostName(web.mwListSite) + ")";
}

std::string HeaderNote(const ProgramTraits& t, const WebAddresses& web, const std::string& date) {
  if (t.program == Program::kSkedwise)
    return "FrqData0C " + date + " YSKE Source List = " + WithoutScheme(web.newsPageUrl);
  // Unlike the title, this keeps the site's scheme and path.
  return "FrqData0D " + date + " MW List Source = " + web.mwListSite;
}

}  // namespace zw
