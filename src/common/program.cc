#include "common/program.h"

namespace zw {

const ProgramTraits kSkedwiseTraits = {
    Program::kSkedwise, "skedwise", "Skedwise", "\\Skedwise.ini", "YSKElist", "YSKElist",
    "\\Data\\FrqData0C.bin", 0x59534B45u, 12, 0x00000032u, 0x04FB04FBu, 0x3167,
};

const ProgramTraits kTowerwiseTraits = {
    Program::kTowerwise, "towerwise", "Towerwise", "\\Towerwise.ini", "MWlist", "MWList",
    "\\Data\\FrqData0D.bin", 0x4C4F5245u, 13, 0x80000032u, 0x03E803E8u, 0x4337,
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
  return "FrqData0D " + date + " MW List Source = " + web.mwListSite;
}

}  // namespace zw
