// Reads text files as the Windows C runtime reads them in text mode, done here
// on bytes read in binary so that both builds cut the same lines:
//
//   bytes  "ab\r\ncd\re\x1Aignored"
//   lines  "ab\n"  "cd\re"          (CR LF -> LF, lone CR kept, Ctrl-Z = end)
//
// and cut as fgets cuts into a 255-byte buffer: at most 254 characters per
// piece, a piece ends after its line feed.
#include "common/text_lines.h"

#include <algorithm>

#include "common/file_length.h"

namespace zw {

namespace {
constexpr int kCtrlZ = 0x1A;
constexpr int kNoPushback = -2;
}  // namespace

LineReader::~LineReader() { Close(); }

bool LineReader::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  length_ = FileLengthOf(path);
  return true;
}

void LineReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  length_ = 0;
  ended_ = false;
  pushback_ = kNoPushback;
}

double LineReader::ProgressScale(double range) const {
  return length_ > 0 ? range / static_cast<double>(length_) : 0.0;
}

ListProgress::ListProgress(int start, int range, const LineReader& reader)
    : start_(start), range_(range), scale_(reader.ProgressScale(range)) {}

int ListProgress::Advance(size_t chars) {
  chars_ += static_cast<long long>(chars);
  // A file that grows while it is read would carry the share past the range.
  const double share = std::min(static_cast<double>(chars_) * scale_, static_cast<double>(range_));
  return start_ + static_cast<int>(share);
}

int LineReader::NextChar() {
  if (ended_ || file_ == nullptr) return EOF;
  int c;
  if (pushback_ != kNoPushback) {
    c = pushback_;
    pushback_ = kNoPushback;
  } else {
    c = std::fgetc(file_);
  }
  if (c == EOF || c == kCtrlZ) {
    ended_ = true;
    return EOF;
  }
  if (c == '\r') {
    int next = std::fgetc(file_);
    if (next == '\n') return '\n';
    pushback_ = next;  // a lone CR stays; the next byte is read in its turn
  }
  return c;
}

bool LineReader::ReadLine(char (&buf)[kLineBufferSize], size_t* charsRead) {
  size_t n = 0;       // characters of the piece as read
  size_t text = 0;    // characters before the first NUL
  bool nul = false;
  while (n < kLineBufferSize - 1) {
    int c = NextChar();
    if (c == EOF) break;
    ++n;
    if (c == '\0') nul = true;
    if (!nul) buf[text++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buf[text] = '\0';
  if (charsRead != nullptr) *charsRead = n;
  return n > 0;
}

}  // namespace zw
