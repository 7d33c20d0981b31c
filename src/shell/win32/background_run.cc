/*
 * Carries a run's output and result between two threads: the setters overwrite shown_ under mu_
 * and TakeShown empties it, while Run stores result_ before it posts the finished message, so that
 * Join finds it there.
 */
#include "shell/win32/background_run.h"

#include <utility>

namespace zw::win32 {

BackgroundRun::~BackgroundRun() {
  // Not joinable after Join, or when Start ran the work itself; destroying a joinable std::thread
  // would end the program.
  if (!thread_.joinable()) return;
  RequestStop();
  thread_.join();
}

void BackgroundRun::Start(std::function<RunResult(RunView&)> work) {
  thread_ = env_.StartThread([this, work] { Run(work); });
  if (!thread_.joinable()) Run(work);  // the dialog does not answer until the run has ended
}

void BackgroundRun::Run(const std::function<RunResult(RunView&)>& work) {
  RunResult result = work(*this);
  {
    std::lock_guard<std::mutex> lock(mu_);
    result_ = std::move(result);
  }
  // The dialog waits for this message; a full queue empties again.
  while (!PostMessageA(window_, kFinishedMessage, 0, 0) && IsWindow(window_)) Sleep(20);
}

RunResult BackgroundRun::Join() {
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mu_);
  return std::move(result_);
}

BackgroundRun::Shown BackgroundRun::TakeShown() {
  std::lock_guard<std::mutex> lock(mu_);
  // Cleared under the same lock as the take, so a change made afterwards posts a new message.
  refreshPosted_ = false;
  return std::exchange(shown_, Shown{});
}

void BackgroundRun::SetStatusLine(std::string_view text) {
  std::lock_guard<std::mutex> lock(mu_);
  shown_.statusLine = std::string(text);
  Changed();
}

void BackgroundRun::ShowStatusText(std::string_view text) {
  std::lock_guard<std::mutex> lock(mu_);
  shown_.statusText = std::string(text);
  Changed();
}

void BackgroundRun::SetProgress(int position) {
  std::lock_guard<std::mutex> lock(mu_);
  shown_.progress = position;
  Changed();
}

void BackgroundRun::Changed() {
  if (refreshPosted_) return;
  // A failed post leaves the flag false, so the next change tries again.
  refreshPosted_ = PostMessageA(window_, kRefreshMessage, 0, 0) != 0;
}

}  // namespace zw::win32
