// The list download over the real HTTP client: any bytes as the server's
// answer (status line, header lines, body), through the client's status and
// header handling into the downloader's result codes, progress and list file.
#include <cstdio>
#include <string>

#include "app/run_view.h"
#include "download/list_downloader.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/loopback_server.h"
#include "os/env.h"
#include "platform/posix/curl_transport.h"

namespace {

class CheckedView : public zw::RunView {
 public:
  void SetStatusLine(std::string_view) override {}
  void ShowStatusText(std::string_view text) override { ZW_FUZZ_CHECK(text.size() <= zw::kStatusTextMax); }
  void SetProgress(int position) override { ZW_FUZZ_CHECK(position >= 0 && position <= 100); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  static fuzz::LoopbackServer* server = new fuzz::LoopbackServer;
  server->Serve(std::string(reinterpret_cast<const char*>(data), size));

  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  const std::string list = scratch.PutInWorkDir("\\InputList\\YSKElist.txt", "the previous list\n");
  CurlTransportOptions options;
  options.timeouts = TransportTimeouts{2000, 2000, 2000, 2000, 2000};
  options.noProxy = "*";
  CheckedView view;
  ListDownloader downloader(std::make_unique<CurlTransport>(options), view, scratch.env());
  const int code =
      downloader.DownloadWithRetry("http://127.0.0.1:" + std::to_string(server->port()) + "/bib12.txt", list);
  ZW_FUZZ_CHECK(code == kDownloadOk || code == kDownloadNotFound || code == kDownloadBusy ||
                code == kDownloadBadStatus || code == kDownloadOpenError || code == kDownloadFileError ||
                code == kDownloadIncomplete || code == kDownloadNotAList || code == kDownloadTimeLimit ||
                code == kDownloadTooLarge);
  if (code != kDownloadOk) {
    std::string text;
    FILE* f = std::fopen(list.c_str(), "rb");
    char buf[64];
    size_t n = f != nullptr ? std::fread(buf, 1, sizeof buf, f) : 0;
    if (f != nullptr) std::fclose(f);
    text.assign(buf, n);
    ZW_FUZZ_CHECK(text == "the previous list\n");  // a failed download keeps the list
    ZW_FUZZ_CHECK(!downloader.failureDetail().empty());
  }
  return 0;
}
