#include "frqdb/background_insert.h"

#include <system_error>

namespace zw {

BackgroundInsert::BackgroundInsert(FrqTable& table, CompareFn compare) : table_(table), compare_(compare) {
  table_.Clear();
  try {
    thread_ = std::thread([this] { Serve(); });
  } catch (const std::system_error&) {
    // No thread: the records go in as they are added.
  }
}

BackgroundInsert::~BackgroundInsert() { Finish(); }

void BackgroundInsert::Add(RecordChunk&& chunk) {
  if (!thread_.joinable()) {
    InsertAll(std::move(chunk));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mu_);
    queue_.push_back(std::move(chunk));
  }
  queued_.notify_one();
}

void BackgroundInsert::Finish() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mu_);
    finishing_ = true;
  }
  queued_.notify_one();
  thread_.join();
}

void BackgroundInsert::InsertAll(RecordChunk&& chunk) {
  // Every record is stored, taken or not, as ParsedRecords would hold it.
  const size_t n = chunk.size();
  const uint32_t first = table_.Adopt(std::move(chunk));
  for (size_t k = 0; k < n; ++k) table_.InsertStored(first + static_cast<uint32_t>(k), compare_);
}

void BackgroundInsert::Serve() {
  for (;;) {
    RecordChunk chunk;
    {
      std::unique_lock<std::mutex> lock(mu_);
      queued_.wait(lock, [&] { return finishing_ || !queue_.empty(); });
      if (queue_.empty()) return;
      chunk = std::move(queue_.front());
      queue_.pop_front();
    }
    InsertAll(std::move(chunk));
  }
}

}  // namespace zw
