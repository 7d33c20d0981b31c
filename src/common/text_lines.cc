// Reads text files as the Windows C runtime reads them in text mode, done here
// on bytes read in binary so that both builds cut the same lines:
//
//   bytes  "ab\r\ncd\re\x1Aignored"
//   lines  "ab\n"  "cd\re"          (CR LF -> LF, lone CR kept, Ctrl-Z = end)
//
// and cut as fgets cuts into a 255-byte buffer: at most 254 characters per
// piece, a piece ends after its line feed.
#include "common/text_lines.h"

namespace zw {

namespace {
constexpr int kCtrlZ = 0x1A;
constexpr int kEnd = -1;
constexpr int kNoPushback = -2;
}  // namespace

LineReader::~LineReader() { Close(); }

bool LineReader::Open(Env& env, const std::string& path) {
  Close();
  file_ = env.OpenInput(path, &error_);
  if (file_ == nullptr) return false;
  length_ = static_cast<long long>(env.Stat(path).size);
  return true;
}

void LineReader::Start(std::unique_ptr<InputFile> file, long long length) {
  Close();
  file_ = std::move(file);
  length_ = length;
}

void LineReader::Close() {
  file_.reset();
  length_ = 0;
  ended_ = drained_ = failed_ = false;
  error_.clear();
  pushback_ = kNoPushback;
  blockAt_ = blockEnd_ = 0;
}

double LineReader::ProgressScale(double range) const {
  return length_ > 0 ? range / static_cast<double>(length_) : 0.0;
}

int LineReader::NextByte() {
  if (blockAt_ == blockEnd_) {
    if (file_ == nullptr || drained_) return kEnd;
    long long got = file_->Read(block_, sizeof(block_), &error_);
    if (got <= 0) {
      failed_ = got < 0;
      drained_ = true;
      return kEnd;
    }
    blockAt_ = 0;
    blockEnd_ = static_cast<size_t>(got);
  }
  return static_cast<unsigned char>(block_[blockAt_++]);
}

int LineReader::NextChar() {
  if (ended_) return kEnd;
  int c;
  if (pushback_ != kNoPushback) {
    c = pushback_;
    pushback_ = kNoPushback;
  } else {
    c = NextByte();
  }
  if (c == kEnd || c == kCtrlZ) {
    ended_ = true;
    return kEnd;
  }
  if (c == '\r') {
    int next = NextByte();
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
    if (c == kEnd) break;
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
