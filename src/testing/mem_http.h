// An HTTP client that answers from a table in memory: address -> status and
// body. Anything not in the table is a 404.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "os/http_transport.h"

namespace zw::testing {

struct HttpAnswer {
  uint32_t status = 200;
  std::string body;
};

/// The pages a MemHttpClient serves, by the whole address ("http://h/p?q").
using HttpPages = std::map<std::string, HttpAnswer>;

/// A client over pages (which must outlive it). sessionOpen false: the
/// session could not be created.
std::unique_ptr<HttpTransport> MakeMemHttpClient(const HttpPages& pages, bool sessionOpen = true);

}  // namespace zw::testing
