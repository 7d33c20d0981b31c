// The threads of a test: a starter that starts the first few threads asked
// for (all of them unless told) and refuses every one after them, as a
// system out of threads does. It counts the starts asked for, the threads
// started, and the most of them that ran at one time. A copy starts its
// counts afresh.
#pragma once

#include <atomic>
#include <climits>
#include <functional>
#include <thread>
#include <utility>

#include "os/thread_starter.h"

namespace zw::testing {

class CountedThreads : public ThreadStarter {
 public:
  explicit CountedThreads(int allowed = INT_MAX) : allowed_(allowed) {}
  CountedThreads(const CountedThreads& other) : allowed_(other.allowed_) {}
  CountedThreads& operator=(const CountedThreads& other) {
    allowed_ = other.allowed_;
    asked_ = 0, started_ = 0, running_ = 0, peak_ = 0;
    return *this;
  }

  std::thread StartThread(std::function<void()> body) override {
    ++asked_;
    if (started_.fetch_add(1) >= allowed_) {
      started_.fetch_sub(1);
      return std::thread();
    }
    const int now = running_.fetch_add(1) + 1;
    for (int peak = peak_.load(); now > peak && !peak_.compare_exchange_weak(peak, now);) {
    }
    return std::thread([this, body = std::move(body)] {
      body();
      running_.fetch_sub(1);
    });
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
