/*
 * One thread takes connections in turn and answers each with the response last stored by Serve,
 * whatever the request asked for. The port is known before the thread starts, so port() can be
 * read as soon as the constructor returns. Each read waits behind a poll with a time limit, so a
 * silent client cannot hold the thread for good.
 */
#include "fuzz/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace zw::fuzz {

LoopbackServer::LoopbackServer() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname below reads back which it was.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    std::perror("fuzz: loopback server");
    std::abort();
  }
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Loop(); });
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  thread_.join();
  close(listener_);
}

void LoopbackServer::Serve(std::string response) {
  std::lock_guard<std::mutex> lock(mu_);
  response_ = std::move(response);
}

void LoopbackServer::Loop() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // The 50 ms limit brings the loop back to stop_, so the destructor's join ends even when no
    // client comes.
    if (poll(&p, 1, 50) <= 0) continue;
    int c = accept(listener_, nullptr, nullptr);
    if (c < 0) continue;
    // The request's header lines, or what came within half a second.
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd q{c, POLLIN, 0};
      if (poll(&q, 1, 500) <= 0) break;
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    std::string response;
    {
      std::lock_guard<std::mutex> lock(mu_);
      // The copy is made under the lock, so a slow send does not hold up Serve.
      response = response_;
    }
    size_t sent = 0;
    while (sent < response.size()) {
      // With MSG_NOSIGNAL a client that has gone away gives an error here instead of a SIGPIPE
      // that would end the process.
      ssize_t n = send(c, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    shutdown(c, SHUT_WR);
    // Let the client read everything before the close (no reset).
    while (true) {
      pollfd q{c, POLLIN, 0};
      if (poll(&q, 1, 200) <= 0 || recv(c, buf, sizeof buf, 0) <= 0) break;
    }
    close(c);
  }
}

}  // namespace zw::fuzz
