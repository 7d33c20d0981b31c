// Starting a thread, or learning that none could be started. Every thread
// of the programs starts through one of these: the Env (the system's
// threads), or a starter over it that caps a run's threads. A start that is
// refused is handled the same way everywhere: the work falls to the threads
// already running, the calling thread last of all.
#pragma once

#include <functional>
#include <thread>

namespace zw {

class ThreadStarter {
 public:
  virtual ~ThreadStarter() = default;
  /// Runs body on a new thread, which the caller joins. Not joinable when no
  /// thread could be started: body was then not run and the caller does
  /// without the thread.
  virtual std::thread StartThread(std::function<void()> body) = 0;
};

/// Starts no thread: the work stays on the calling thread, for a caller
/// that wants it there.
class NoThreads : public ThreadStarter {
 public:
  std::thread StartThread(std::function<void()>) override { return std::thread(); }
};

}  // namespace zw
