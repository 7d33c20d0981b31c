#include "frqdb/background_insert.h"

namespace zw {

BackgroundInsert::BackgroundInsert(FrqTable& table, CompareFn compare)
    : table_(table), compare_(compare), thread_([this](RecordChunk& chunk) { InsertAll(chunk); }) {
  table_.Clear();  // before any chunk is added, so before the thread touches it
}

void BackgroundInsert::Add(RecordChunk&& chunk) { thread_.Add(std::move(chunk)); }

void BackgroundInsert::InsertAll(RecordChunk& chunk) {
  // Every record is stored, taken or not, as ParsedRecords would hold it.
  const size_t n = chunk.size();
  const uint32_t first = table_.Adopt(std::move(chunk));
  for (size_t k = 0; k < n; ++k) table_.InsertStored(first + static_cast<uint32_t>(k), compare_);
}

}  // namespace zw
