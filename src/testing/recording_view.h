// A view for tests that keeps what a run shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/run_view.h"

namespace zw::testing {

/// Keeps every step text, status text and progress position, in order.
struct RecordingView : RunView {
  void SetStatusLine(std::string_view t) override { lines.emplace_back(t); }
  void ShowStatusText(std::string_view t) override { texts.emplace_back(t); }
  void SetProgress(int p) override { progress.push_back(p); }
  std::vector<std::string> lines, texts;
  std::vector<int> progress;
};

}  // namespace zw::testing
