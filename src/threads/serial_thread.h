// Items handed to one thread of their own, which takes them one after the
// other in the order given while the caller goes on. When no thread can be
// started, Add takes each item at once on the caller's thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "os/thread_starter.h"

namespace zw {

/// An exception of take ends the taking: the items still queued are
/// dropped, and the exception is thrown again on the caller's thread by the
/// next Add and by Finish (each time), once the thread has ended.
template <typename Item>
class SerialThread {
 public:
  explicit SerialThread(std::function<void(Item&)> take, ThreadStarter& starter)
      : take_(std::move(take)) {
    thread_ = starter.StartThread([this] { Serve(); });
  }
  /// Waits for what was added, as Finish does, but throws nothing.
  ~SerialThread() { Stop(); }
  SerialThread(const SerialThread&) = delete;
  SerialThread& operator=(const SerialThread&) = delete;

  /// Queues item after those queued before.
  void Add(Item&& item) {
    if (thread_.joinable()) {
      bool failed;
      {
        std::lock_guard<std::mutex> lock(mu_);
        failed = failed_ != nullptr;
        if (!failed) queue_.push_back(std::move(item));
      }
      if (!failed) {
        queued_.notify_one();
        return;
      }
      Stop();
    } else if (failed_ == nullptr) {
      try {
        take_(item);
        return;
      } catch (...) {
        failed_ = std::current_exception();
      }
    }
    std::rethrow_exception(failed_);
  }
  /// Returns when every item added has been taken; the thread has ended.
  void Finish() {
    Stop();
    if (failed_ != nullptr) std::rethrow_exception(failed_);
  }

 private:
  void Stop() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mu_);
      finishing_ = true;
    }
    queued_.notify_one();
    thread_.join();
  }
  void Serve() {
    for (;;) {
      Item item;
      {
        std::unique_lock<std::mutex> lock(mu_);
        queued_.wait(lock, [&] { return finishing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        item = std::move(queue_.front());
        queue_.pop_front();
      }
      try {
        take_(item);
      } catch (...) {
        std::lock_guard<std::mutex> lock(mu_);
        failed_ = std::current_exception();
        queue_.clear();
        return;
      }
    }
  }

  std::function<void(Item&)> take_;
  std::mutex mu_;
  std::condition_variable queued_;
  std::deque<Item> queue_;
  bool finishing_ = false;
  std::exception_ptr failed_;  // the exception that ended the taking
  std::thread thread_;         // not joinable when it could not be started, or once joined
};

}  // namespace zw
