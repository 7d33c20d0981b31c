#include "app/program.h"

namespace zw {

std::string WithoutScheme(const std::string& url) {
  size_t p = url.find("://");
  return p == std::string::npos ? url : url.substr(p + 3);
}

std::string HostName(const std::string& url) {
  std::string rest = WithoutScheme(url);
  size_t slash = rest.find_first_of("/?#");
  return slash == std::string::npos ? rest : rest.substr(0, slash);
}

std::string DefaultListUrl(const ProgramTraits& t, const WebAddresses& web) { return t.defaultListUrl(web); }

std::string HeaderTitle(const ProgramTraits& t, const WebAddresses& web) { return t.headerTitle(web); }

std::string HeaderNote(const ProgramTraits& t, const WebAddresses& web, const std::string& date) {
  return t.headerNote(web, date);
}

}  // namespace zw
