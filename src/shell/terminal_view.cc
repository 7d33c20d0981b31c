/*
 * Redraws one terminal line when the position changes, and remembers whether it drew so that
 * Finish erases only then.
 */
#include "shell/terminal_view.h"

namespace zw {

void TerminalView::SetProgress(int position) {
  if (position == position_) return;
  position_ = position;
  if (!quiet_ && smart_) Draw();
}

void TerminalView::Draw() {
  constexpr int kWidth = 30;
  int pos = position_ < 0 ? 0 : (position_ > 200 ? 200 : position_);
  // Positions run from 0 to 200: 100 fills 15 of 30 places and shows 50%.
  int filled = pos * kWidth / 200;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), ' ');
  std::fprintf(out_, "\r%s [%s] %3d%%\x1b[K", name_.c_str(), bar.c_str(), pos / 2);
  std::fflush(out_);
  drawn_ = true;
}

void TerminalView::Finish() {
  if (drawn_) {
    std::fprintf(out_, "\r\x1b[K");
    std::fflush(out_);
    drawn_ = false;
  }
}

}  // namespace zw
