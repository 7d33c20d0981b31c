// A tiny HTTP server on 127.0.0.1 for the download target: each connection
// gets the bytes last given to Serve, sent as they are after the request's
// header lines have arrived, and is then closed. Linux only, like the fuzz
// build.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace zw::fuzz {

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  int port() const { return port_; }
  /// The raw response (status line, header lines, body) of the next connections.
  void Serve(std::string response);

 private:
  void Loop();
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mu_;
  std::string response_;
  std::thread thread_;
};

}  // namespace zw::fuzz
