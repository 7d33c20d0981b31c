// The list download: one GET of the list address, streamed into the list
// file, repeated a few times when it fails and paused when the server is
// busy. Progress and messages go to the run's view.
//
// The list file is replaced only by a complete body: the body goes into a
// temporary file beside it, which takes the list file's name when the
// attempt succeeded. A failed attempt leaves the previous list as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/run_view.h"
#include "os/env.h"
#include "os/http_transport.h"

namespace zw {

/// Result codes of one attempt (and of the whole download).
constexpr int kDownloadOk = 0;
constexpr int kDownloadNotFound = 404;
constexpr int kDownloadBusy = 503;
constexpr int kDownloadBadStatus = -2;
constexpr int kDownloadOpenError = -3;
constexpr int kDownloadFileError = -4;
constexpr int kDownloadNoSession = -6;
constexpr int kDownloadIncomplete = -7;
constexpr int kDownloadNotAList = -8;  // the body is no list (an HTML page, ...)
constexpr int kDownloadTimeLimit = -9;  // the whole download took too long
constexpr int kDownloadTooLarge = -10;  // the body is larger than the size limit
constexpr int kDownloadNotModified = 304;  // the list has not changed since the validators sent

/// HTTP statuses with a result of their own.
constexpr uint32_t kHttpNotFound = 404;
constexpr uint32_t kHttpServiceUnavailable = 503;
constexpr uint32_t kHttpNotModified = 304;

/// What the server said of the list it sent, to ask it next time whether
/// the list has changed since: its ETag and Last-Modified, as sent.
struct ListValidators {
  std::string etag;
  std::string lastModified;
  bool empty() const { return etag.empty() && lastModified.empty(); }
};

/// Looks at a body as it arrives and decides, at its end, whether it may
/// replace the list.
class BodyCheck {
 public:
  virtual ~BodyCheck() = default;
  virtual void Take(const char* data, size_t n) = 0;
  /// Empty when the body is a list; otherwise what came instead, in words.
  virtual std::string Verdict() = 0;
  /// For a body sent without a length, whose end the connection's end
  /// makes: what the body taken so far lacks to be whole in its form ("the
  /// last line has no line end"); empty when it is whole.
  virtual std::string CutShort() = 0;
};
/// A fresh check for each attempt.
using BodyCheckFactory = std::function<std::unique_ptr<BodyCheck>()>;

/// The limits of one whole download, retries and pauses included.
struct DownloadLimits {
  int timeoutSeconds = 600;               // 0: none
  int64_t maxBodyBytes = int64_t{64} << 20;  // 0: none
};

/// The pause after a busy reply, unless it asks for a longer one
/// (Retry-After).
constexpr int kBusyPauseMs = 5000;
/// The size of one read of the body.
constexpr int kChunkSize = 1024;
/// The status texts hold at most this many characters.
constexpr size_t kStatusTextMax = 511;

/// A short description of a result code, for messages ("the server is busy").
std::string DescribeDownloadResult(int code);

class ListDownloader {
 public:
  /// transport: the session (its creation may have failed; every attempt
  /// then gives -6). env: the list file, its folders and the pauses.
  ListDownloader(std::unique_ptr<HttpTransport> transport, RunView& view, Env& env);
  virtual ~ListDownloader();
  ListDownloader(const ListDownloader&) = delete;
  ListDownloader& operator=(const ListDownloader&) = delete;

  /// Every body goes through a check before it replaces the list; a body
  /// that fails it gives -8, and no further attempt is made.
  void SetBodyCheck(BodyCheckFactory factory) { checkFactory_ = std::move(factory); }
  void SetLimits(const DownloadLimits& limits) { limits_ = limits; }
  /// A complete body is left in its temporary file, finished but not yet
  /// in the list file's place, and handed over by TakePendingList: the
  /// caller commits it (or drops it) when it knows whether the run succeeded.
  void KeepPending(bool keep) { keepPending_ = keep; }
  std::unique_ptr<OutputFile> TakePendingList() { return std::move(pending_); }
  /// Every request asks for the list only when it has changed since these
  /// (If-None-Match, If-Modified-Since); a 304 answer then gives 304 and no
  /// further attempt. Empty: the list is always asked for.
  void SetValidators(ListValidators v) { validators_ = std::move(v); }
  /// The validators of the last list received (empty ones the server did not send).
  const ListValidators& receivedValidators() const { return receivedValidators_; }

  /// Attempts until one succeeds, a 404 comes, or four attempts have counted
  /// (the first 15 busy replies do not count). The last attempt's code.
  /// The time limit, a body that is no list, too large or cannot be written
  /// end it without a further attempt. A busy reply's Retry-After is
  /// waited for (at least the usual pause); one that asks to wait past the
  /// time limit ends the download at once.
  int DownloadWithRetry(std::string_view url, std::string_view destination);
  /// One complete attempt: 0, 304, 404, 503, -2, -3, -4, -6, -7, -8, -9 or -10.
  int FetchOnce(std::string_view url, std::string_view destination);
  /// Connects, sends, checks the status and opens the output:
  /// 0, 304, 404, 503, -2, -3 or -4.
  int BeginTransfer(std::string_view url, std::string_view destination);
  /// One read of at most 1024 bytes and its write: the bytes handled, 0 when
  /// the transfer has ended (body complete, read error or short write).
  int ReadChunk();
  /// Closes request and connection and drops an output that was not
  /// completed; harmless when nothing is open.
  void EndTransfer();
  /// Dial-up check, at most once per program run.
  int EnsureDialUp();
  /// Creates each directory along a file path (not the file itself);
  /// failures, such as an existing directory, are ignored.
  void CreatePathDirectories(std::string_view path);

  /// Writes text + "\n" into the status field, cut to 511 characters.
  void ShowStatusLine(std::string_view text);

  /// The HTTP status of the last response.
  uint32_t statusCode() const { return statusCode_; }
  /// Content-Length of the last response, 0 when absent.
  int32_t contentLength() const { return contentLength_; }
  /// Body bytes written in the current or last attempt.
  int64_t received() const { return received_; }
  /// What went wrong in the last failed attempt, in words ("HTTP status 500").
  const std::string& failureDetail() const { return failureDetail_; }
  /// The attempts that the last DownloadWithRetry made, busy replies included.
  int attempts() const { return attempts_; }

 private:
  int OpenError(std::string_view url, const std::string& error);
  void CompleteOutput();
  /// Milliseconds left of the time limit; INT64_MAX when there is none.
  int64_t TimeLeftMs();
  /// Ends the body for a limit or a write error: the message, the detail,
  /// the code the attempt gives, and no further attempt.
  void StopBody(int code, const std::string& message, const std::string& detail);
  int TimeLimitReached();
  /// A busy server's Retry-After as seconds from now: a number of seconds
  /// or an HTTP date; -1 when it is neither.
  int64_t RetryAfterSeconds(std::string_view value);
  /// The pause after a busy reply, ms long; false when a stop came.
  bool PauseWhileBusy(int64_t ms);
  /// Ends the download when a busy server asks to wait past the time limit.
  int WaitPastTimeLimit();
  int TooLarge(int64_t size);
  /// What a body without a length lacks to be whole: the check's say, or
  /// without a check a line end at its end; empty when it is whole.
  std::string BodyCutShort();

  std::unique_ptr<HttpTransport> transport_;
  RunView& view_;
  Env& env_;

  std::unique_ptr<HttpConnection> connection_;
  std::unique_ptr<HttpRequest> request_;
  std::unique_ptr<OutputFile> output_;
  int32_t contentLength_ = 0;
  int64_t received_ = 0;
  int lastRead_ = 0;
  bool bodyFailed_ = false;    // read error or short write in this attempt
  bool listWritten_ = false;   // this attempt's body replaced the list file
  bool commitFailed_ = false;  // the complete body could not replace it
  bool bodyRefused_ = false;   // the complete body failed the check
  bool hasLength_ = false;     // the response named its length
  bool chunked_ = false;       // the response came in chunks
  int64_t retryAfterSeconds_ = -1;  // what the last busy reply asked to wait, -1: nothing
  int bodyCode_ = 0;           // the code of a body ended by a limit or a write error
  bool stopRetrying_ = false;  // no attempt after this one
  char lastByte_ = 0;          // of the body so far
  DownloadLimits limits_;
  int64_t deadlineMs_ = 0;     // 0: no time limit running
  bool keepPending_ = false;
  std::unique_ptr<OutputFile> pending_;
  ListValidators validators_;
  ListValidators receivedValidators_;
  BodyCheckFactory checkFactory_;
  std::unique_ptr<BodyCheck> check_;
  char buffer_[kChunkSize];
  UrlParts url_;
  uint32_t statusCode_ = 0;
  std::string failureDetail_;
  int attempts_ = 0;
};

}  // namespace zw
