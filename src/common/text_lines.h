// Text files as the host's lists are read: opened in binary, with the Windows
// C runtime's text-mode rules applied here, the same on every platform (CR
// directly followed by LF is dropped, a lone CR stays, a Ctrl-Z byte ends the
// file), and cut into lines as fgets cuts them into a 255-byte buffer: a piece
// ends after an LF or after 254 characters, and a longer physical line goes on
// as further pieces, each a line of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/env.h"

namespace zw {

constexpr size_t kLineBufferSize = 255;

class LineReader {
 public:
  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  /// Opens the file through env; false with error() when it cannot be
  /// opened or is not a plain file.
  bool Open(Env& env, const std::string& path);
  /// Reads from file instead, of the given length.
  void Start(std::unique_ptr<InputFile> file, long long length);
  bool IsOpen() const { return file_ != nullptr; }
  /// True when the file could not be read to its end; ReadLine then ended
  /// early. error() says why.
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  /// Ends the reading as a read error does: failed(), with why as error().
  void Fail(std::string why);
  /// Length of the file in bytes (for the progress scale).
  long long FileLength() const { return length_; }
  /// range / FileLength(), or 0.0 for an empty file, so that a progress
  /// scale never divides by zero.
  double ProgressScale(double range) const;

  /// Reads the next piece into buf, zero-terminated; the line feed, when the
  /// piece has one, is kept at its end. A NUL byte inside the piece ends its
  /// text. *charsRead (when given) is the number of characters of the piece
  /// as read (line feed included). False at the end of the file.
  bool ReadLine(char (&buf)[kLineBufferSize], size_t* charsRead = nullptr);

  void Close();

 private:
  static constexpr size_t kBlockSize = 1 << 18;
  // Moves the unread bytes to the front and reads the next block after them;
  // false when no byte was added. A Ctrl-Z or a read error ends the bytes
  // for good.
  bool Refill();

  std::unique_ptr<InputFile> file_;
  long long length_ = 0;
  std::vector<char> block_;  // bytes as read, [pos_, end_) not yet cut
  size_t pos_ = 0;
  size_t end_ = 0;
  bool ended_ = false;  // no further bytes after end_
  bool failed_ = false;
  std::string error_;
};

/// The progress of a list parser over its file: start plus the integer part
/// of (characters read so far x range / file length). The count is 64-bit,
/// as a list may pass 2 GiB, and the position stays in start..start + range.
class ListProgress {
 public:
  ListProgress(int start, int range, const LineReader& reader);
  /// Counts chars more characters read; returns the position.
  int Advance(size_t chars);
  long long CharsSoFar() const { return chars_; }

 private:
  int start_;
  int range_;
  double scale_;
  long long chars_ = 0;
};

}  // namespace zw
