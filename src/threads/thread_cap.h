// The threads of one run: a starter that lets at most threads - 1 of the
// threads it started run at a time, beside the thread that runs the
// conversion, so that "--threads N" holds for every part of the run (the
// pool and city indexes, the table builder, the database writer and the
// list's workers) however they follow one another. A start past the cap is
// refused, and the part that asked does its work on the threads it has.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "os/thread_starter.h"

namespace zw {

class ThreadCap : public ThreadStarter {
 public:
  /// threads: the run's in all, the calling one among them (at least 1);
  /// starter: where the threads come from (the Env).
  ThreadCap(int threads, ThreadStarter& starter);
  ThreadCap(const ThreadCap&) = delete;
  ThreadCap& operator=(const ThreadCap&) = delete;

  /// The run's threads in all, the calling one among them.
  int threads() const { return threads_; }
  std::thread StartThread(std::function<void()> body) override;

 private:
  const int threads_;
  ThreadStarter& starter_;
  std::atomic<int> running_{0};  // started and not yet through their body
};

}  // namespace zw
