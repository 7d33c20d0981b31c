// The command line's view of a run: on a terminal a progress line drawn in
// place on standard error; otherwise plain lines for the step texts.
#pragma once

#include <cstdio>
#include <string>

#include "common/run_view.h"

namespace zw {

class TerminalView : public RunView {
 public:
  TerminalView(std::FILE* out, bool smart, bool quiet) : out_(out), smart_(smart), quiet_(quiet) {}
  ~TerminalView() override { Finish(); }

  void SetStatusLine(std::string_view text) override;
  void ShowStatusText(std::string_view text) override;
  void SetProgress(int position) override;
  /// Ends an overprinted line so that later output starts on a line of its own.
  void Finish();
  /// True when text was printed whole as the last step line.
  bool Showed(std::string_view text) const { return !quiet_ && !smart_ && step_ == text; }

 private:
  void Draw();
  std::FILE* out_;
  bool smart_, quiet_;
  std::string step_;
  int position_ = -1;
  bool drawn_ = false;
};

}  // namespace zw
