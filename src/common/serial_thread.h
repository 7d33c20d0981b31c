// Items handed to one thread of their own, which takes them one after the
// other in the order given while the caller goes on. When no thread can be
// started, Add takes each item at once on the caller's thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace zw {

template <typename Item>
class SerialThread {
 public:
  explicit SerialThread(std::function<void(Item&)> take) : take_(std::move(take)) {
    try {
      thread_ = std::thread([this] { Serve(); });
    } catch (const std::system_error&) {
      // No thread: Add takes the items itself.
    }
  }
  ~SerialThread() { Finish(); }
  SerialThread(const SerialThread&) = delete;
  SerialThread& operator=(const SerialThread&) = delete;

  /// Queues item after those queued before.
  void Add(Item&& item) {
    if (!thread_.joinable()) {
      take_(item);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mu_);
      queue_.push_back(std::move(item));
    }
    queued_.notify_one();
  }
  /// Returns when every item added has been taken; the thread has ended.
  void Finish() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mu_);
      finishing_ = true;
    }
    queued_.notify_one();
    thread_.join();
  }

 private:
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
      take_(item);
    }
  }

  std::function<void(Item&)> take_;
  std::mutex mu_;
  std::condition_variable queued_;
  std::deque<Item> queue_;
  bool finishing_ = false;
  std::thread thread_;  // not joinable when it could not be started
};

}  // namespace zw
