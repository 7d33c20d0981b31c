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

#include "os/env.h"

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
  /// Once ReadLine has come to the end, on the thread that opened the
  /// reader: true when the file was read whole and unchanged. False with
  /// error() when it could not be read to its end, or when it changed while
  /// it was read: other bytes came in than its size said at the start, or
  /// its size or time of change is no longer what it was (a file opened
  /// through an env only).
  bool ReadWhole();
  /// Whether the text read holds a carriage return but no line feed: its
  /// lines end in CR alone, which the reader does not take for a line end.
  bool CarriageReturnsOnly() const { return sawCr_ && !sawLf_; }
  /// The carriage returns read so far that stand alone inside the text (not
  /// before a line feed, another CR or the end): each ends a line in CR
  /// alone, which the reader keeps in the line it goes on to.
  long long LoneCarriageReturns() const { return loneCrs_; }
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
  /// as read (line feed included); *length (when given) is strlen(buf).
  /// False at the end of the file.
  bool ReadLine(char (&buf)[kLineBufferSize], size_t* charsRead = nullptr, size_t* length = nullptr);

  void Close();

 private:
  static constexpr size_t kBlockSize = 1 << 18;
  // Moves the unread bytes to the front and reads the next block after them;
  // false when no byte was added. A Ctrl-Z or a read error ends the bytes
  // for good.
  bool Refill();

  std::unique_ptr<InputFile> file_;
  Env* env_ = nullptr;  // when opened through an env: the file's path and what it was then
  std::string path_;
  FileInfo opened_;
  long long length_ = 0;
  uint64_t bytesIn_ = 0;    // raw bytes read, before any line-end handling
  bool readToEnd_ = false;  // the file said it had no more bytes (not a Ctrl-Z)
  bool sawCr_ = false;
  bool sawLf_ = false;
  long long loneCrs_ = 0;
  std::vector<char> block_;  // bytes as read, [pos_, end_) not yet cut
  size_t pos_ = 0;
  size_t end_ = 0;
  bool ended_ = false;  // no further bytes after end_
  bool failed_ = false;
  std::string error_;
};

/// Why the file at path changed while it was read, or empty when it did
/// not: atStart and now are what it was when it was opened and what it is
/// after the read; bytesRead the raw bytes that came in, compared with its
/// size only when the read went to the file's end (readToEnd).
std::string ChangedWhileRead(const std::string& path, const FileInfo& atStart, const FileInfo& now,
                             uint64_t bytesRead, bool readToEnd);

/// Why a list whose lines end in a carriage return alone is refused.
std::string CarriageReturnsOnlyError(const std::string& path);
/// The warning of a list that has line feeds and also count lines that end
/// in a carriage return alone.
std::string LoneCarriageReturnsWarning(const std::string& path, long long count);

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
