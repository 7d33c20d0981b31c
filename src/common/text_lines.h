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
  int NextChar();  // text-mode byte, or -1 at the end
  int NextByte();  // raw byte, or -1 at the end or on a read error
  std::unique_ptr<InputFile> file_;
  long long length_ = 0;
  bool ended_ = false;    // the text has ended (end of file or Ctrl-Z)
  bool drained_ = false;  // the file has nothing more to give
  bool failed_ = false;
  std::string error_;
  int pushback_ = -2;
  // Bytes read from the file and not yet handed out.
  char block_[65536];
  size_t blockAt_ = 0, blockEnd_ = 0;
};

}  // namespace zw
