// The command line's view of a run: on a terminal, a progress line drawn in
// place on standard error and erased at the end; nothing otherwise. The
// dialog's step texts and status texts are not printed: what the command
// line says comes from the run's result (its error, warnings and summary).
#pragma once

#include <cstdio>
#include <string>

#include "app/run_view.h"

namespace zw {

class TerminalView : public RunView {
 public:
  /// name: the program's, in front of the progress bar.
  TerminalView(std::FILE* out, const char* name, bool smart, bool quiet)
      : out_(out), name_(name), smart_(smart), quiet_(quiet) {}
  ~TerminalView() override { Finish(); }

  void SetStatusLine(std::string_view) override {}
  void ShowStatusText(std::string_view) override {}
  void SetProgress(int position) override;
  /// Erases the progress line, so that later output starts on a clean line.
  void Finish();

 private:
  void Draw();
  std::FILE* out_;
  std::string name_;
  bool smart_, quiet_;
  int position_ = -1;
  bool drawn_ = false;
};

}  // namespace zw
