// A run of consecutive pieces of a list, copied out of the reader so that
// other threads can work on them while the next ones are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_fate.h"
#include "common/text_lines.h"

namespace zw {

struct LineBatch {
  struct Line {
    size_t begin;      // the piece in text
    size_t size;       // as read, line feed kept, up to a NUL
    size_t charsRead;  // characters the reader took for it
    int64_t number;    // physical line
    bool rest;         // a further piece of a long line
  };
  std::string text;
  std::vector<Line> lines;

  std::string_view AsRead(const Line& l) const { return std::string_view(text).substr(l.begin, l.size); }
  /// The piece without its line feed.
  std::string_view Text(const Line& l) const;

  /// Replaces the batch with the next pieces of in, at most maxLines of them,
  /// numbered by numbering; false when the reader had none left.
  bool Fill(LineReader& in, LineNumbering& numbering, size_t maxLines);
};

}  // namespace zw
