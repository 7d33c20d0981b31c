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
#include <cstring>
#include <utility>


namespace zw {

namespace {
constexpr char kCtrlZ = 0x1A;
}  // namespace

LineReader::~LineReader() { Close(); }

bool LineReader::Open(Env& env, const std::string& path) {
  Close();
  file_ = env.OpenInput(path, &error_);
  if (file_ == nullptr) return false;
  env_ = &env;
  path_ = path;
  opened_ = env.Stat(path);
  length_ = static_cast<long long>(opened_.size);
  block_.resize(kBlockSize);
  return true;
}

void LineReader::Start(std::unique_ptr<InputFile> file, long long length) {
  Close();
  file_ = std::move(file);
  length_ = length;
  block_.resize(kBlockSize);
}

void LineReader::Close() {
  file_.reset();
  env_ = nullptr;
  path_.clear();
  opened_ = FileInfo();
  length_ = 0;
  bytesIn_ = 0;
  readToEnd_ = sawCr_ = sawLf_ = false;
  loneCrs_ = 0;
  std::vector<char>().swap(block_);
  pos_ = end_ = 0;
  ended_ = failed_ = false;
  error_.clear();
}

void LineReader::Fail(std::string why) {
  failed_ = ended_ = true;
  pos_ = end_ = 0;
  error_ = std::move(why);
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

bool LineReader::Refill() {
  if (ended_ || file_ == nullptr) return false;
  const size_t left = end_ - pos_;
  if (left > 0 && pos_ > 0) std::memmove(block_.data(), block_.data() + pos_, left);
  pos_ = 0;
  end_ = left;
  const long long read = file_->Read(block_.data() + end_, block_.size() - end_, &error_);
  if (read <= 0) {
    failed_ = read < 0;
    readToEnd_ = read == 0;
    ended_ = true;
    return false;
  }
  const size_t got = static_cast<size_t>(read);
  bytesIn_ += got;
  const char* from = block_.data() + end_;
  const void* z = std::memchr(from, kCtrlZ, got);
  const size_t text = z != nullptr ? static_cast<size_t>(static_cast<const char*>(z) - from) : got;
  // Whether the text has line feeds at all, and carriage returns.
  if (!sawLf_) sawLf_ = std::memchr(from, '\n', text) != nullptr;
  if (!sawCr_) sawCr_ = std::memchr(from, '\r', text) != nullptr;
  end_ += text;
  if (z != nullptr) {
    ended_ = true;
    return end_ > left;
  }
  return true;
}

std::string CarriageReturnsOnlyError(const std::string& path) {
  return path + " holds no station lines that can be read: its lines end in a carriage return alone, without a line feed";
}

std::string LoneCarriageReturnsWarning(const std::string& path, long long count) {
  return path + ": " + std::to_string(count) +
         (count == 1 ? " line ends in a CR alone and was read as part of the line before it"
                     : " lines end in a CR alone and were read as part of the line before them");
}

std::string ChangedWhileRead(const std::string& path, const FileInfo& atStart, const FileInfo& now,
                             uint64_t bytesRead, bool readToEnd) {
  std::string changed;
  if (readToEnd && bytesRead != atStart.size)
    changed = std::to_string(atStart.size) + " bytes at the start, " + std::to_string(bytesRead) + " read";
  else if (!now.exists || now.size != atStart.size || now.modified != atStart.modified)
    changed = "its size or time of change is not what it was at the start";
  return changed.empty() ? changed : path + " changed while it was read (" + changed + ")";
}

bool LineReader::ReadWhole() {
  if (failed_) return false;
  if (env_ != nullptr && ended_) {
    // The bytes after a Ctrl-Z are not read, so only the file's size and
    // time can tell then.
    error_ = ChangedWhileRead(path_, opened_, env_->Stat(path_), bytesIn_, readToEnd_);
    if (!error_.empty()) return false;
  }
  return true;
}

bool LineReader::ReadLine(char (&buf)[kLineBufferSize], size_t* charsRead, size_t* length) {
  constexpr size_t kMaxChars = kLineBufferSize - 1;
  size_t n = 0;     // characters of the piece as read
  size_t text = 0;  // characters before the first NUL
  bool nul = false;
  // Appends the plain characters [from, from + count) of the block.
  auto take = [&](const char* from, size_t count) {
    if (!nul) {
      const void* z = std::memchr(from, '\0', count);
      const size_t upto = z != nullptr ? static_cast<size_t>(static_cast<const char*>(z) - from) : count;
      std::memcpy(buf + text, from, upto);
      text += upto;
      nul = z != nullptr;
    }
    n += count;
  };
  while (n < kMaxChars) {
    if (pos_ == end_ && !Refill()) break;
    const char* from = block_.data() + pos_;
    const size_t window = std::min(end_ - pos_, kMaxChars - n);
    // The piece runs to the first line feed or carriage return in reach.
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', window));
    const size_t scan = lf != nullptr ? static_cast<size_t>(lf - from) : window;
    const char* cr = static_cast<const char*>(std::memchr(from, '\r', scan));
    if (cr == nullptr) {
      take(from, lf != nullptr ? scan + 1 : scan);
      pos_ += lf != nullptr ? scan + 1 : scan;
      if (lf != nullptr) break;
      continue;
    }
    const size_t plain = static_cast<size_t>(cr - from);
    take(from, plain);
    pos_ += plain;
    // A CR directly followed by LF reads as the LF; the byte after a CR at
    // the end of the block is read first.
    if (pos_ + 1 == end_) Refill();
    if (pos_ + 1 < end_ && block_[pos_ + 1] == '\n') {
      pos_ += 2;
      take("\n", 1);
      break;
    }
    if (pos_ + 1 < end_ && block_[pos_ + 1] != '\r') ++loneCrs_;
    pos_ += 1;
    take("\r", 1);
  }
  buf[text] = '\0';
  if (charsRead != nullptr) *charsRead = n;
  if (length != nullptr) *length = text;
  return n > 0;
}

}  // namespace zw
