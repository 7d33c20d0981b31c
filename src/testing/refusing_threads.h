// A thread starter that starts the first few threads asked for and refuses
// every one after them, as a system out of threads does.
#pragma once

#include <functional>
#include <thread>
#include <utility>

#include "threads/thread_start.h"

namespace zw::testing {

class RefusingThreads : public ThreadStarter {
 public:
  explicit RefusingThreads(int allowed) : allowed_(allowed) {}
  std::thread Start(std::function<void()> body) override {
    ++asked_;
    if (started_ == allowed_) return std::thread();
    ++started_;
    return SystemThreads().Start(std::move(body));
  }
  int asked() const { return asked_; }
  int started() const { return started_; }

 private:
  int allowed_;
  int asked_ = 0;
  int started_ = 0;
};

}  // namespace zw::testing
