// Starting a thread, or learning that none could be started. Every place
// that spreads work over threads starts them here, so that a start the
// system refuses is handled the same way everywhere: the work falls to the
// threads already running, the calling thread last of all. Tests pass a
// starter that refuses, to run those paths.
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
  virtual std::thread Start(std::function<void()> body) = 0;
};

/// The system's threads. It holds no state: any thread may use it.
ThreadStarter& SystemThreads();

}  // namespace zw
