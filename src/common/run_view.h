// What a run shows while it works: the step text (the status line above the
// progress bar), the status text (the large field below it) and the progress
// position in 0..200. The dialog, the command line and the tests each have one.
#pragma once

#include <string_view>

namespace zw {

class RunView {
 public:
  virtual ~RunView() = default;
  /// Step texts of the run sequence ("download ready: convert ...").
  virtual void SetStatusLine(std::string_view text) = 0;
  /// The status text field; the text shows at once.
  virtual void ShowStatusText(std::string_view text) = 0;
  /// Progress position, 0..200.
  virtual void SetProgress(int position) = 0;
};

/// A view that shows nothing.
class NullRunView : public RunView {
 public:
  void SetStatusLine(std::string_view) override {}
  void ShowStatusText(std::string_view) override {}
  void SetProgress(int) override {}
};

}  // namespace zw
