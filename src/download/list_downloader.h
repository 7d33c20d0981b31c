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

#include "common/env.h"
#include "common/http_transport.h"
#include "common/run_view.h"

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

/// HTTP statuses with a result of their own.
constexpr uint32_t kHttpNotFound = 404;
constexpr uint32_t kHttpServiceUnavailable = 503;

/// Looks at a body as it arrives and decides, at its end, whether it may
/// replace the list.
class BodyCheck {
 public:
  virtual ~BodyCheck() = default;
  virtual void Take(const char* data, size_t n) = 0;
  /// Empty when the body is a list; otherwise what came instead, in words.
  virtual std::string Verdict() = 0;
};
/// A fresh check for each attempt.
using BodyCheckFactory = std::function<std::unique_ptr<BodyCheck>()>;

/// The pause after a busy reply.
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

  /// Attempts until one succeeds, a 404 comes, or four attempts have counted
  /// (the first 15 busy replies do not count). The last attempt's code.
  int DownloadWithRetry(std::string_view url, std::string_view destination);
  /// One complete attempt: 0, 404, 503, -2, -3, -4, -6, -7 or -8.
  int FetchOnce(std::string_view url, std::string_view destination);
  /// Connects, sends, checks the status and opens the output:
  /// 0, 404, 503, -2, -3 or -4.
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
  BodyCheckFactory checkFactory_;
  std::unique_ptr<BodyCheck> check_;
  char buffer_[kChunkSize];
  UrlParts url_;
  uint32_t statusCode_ = 0;
  std::string failureDetail_;
  int attempts_ = 0;
};

}  // namespace zw
