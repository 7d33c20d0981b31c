/*
 * Copies pieces of a list into batches, which a reading thread queues ahead of their taker. Run
 * fills the queue and Next empties it, both under mu_ and waking each other through changed_. Next
 * also hands the caller's used buffers back for refilling.
 */
#include "threads/line_batch.h"

namespace zw {

bool LineBatch::Fill(LineReader& in, LineNumbering& numbering, size_t maxLines) {
  text.clear();
  lines.clear();
  char buf[kLineBufferSize];
  size_t charsRead = 0;
  size_t length = 0;
  while (lines.size() < maxLines && in.ReadLine(buf, &charsRead, &length)) {
    const std::string_view asRead(buf, length);
    numbering.Next(charsRead, asRead);
    const bool feed = !asRead.empty() && asRead.back() == '\n';
    // An offset, since text may move as it grows, and taken before the append: after "a\n" the
    // next piece begins at 2.
    lines.push_back({text.size(), asRead.size(), charsRead, numbering.number(), numbering.rest(), feed});
    text.append(asRead);
  }
  return !lines.empty();
}

bool LineReadAhead::Start(ThreadStarter& starter) {
  thread_ = starter.StartThread([this] { Run(); });
  return thread_.joinable();
}

void LineReadAhead::Run() {
  try {
    for (;;) {
      LineBatch batch;
      {
        std::unique_lock<std::mutex> lock(mu_);
        changed_.wait(lock, [&] { return stop_ || ready_.size() < kAhead; });
        if (stop_) return;
        if (!spare_.empty()) {
          batch = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      // Read without mu_, so that Next can take a ready batch meanwhile.
      const bool more = batch.Fill(in_, numbering_, lines_);
      std::lock_guard<std::mutex> lock(mu_);
      if (more) ready_.push_back(std::move(batch));
      ended_ = !more;
      changed_.notify_all();
      if (!more) return;
    }
  } catch (...) {
    std::lock_guard<std::mutex> lock(mu_);
    failed_ = std::current_exception();
    ended_ = true;
    changed_.notify_all();
  }
}

bool LineReadAhead::Next(LineBatch* batch) {
  std::unique_lock<std::mutex> lock(mu_);
  changed_.wait(lock, [&] { return ended_ || !ready_.empty(); });
  // Batches read before a failure are handed out first, then its exception.
  if (ready_.empty()) {
    if (failed_) std::rethrow_exception(failed_);
    return false;
  }
  std::swap(*batch, ready_.front());
  spare_.push_back(std::move(ready_.front()));
  ready_.pop_front();
  changed_.notify_all();
  return true;
}

void LineReadAhead::Stop() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stop_ = true;
    changed_.notify_all();
  }
  // Joined with mu_ released, since Run needs it to see stop_; a Fill under way finishes first.
  if (thread_.joinable()) thread_.join();
}

}  // namespace zw
