#include "shell/terminal_view.h"

namespace zw {

void TerminalView::SetStatusLine(std::string_view text) {
  step_.assign(text);
  if (quiet_) return;
  if (smart_) {
    Draw();
  } else {
    std::fprintf(out_, "%s\n", step_.c_str());
  }
}

void TerminalView::ShowStatusText(std::string_view text) {
  if (quiet_) return;
  Finish();
  std::string t(text);
  while (!t.empty() && t.back() == '\n') t.pop_back();
  if (!t.empty()) std::fprintf(out_, "%s\n", t.c_str());
}

void TerminalView::SetProgress(int position) {
  if (position == position_) return;
  position_ = position;
  if (!quiet_ && smart_) Draw();
}

void TerminalView::Draw() {
  constexpr int kWidth = 30;
  int pos = position_ < 0 ? 0 : (position_ > 200 ? 200 : position_);
  int filled = pos * kWidth / 200;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), ' ');
  std::string step = step_.size() > 60 ? step_.substr(0, 57) + "..." : step_;
  std::fprintf(out_, "\r[%s] %3d%% %s\x1b[K", bar.c_str(), pos / 2, step.c_str());
  std::fflush(out_);
  drawn_ = true;
}

void TerminalView::Finish() {
  if (drawn_) {
    std::fprintf(out_, "\n");
    drawn_ = false;
  }
}

}  // namespace zw
