/*
 * Looks up a run's web addresses by key, falling back on the default, cuts host names out of URLs,
 * and passes requests for the list address, title and note on to the functions in a program's
 * traits.
 */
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

std::string WebAddresses::Of(const WebAddress& address) const {
  for (const auto& [key, url] : set_)
    if (key == address.key) return url;
  return address.byDefault;
}

void WebAddresses::Set(const char* key, std::string url) {
  // Replacing in place keeps one entry for each key; Of returns the first match, so a second entry
  // would never be seen.
  for (auto& [k, u] : set_)
    if (k == key) {
      u = std::move(url);
      return;
    }
  set_.emplace_back(key, std::move(url));
}

std::string DefaultListUrl(const ProgramTraits& t, const WebAddresses& web) { return t.defaultListUrl(web); }

std::string HeaderTitle(const ProgramTraits& t, const WebAddresses& web) { return t.headerTitle(web); }

std::string HeaderNote(const ProgramTraits& t, const WebAddresses& web, const std::string& date) {
  return t.headerNote(web, date);
}

}  // namespace zw
