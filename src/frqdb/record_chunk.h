// Records made apart from a table, in storage that the table can take over
// whole (FrqTable::Adopt) instead of copying them one by one: the list
// parsers' workers fill one per batch of lines, so that the memory is
// touched for the first time on their threads.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "frqdb/frq_record.h"

namespace zw {

class RecordChunk {
 public:
  RecordChunk() = default;
  RecordChunk(RecordChunk&& other) noexcept { *this = std::move(other); }
  RecordChunk& operator=(RecordChunk&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    capacity_ = other.capacity_;
    size_ = other.size_;
    other.capacity_ = other.size_ = 0;
    return *this;
  }
  /// Room for capacity records; none held yet.
  explicit RecordChunk(size_t capacity)
      : bytes_(std::make_unique_for_overwrite<unsigned char[]>(capacity * sizeof(FrqRecord))), capacity_(capacity) {}

  /// Appends a copy; returns its index. There must be room.
  size_t Add(const FrqRecord& r) {
    std::memcpy(bytes_.get() + size_ * sizeof(FrqRecord), &r, sizeof(FrqRecord));
    return size_++;
  }
  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  FrqRecord& operator[](size_t i) {
    return *std::launder(reinterpret_cast<FrqRecord*>(bytes_.get() + i * sizeof(FrqRecord)));
  }

 private:
  friend class FrqTable;
  std::unique_ptr<unsigned char[]> bytes_;
  size_t capacity_ = 0;
  size_t size_ = 0;
};

}  // namespace zw
