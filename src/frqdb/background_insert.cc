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

void BackgroundInsert::Add(std::vector<FrqRecord>& records) {
  if (!thread_.joinable()) {
    InsertAll(records);
    records.clear();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mu_);
    queue_.push_back(std::move(records));
  }
  records.clear();  // a moved-from vector is valid but unspecified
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

void BackgroundInsert::InsertAll(const std::vector<FrqRecord>& records) {
  for (const FrqRecord& r : records) table_.StoreAndInsert(r, compare_);
}

void BackgroundInsert::Serve() {
  for (;;) {
    std::vector<FrqRecord> records;
    {
      std::unique_lock<std::mutex> lock(mu_);
      queued_.wait(lock, [&] { return finishing_ || !queue_.empty(); });
      if (queue_.empty()) return;
      records = std::move(queue_.front());
      queue_.pop_front();
    }
    InsertAll(records);
  }
}

}  // namespace zw
