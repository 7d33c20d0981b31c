// A run of the converter on a thread of its own, so that the dialog's thread
// goes on handling its messages: the window moves, repaints and closes while
// the list downloads and converts.
//
// The run's thread never touches a window. What the run shows is kept here
// under a lock, the latest of each kind, and one "refresh" message posted to
// the dialog says that there is something new; the dialog's thread takes it
// and shows it. The end of the run is posted as "finished". A stop asked for
// on the dialog's thread is read by the run between its reads and steps.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/run_view.h"
#include "run/run_state.h"

namespace zw::win32 {

class BackgroundRun : public RunView {
 public:
  /// Posted to the window: something new to show; the run has ended.
  static constexpr UINT kRefreshMessage = WM_APP + 1;
  static constexpr UINT kFinishedMessage = WM_APP + 2;

  /// What the run showed since the last TakeShown, the latest of each kind.
  struct Shown {
    std::optional<std::string> statusLine;
    std::optional<std::string> statusText;
    std::optional<int> progress;
  };

  /// The run's thread comes from env. It is the dialog's, not the run's: a
  /// run's --threads count caps the threads that the run starts from it,
  /// and this one is not among them.
  BackgroundRun(HWND window, Env& env) : window_(window), env_(env) {}
  /// Asks a run still under way to stop and waits for its end.
  ~BackgroundRun() override;
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  /// Starts work, which gets this object as its view. When no thread can be
  /// started the work runs here, on the caller's thread; either way the
  /// finished message follows.
  void Start(std::function<RunResult(RunView&)> work);
  /// Dialog's thread: the run is to stop at its next check.
  void RequestStop() { stop_.store(true); }
  Shown TakeShown();
  /// Dialog's thread, after the finished message: waits for the thread to
  /// end and gives the run's result.
  RunResult Join();

  // ---- RunView, on the run's thread
  void SetStatusLine(std::string_view text) override;
  void ShowStatusText(std::string_view text) override;
  void SetProgress(int position) override;
  bool StopRequested() override { return stop_.load(); }

 private:
  void Run(const std::function<RunResult(RunView&)>& work);
  // Under mu_: posts the refresh message unless one is still on its way.
  void Changed();

  HWND window_;
  Env& env_;
  std::mutex mu_;
  Shown shown_;
  bool refreshPosted_ = false;
  RunResult result_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace zw::win32
