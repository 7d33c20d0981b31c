#include "threads/line_batch.h"

namespace zw {

std::string_view LineBatch::Text(const Line& l) const {
  std::string_view t = AsRead(l);
  if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
  return t;
}

bool LineBatch::Fill(LineReader& in, LineNumbering& numbering, size_t maxLines) {
  text.clear();
  lines.clear();
  char buf[kLineBufferSize];
  size_t charsRead = 0;
  size_t length = 0;
  while (lines.size() < maxLines && in.ReadLine(buf, &charsRead, &length)) {
    const std::string_view asRead(buf, length);
    numbering.Next(charsRead, asRead);
    lines.push_back({text.size(), asRead.size(), charsRead, numbering.number(), numbering.rest()});
    text.append(asRead);
  }
  return !lines.empty();
}

}  // namespace zw
