// What a run shows while it works: the step text (the status line above the
// progress bar), the status text (the large field below it) and the progress
// position in 0..200. The dialog, the command line and the tests each have one.
// The view also carries the user's wish to stop the run.
#pragma once

#include <string_view>

namespace zw {

/// The error of a run that was stopped before its database replaced the old one.
constexpr const char* kRunStoppedText = "the run was stopped; the old database is kept";

class RunView {
 public:
  virtual ~RunView() = default;
  /// Step texts of the run sequence ("download ready: convert ...").
  virtual void SetStatusLine(std::string_view text) = 0;
  /// The status text field; the text shows at once.
  virtual void ShowStatusText(std::string_view text) = 0;
  /// Progress position, 0..200.
  virtual void SetProgress(int position) = 0;
  /// True once the user asked to stop the run. Asked between the steps, by
  /// the download between reads and by the list reading between batches,
  /// possibly from a thread of the run's other than the one that shows.
  virtual bool StopRequested() { return false; }
};

/// A view that shows nothing.
class NullRunView : public RunView {
 public:
  void SetStatusLine(std::string_view) override {}
  void ShowStatusText(std::string_view) override {}
  void SetProgress(int) override {}
};

}  // namespace zw
