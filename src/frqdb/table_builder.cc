/*
 * Feeds batches of records into the table, either by passing them to a thread or by inserting them
 * on the calling thread. On the calling thread, a batch goes in first; then the writer, if there
 * is one, learns the frequency reached and the lowest index inserted at. Once letting go is on,
 * batches that lie below what the writer has copied are released, and a later record below that
 * mark ends the filling.
 */
#include "frqdb/table_builder.h"

#include "frqdb/db_writer.h"

#include <algorithm>
#include <cstdint>

namespace zw {

TableBuilder::TableBuilder(FrqTable& table, CompareFn compare, TableFill fill, ThreadStarter& threads,
                           DatabaseWriter* writer)
    : table_(table), compare_(compare), writer_(fill == TableFill::kWriteAhead ? writer : nullptr) {
  table_.Clear();  // before the thread can touch it
  if (fill == TableFill::kBackground)
    thread_ = std::make_unique<SerialThread<std::vector<FrqRecord>>>(
        [this](std::vector<FrqRecord>& records) { InsertAll(records, nullptr, nullptr); }, threads);
}

void TableBuilder::Add(std::vector<FrqRecord>&& records, std::vector<bool>* taken,
                       const std::vector<LeadingKeys>* keys) {
  if (thread_ != nullptr) {
    thread_->Add(std::move(records));
    return;
  }
  // Keys that do not match the batch in number are ignored; insertion then works from the records
  // alone.
  if (keys != nullptr && keys->size() != records.size()) keys = nullptr;
  if (letGo_ && !records.empty()) {
    uint32_t lowHz = UINT32_MAX, topHz = 0;
    for (size_t k = 0; k < records.size(); ++k) {
      const uint32_t hz = keys != nullptr ? (*keys)[k].frequencyHz : records[k].frequencyHz.get();
      lowHz = std::min(lowHz, hz);
      topHz = std::max(topHz, hz);
    }
    // A record below those let go of would be compared with them.
    if (lowHz < letGoBelowHz_) {
      lost_ = true;
      letGo_ = false;
      writer_->Drop();
    } else {
      // The end id is one past the batch's last record and is taken before Adopt stores it: 500
      // stored and a batch of 100 give 600.
      held_.push_back({table_.Stored() + static_cast<uint32_t>(records.size()), topHz});
    }
  }
  if (lost_) {
    if (taken != nullptr) taken->assign(records.size(), false);
    return;
  }
  InsertAll(records, taken, keys);
  // The records below the frequency the list has come to are final, as in
  // a list in frequency order.
  if (writer_ != nullptr && handedIn_) {
    writer_->WriteAhead(table_, reached_, lowestInsertion_);
    lowestInsertion_ = INT_MAX;
  }
  if (letGo_) {
    // If nothing was released yet, the table is still whole and later batches go on being
    // inserted.
    if (writer_->Dropped()) {
      // The records written ahead no longer hold: the file is written whole.
      lost_ = table_.Released();
      letGo_ = false;
      return;
    }
    const uint32_t copiedHz = writer_->CopiedBelowHz();
    uint32_t endId = 0;
    // Strictly below: with tops 6000000 and 6005000 and copiedHz 6005000, only the first batch
    // goes.
    while (!held_.empty() && held_.front().topHz < copiedHz) {
      endId = held_.front().endId;
      held_.pop_front();
    }
    if (endId > 0) {
      table_.ReleaseBefore(endId);
      letGoBelowHz_ = copiedHz;
    }
  }
}

void TableBuilder::InsertAll(std::vector<FrqRecord>& records, std::vector<bool>* taken,
                             const std::vector<LeadingKeys>* keys) {
  if (taken != nullptr) taken->assign(records.size(), false);
  if (records.empty()) return;
  // Must be read before Adopt takes the records over.
  reached_ = records.back().frequencyHz.get();
  handedIn_ = true;
  const size_t n = records.size();
  const uint32_t first = table_.Adopt(std::move(records));
  for (size_t k = 0; k < n; ++k) {
    bool took;
    const uint32_t id = first + static_cast<uint32_t>(k);
    const int at = keys != nullptr ? table_.Insert(id, compare_, (*keys)[k], &took) : table_.Insert(id, compare_, &took);
    if (!took) continue;
    if (at < lowestInsertion_) lowestInsertion_ = at;
    if (taken != nullptr) (*taken)[k] = true;
  }
}

void TableBuilder::Finish() {
  if (thread_ != nullptr) thread_->Finish();
}

}  // namespace zw
