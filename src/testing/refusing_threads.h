// A thread starter that starts the first few threads asked for and refuses
// every one after them, as a system out of threads does. It counts the
// starts asked for, the threads started, and the most of them that ran at
// one time.
#pragma once

#include <atomic>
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
    const int now = running_.fetch_add(1) + 1;
    for (int peak = peak_.load(); now > peak && !peak_.compare_exchange_weak(peak, now);) {
    }
    std::thread t = SystemThreads().Start([this, body = std::move(body)] {
      body();
      running_.fetch_sub(1);
    });
    if (!t.joinable()) running_.fetch_sub(1);
    return t;
  }
  int asked() const { return asked_; }
  int started() const { return started_; }
  /// The most threads of this starter's that ran at one time.
  int peak() const { return peak_; }

 private:
  int allowed_;
  std::atomic<int> asked_{0};
  std::atomic<int> started_{0};
  std::atomic<int> running_{0};
  std::atomic<int> peak_{0};
};

}  // namespace zw::testing
