/*
 * Fetches a list over HTTP or HTTPS into a file, with retries, a common time limit and a size
 * limit. DownloadWithRetry calls FetchOnce; BeginTransfer opens the request and the output, and
 * ReadChunk then moves the body piece by piece until lastRead_ is 0. CompleteOutput decides
 * whether the body may take the list's place, and EndTransfer closes what is open. The steps
 * report to each other through member fields that BeginTransfer sets back for a new attempt:
 * bodyFailed_ bars the commit, bodyCode_ carries a special result and stopRetrying_ ends the retry
 * loop.
 */
#include "download/list_downloader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "common/numbers.h"
#include "common/path.h"
#include "os/request_options.h"

namespace zw {

namespace {

std::string Cut(std::string text, size_t max = kStatusTextMax) {
  if (text.size() > max) text.resize(max);
  return text;
}

// The share of the body received, 0..100. A server may send more than its
// Content-Length, or a negative one: the share stays in range, so that it
// converts to int.
int BodyProgress(int64_t received, int32_t contentLength) {
  // 0 stands for an unknown length; the progress then stays at 0 and nothing is divided by zero.
  if (contentLength == 0) return 0;
  // Computed in double, so a large byte count cannot overflow: 512 of 2048 bytes gives 25. A
  // negative length gives a negative share, which the clamp turns into 0.
  const double share = 100.0 / contentLength * static_cast<double>(received);
  return static_cast<int>(std::clamp(share, 0.0, 100.0));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A Content-Length as the size it names, for the size limit: digits after
// blanks, as large as they come (a 3 GB length does not wrap); -1 for none.
int64_t NamedSize(std::string_view value) {
  size_t i = 0;
  while (i < value.size() && IsBlank(value[i])) ++i;
  // Without this test a text such as "abc" would come out as size 0 rather than as no size.
  if (i == value.size() || value[i] < '0' || value[i] > '9') return -1;
  int64_t n = 0;
  // Stops at the first character that is no digit, so "12abc" gives 12. Once another digit might
  // overflow, n becomes INT64_MAX and stays there, which still compares as larger than a size
  // limit.
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
    n = n > (INT64_MAX - 9) / 10 ? INT64_MAX : n * 10 + (value[i] - '0');
  return n;
}

// Lowers ASCII letters first, since coding names are case-insensitive: "gzip, Chunked" counts as
// well.
bool NamesChunked(std::string value) {
  for (char& c : value) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  return value.find("chunked") != std::string::npos;
}

// Days since 1970-01-01 of a date of the Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // is the last day of its year.
  y -= m <= 2;
  // Division truncates toward zero; the shift by 399 makes it round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, 1 March being 0. For 6 November the month index is 8, (153 * 8 +
  // 2) / 5 is 245, and the day makes it 250.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1994-11-06 era is 4 and doe 144155: 584388 + 144155 - 719468 = 9075 days.
  return era * 146097 + doe - 719468;
}

// An HTTP date, "Sun, 06 Nov 1994 08:49:37 GMT", as seconds since 1970;
// -1 when the text has another shape.
int64_t HttpDateSeconds(std::string_view v) {
  static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const size_t comma = v.find(", ");
  if (comma == std::string_view::npos) return -1;
  // The weekday is skipped without being compared with the date.
  v.remove_prefix(comma + 2);
  int day = 0, year = 0, h = 0, m = 0, sec = 0;
  char month[4] = {};
  char zone[4] = {};
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string text(v);
  // The widths keep month and zone within their four chars, terminator included. Fewer than seven
  // fields means another shape of date.
  if (std::sscanf(text.c_str(), "%2d %3s %4d %2d:%2d:%2d %3s", &day, month, &year, &h, &m, &sec, zone) != 7)
    return -1;
  const size_t at = kMonths.find(month);
  // A month must be found at a multiple of three, or "anF" would match across two names; "Nov" is
  // at 30 and becomes month 11. Second 60 is let through for leap seconds.
  if (std::string_view(zone) != "GMT" || at == std::string_view::npos || at % 3 != 0 || day < 1 || day > 31 ||
      h > 23 || m > 59 || sec > 60)
    return -1;
  return DaysFromCivil(year, static_cast<int>(at / 3) + 1, day) * 86400 + h * 3600 + m * 60 + sec;
}

std::string Seconds(int64_t n) { return std::to_string(n) + (n == 1 ? " second" : " seconds"); }

// Uses MiB only when nothing is lost by it: 67108864 gives "64 MiB", 1000000 gives "1000000
// bytes".
std::string Mib(int64_t bytes) {
  const int64_t mib = bytes >> 20;
  return (mib << 20) == bytes ? std::to_string(mib) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

// The texts are fragments without capital or full stop, to be set into a longer message. A new
// result code needs a case here, or it reads as the general failure.
std::string DescribeDownloadResult(int code) {
  switch (code) {
    case kDownloadOk: return "the list was received";
    case kDownloadNotFound: return "the list address was not found";
    case kDownloadBusy: return "the server stayed busy";
    case kDownloadBadStatus: return "the server did not send the list";
    case kDownloadOpenError: return "the request could not be made";
    case kDownloadFileError: return "the list file could not be written";
    case kDownloadNoSession: return "no internet session could be opened";
    case kDownloadIncomplete: return "the list arrived incomplete";
    case kDownloadNotAList: return "the server did not send a list";
    case kDownloadTimeLimit: return "the download took longer than its time limit";
    case kDownloadTooLarge: return "the list is larger than the size limit";
    case kDownloadNotModified: return "the list has not changed";
    default: return "the download failed";
  }
}

// Takes over the transport but keeps only references to view and env, so both must outlive this
// object.
ListDownloader::ListDownloader(std::unique_ptr<HttpTransport> transport, RunView& view, Env& env)
    : transport_(std::move(transport)), view_(view), env_(env) {}

// Request and connection are closed while the transport they came from still exists.
ListDownloader::~ListDownloader() {
  EndTransfer();
  transport_.reset();
}

// The line end is added before the cut, so a text of 511 characters or more is shown without it.
void ListDownloader::ShowStatusLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  view_.ShowStatusText(Cut(std::move(line)));
}

// Four attempts that count end the loop: tries goes 0, 1, 2, 3 and the fourth meets the test for
// 3. A server that is busy throughout, with time enough, is asked 19 times, 15 free and 4 counted.
int ListDownloader::DownloadWithRetry(std::string_view url, std::string_view destination) {
  int result = kDownloadOpenError;
  int busyAllowance = 16;
  int tries = 0;
  attempts_ = 0;
  // One time limit for all attempts and pauses together.
  deadlineMs_ = limits_.timeoutSeconds > 0
                    ? env_.MonotonicMs() + int64_t{limits_.timeoutSeconds} * 1000
                    : 0;
  while (result != kDownloadOk) {
    ++attempts_;
    result = FetchOnce(url, destination);
    // The attempt's own code stays the result here. stopRetrying_ covers the limits, a failed
    // write and a refused body, which another attempt would meet again.
    if (result == kDownloadNotFound || result == kDownloadNotModified || stopRetrying_ ||
        view_.StopRequested())
      break;
    if (result == kDownloadBusy) {
      // The server may say when to ask again: never sooner than that, and
      // not at all when that is past the time limit.
      if (retryAfterSeconds_ >= 0 && retryAfterSeconds_ * 1000 > TimeLeftMs()) {
        result = WaitPastTimeLimit();
        break;
      }
      // Without a Retry-After the field is -1, so the maximum is the usual 5000 ms; 2 seconds also
      // gives 5000, and 120 seconds gives 120000.
      if (!PauseWhileBusy(std::max<int64_t>(kBusyPauseMs, retryAfterSeconds_ * 1000))) break;
      --busyAllowance;
      // Takes back in advance the ++tries below. The allowance starts at 16 and is lowered first,
      // so the 16th busy reply finds 0 and counts.
      if (busyAllowance > 0) --tries;  // the first 15 busy replies cost no attempt
    }
    if (tries >= 3 || view_.StopRequested()) break;
    ++tries;
    // The pause may have used up the time, so this is asked again before a new attempt starts.
    if (TimeLeftMs() <= 0) {
      result = TimeLimitReached();
      break;
    }
  }
  // Clears the limit, so that a later direct call of FetchOnce does not run against an old
  // deadline.
  deadlineMs_ = 0;
  return result;
}

bool ListDownloader::PauseWhileBusy(int64_t ms) {
  // Paused in steps, so that a stop is taken between them; never past the
  // time limit.
  ms = std::min(ms, std::max<int64_t>(TimeLeftMs(), 0));
  // A wait of 12000 ms is taken as 5000, 5000 and 2000. With no time left the loop is skipped, and
  // the caller finds the limit itself.
  while (ms > 0) {
    const int step = static_cast<int>(std::min<int64_t>(ms, kBusyPauseMs));
    env_.Pause(step);
    ms -= step;
    // Not asked after the last step: DownloadWithRetry asks for a stop right after this returns.
    if (ms > 0 && view_.StopRequested()) return false;
  }
  return true;
}

// Only words the failure; the caller leaves the loop. The result stays the busy code, not the time
// limit's, because the limit has not been reached yet.
int ListDownloader::WaitPastTimeLimit() {
  const int64_t left = std::max<int64_t>(TimeLeftMs(), 0) / 1000;
  const std::string asked = Seconds(retryAfterSeconds_);
  ShowStatusLine("GET URL FILE SERVER BUSY: asked to wait " + asked + ", past the time limit");
  failureDetail_ = "the server is busy and asks to be asked again in " + asked + " (Retry-After), but only " +
                   Seconds(left) + " of the time limit of " + Seconds(limits_.timeoutSeconds) +
                   " are left; the download stopped without waiting";
  return kDownloadBusy;
}

// INT64_MAX lets callers compare and take minimums without a special case for no limit. The result
// is zero or negative once the deadline has come.
int64_t ListDownloader::TimeLeftMs() {
  if (deadlineMs_ == 0) return INT64_MAX;
  return deadlineMs_ - env_.MonotonicMs();
}

// Also used before a body has begun, when a limit is hit in BeginTransfer. The code must not be 0,
// since FetchOnce and ReadChunk read 0 in bodyCode_ as not stopped.
void ListDownloader::StopBody(int code, const std::string& message, const std::string& detail) {
  ShowStatusLine(Cut(message));
  failureDetail_ = detail;
  bodyCode_ = code;
  bodyFailed_ = true;
  stopRetrying_ = true;
}

int ListDownloader::TimeLimitReached() {
  const std::string limit =
      std::to_string(limits_.timeoutSeconds) + (limits_.timeoutSeconds == 1 ? " second" : " seconds");
  StopBody(kDownloadTimeLimit, "GET URL FILE TIME LIMIT: not received within " + limit,
           "not received within its time limit of " + limit + ", retries included; " +
               std::to_string(received_) + " bytes had arrived in the last attempt");
  return kDownloadTimeLimit;
}

// size appears in the detail only when a Content-Length gave it away before the body; otherwise
// the text names the limit that was passed.
int ListDownloader::TooLarge(int64_t size) {
  const std::string limit = Mib(limits_.maxBodyBytes);
  StopBody(kDownloadTooLarge, "GET URL FILE TOO LARGE: more than " + limit,
           "the body is larger than its limit of " + limit + " (" +
               (hasLength_ && received_ == 0 ? "Content-Length " + std::to_string(size)
                                             : "more than " + std::to_string(limits_.maxBodyBytes) + " bytes arrived") +
               ")");
  return kDownloadTooLarge;
}

int ListDownloader::FetchOnce(std::string_view url, std::string_view destination) {
  if (transport_ == nullptr || !transport_->SessionOpen()) {
    ShowStatusLine("GET URL FILE SESSION CREATE ERROR");
    failureDetail_ = "no internet session";
    return kDownloadNoSession;
  }
  int code = BeginTransfer(url, destination);
  if (code == kDownloadOk) {
    // BeginTransfer leaves lastRead_ non-zero to let the loop start. ReadChunk finishes the output
    // itself when it sets it to 0.
    while (lastRead_ != 0) {
      // A stop ends the transfer between reads; EndTransfer drops the output.
      if (view_.StopRequested()) {
        failureDetail_ = "stopped after " + std::to_string(received_) + " bytes";
        break;
      }
      ReadChunk();
    }
    // BeginTransfer's 0 only means that the body could start. listWritten_ decides; a stop leaves
    // it false with no special flag set, so it ends as incomplete.
    if (!listWritten_)
      code = bodyCode_ != 0 ? bodyCode_
             : bodyRefused_ ? kDownloadNotAList
             : commitFailed_ ? kDownloadFileError
                             : kDownloadIncomplete;
  }
  EndTransfer();
  return code;
}

// The status text gets a shortened error, while failureDetail_ keeps it whole. The detail survives
// EndTransfer, which touches only the open objects.
int ListDownloader::OpenError(std::string_view url, const std::string& error) {
  std::string text = "GET URL FILE OPEN ERROR\nURL:";
  text.append(url);
  text += '\n';
  text += Cut(error);
  ShowStatusLine(Cut(std::move(text)));
  EndTransfer();
  failureDetail_ = error;
  return kDownloadOpenError;
}

int ListDownloader::BeginTransfer(std::string_view url, std::string_view destination) {
  url_ = UrlParts();
  const bool parsed = transport_->ParseUrl(url, &url_);
  const uint32_t flags = RequestFlagsFor(url_.serviceType);

  view_.SetProgress(1);
  contentLength_ = 0;
  // Closes whatever an earlier attempt left open before its state is cleared.
  EndTransfer();
  statusCode_ = 0;
  retryAfterSeconds_ = -1;
  bodyFailed_ = listWritten_ = commitFailed_ = bodyRefused_ = false;
  hasLength_ = chunked_ = stopRetrying_ = false;
  bodyCode_ = 0;
  lastByte_ = 0;
  // A finished list that was not fetched with TakePendingList is dropped when a new attempt
  // begins.
  pending_.reset();
  check_ = checkFactory_ ? checkFactory_() : nullptr;
  failureDetail_.clear();

  EnsureDialUp();
  std::string error;
  // Only web addresses are fetched; anything else fails as a request would.
  if (!parsed || (url_.serviceType != kServiceHttp && url_.serviceType != kServiceHttps))
    return OpenError(url, "not an http:// or https:// address");
  connection_ = transport_->Connect(url_.server, url_.port, url_.serviceType == kServiceHttps, &error);
  if (connection_ == nullptr) {
    // With no error text nothing is shown in the status field; only the detail names the server.
    if (!error.empty()) return OpenError(url, error);
    EndTransfer();
    failureDetail_ = "no connection to " + url_.server;
    return kDownloadOpenError;
  }
  request_ = connection_->OpenGetRequest(url_.object, flags, &error);
  if (request_ == nullptr) return OpenError(url, error);
  if (!request_->AddHeaders(kListRequestHeaders, kAddHeaderReplace, &error)) return OpenError(url, error);
  // The values go back exactly as the server sent them, with no quotes added.
  if (!validators_.empty()) {
    std::string ask;
    if (!validators_.etag.empty()) ask += "If-None-Match: " + validators_.etag + "\r\n";
    if (!validators_.lastModified.empty()) ask += "If-Modified-Since: " + validators_.lastModified + "\r\n";
    if (!request_->AddHeaders(ask, kAddHeaderReplace | kAddHeaderAdd, &error)) return OpenError(url, error);
  }
  view_.SetProgress(5);
  if (TimeLeftMs() <= 0) {
    EndTransfer();
    return TimeLimitReached();
  }
  // The wait is a 32-bit number of milliseconds, so a longer remaining time is capped rather than
  // wrapped.
  if (deadlineMs_ != 0) request_->LimitWait(static_cast<uint32_t>(std::min<int64_t>(TimeLeftMs(), UINT32_MAX)));
  if (!request_->Send(&error)) {
    // A send that fails once the time is up is reported as the time limit, which also ends the
    // retries.
    if (TimeLeftMs() <= 0) {
      EndTransfer();
      return TimeLimitReached();
    }
    return OpenError(url, error);
  }
  view_.SetProgress(10);
  uint32_t status = 0;
  if (!request_->QueryStatusCode(&status, &error)) return OpenError(url, error);
  statusCode_ = status;
  view_.SetProgress(15);

  // Without validators a 304 answers no question that was asked; it then falls into the redirect
  // branch and gives a bad status.
  if (status == kHttpNotModified && !validators_.empty()) {
    // The list in place is the server's list still.
    EndTransfer();
    failureDetail_ = "HTTP status 304, not modified";
    return kDownloadNotModified;
  }
  if (status >= 300 && status < 400) {
    // Redirects are not followed, and a redirect's body is not the list.
    std::string location;
    if (!request_->QueryHeader("Location", &location, &error)) location = "(none)";
    EndTransfer();
    std::string text = "URL MOVED: HTTP " + std::to_string(status) + "\nURL: ";
    text.append(url);
    text += "\nLocation: " + location;
    ShowStatusLine(Cut(std::move(text)));
    failureDetail_ = "HTTP status " + std::to_string(status) + ", moved to " + location;
    return kDownloadBadStatus;
  }
  // The 3xx statuses have returned above, so what gets in here is 200 to 299.
  if (status >= 200 && status < 400) {
    std::string value;
    int64_t namedSize = -1;
    if (request_->QueryHeader("Content-Length", &value, &error)) {
      hasLength_ = true;
      // The length is read twice: contentLength_ has 32 bits and serves progress and the
      // completeness test, while namedSize has 64 bits and serves the size limit.
      contentLength_ = ReadDecimalInt(value);
      namedSize = NamedSize(value);
    }
    if (request_->QueryHeader("Transfer-Encoding", &value, &error)) chunked_ = NamesChunked(value);
    // Taken from the headers before the body is in, so they describe the stored list only once the
    // attempt has succeeded. A 304 leaves the earlier ones as they are.
    receivedValidators_ = ListValidators();
    if (request_->QueryHeader("ETag", &value, &error)) receivedValidators_.etag = value;
    if (request_->QueryHeader("Last-Modified", &value, &error)) receivedValidators_.lastModified = value;
    // A missing length is -1 and passes; a length equal to the limit passes too.
    if (limits_.maxBodyBytes > 0 && namedSize > limits_.maxBodyBytes) {
      // Not worth reading: the server says how large it is.
      EndTransfer();
      return TooLarge(namedSize);
    }
    view_.SetProgress(20);
    view_.SetProgress(25);
    CreatePathDirectories(destination);
    lastRead_ = 1023;  // any non-zero value: it starts the transfer loop
    received_ = 0;
    output_ = env_.CreateReplacing(std::string(destination), &error);
    if (output_ != nullptr) return kDownloadOk;
    failureDetail_ = error;
    return kDownloadFileError;
  }
  // The header has to be read before EndTransfer closes the request.
  if (status == kHttpServiceUnavailable) {
    std::string value;
    if (request_->QueryHeader("Retry-After", &value, &error)) retryAfterSeconds_ = RetryAfterSeconds(value);
  }
  EndTransfer();
  failureDetail_ = "HTTP status " + std::to_string(status);
  if (status == kHttpServiceUnavailable) return kDownloadBusy;
  if (status == kHttpNotFound) {
    std::string text = "URL NOT FOUND\nURL: ";
    text.append(url);
    ShowStatusLine(Cut(std::move(text)));
    return kDownloadNotFound;
  }
  return kDownloadBadStatus;
}

int64_t ListDownloader::RetryAfterSeconds(std::string_view value) {
  while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
  // Without a time limit, a wait of more than a day is taken as a day.
  constexpr int64_t kLongest = 86400;
  // Demands digits throughout, because NamedSize alone would accept "12abc". "120" gives 120, and
  // "9999999" is held to 86400.
  if (!value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos)
    return std::min(NamedSize(value), kLongest);
  const int64_t at = HttpDateSeconds(value);
  if (at < 0) return -1;
  // A date that has already passed gives 0, and the caller then makes its usual pause.
  return std::clamp<int64_t>(at - env_.NowSeconds(), 0, kLongest);
}

int ListDownloader::ReadChunk() {
  if (lastRead_ != 0) {
    std::string error;
    if (TimeLeftMs() <= 0) {
      TimeLimitReached();
      lastRead_ = 0;
    } else {
      if (request_ != nullptr && deadlineMs_ != 0)
        request_->LimitWait(static_cast<uint32_t>(std::min<int64_t>(TimeLeftMs(), UINT32_MAX)));
      // A missing request counts as the end of the body.
      lastRead_ = request_ != nullptr ? request_->Read(buffer_, kChunkSize, &error) : 0;
    }
    if (bodyCode_ != 0) {
      // ended by the time limit
    } else if (lastRead_ < 0 || lastRead_ > kChunkSize) {
      // A failed read after the deadline is the time limit's doing, so it gets that code and no
      // retry; other read errors may be tried again.
      if (TimeLeftMs() <= 0) {
        TimeLimitReached();  // the wait was cut short by the limit
      } else {
        if (lastRead_ > kChunkSize) error = "the transport returned an oversized piece";
        ShowStatusLine(Cut("GET URL FILE READ ERROR: " + Cut(error)));
        failureDetail_ = "read error after " + std::to_string(received_) + " bytes: " + error;
        bodyFailed_ = true;
      }
      lastRead_ = 0;
    } else if (lastRead_ > 0 && limits_.maxBodyBytes > 0 && received_ + lastRead_ > limits_.maxBodyBytes) {
      TooLarge(received_ + lastRead_);
    } else if (lastRead_ > 0) {
      std::string writeError = "no list file is open";
      if (output_ != nullptr && output_->Write(buffer_, static_cast<size_t>(lastRead_), &writeError)) {
        // Count, last byte and check move on only after a successful write, so they describe
        // exactly what is in the file.
        received_ += lastRead_;
        lastByte_ = buffer_[lastRead_ - 1];
        if (check_ != nullptr) check_->Take(buffer_, static_cast<size_t>(lastRead_));
        view_.SetProgress(BodyProgress(received_, contentLength_));
        // The one return that keeps the transfer open; the other paths go on to the closing steps
        // below.
        return lastRead_;
      }
      // A full disk says so, in the system's words.
      StopBody(kDownloadFileError, "GET URL FILE WRITE ERROR: " + writeError,
               writeError + " (after " + std::to_string(received_) + " bytes)");
    }
  }
  lastRead_ = 0;
  // Must come before EndTransfer, which would drop the output before it could be committed.
  CompleteOutput();
  EndTransfer();
  return 0;
}

void ListDownloader::CompleteOutput() {
  if (output_ == nullptr) return;
  // Too many bytes fail as well as too few: 1000 of 2048 ends as incomplete and may be retried. A
  // length of 0 skips the test.
  if (!bodyFailed_ && contentLength_ != 0 && received_ != contentLength_) {
    failureDetail_ = "received " + std::to_string(received_) + " of " +
                     std::to_string(contentLength_) + " bytes";
    bodyFailed_ = true;
  }
  // A chunked body marks its own end, and one with a length was measured above; only a body with
  // neither needs this look at its form.
  if (!bodyFailed_ && !hasLength_ && !chunked_) {
    // Without a length the end of the connection ends the body: only its
    // own form tells a whole list from one cut short.
    if (const std::string lacks = BodyCutShort(); !lacks.empty()) {
      failureDetail_ = lacks + " after " + std::to_string(received_) +
                       " bytes: the connection ended before the whole list was in (the server sent no length)";
      bodyFailed_ = true;
    }
  }
  // Asked only of a body that passed the tests above, so a cut-off list is retried as incomplete
  // instead of being refused as no list.
  if (!bodyFailed_ && check_ != nullptr) {
    const std::string verdict = check_->Verdict();
    if (!verdict.empty()) {
      // The previous list stays: this body is not one.
      ShowStatusLine(Cut("GET URL FILE IS NO LIST: " + verdict));
      failureDetail_ = verdict;
      bodyRefused_ = true;
      bodyFailed_ = true;
      stopRetrying_ = true;  // the server would send it again
    }
  }
  if (!bodyFailed_) {
    std::string error;
    if (keepPending_ ? output_->Seal(&error) : output_->Commit(&error)) {
      listWritten_ = true;
      // The move empties output_, so the reset below leaves the pending list alone.
      if (keepPending_) pending_ = std::move(output_);
    } else {
      commitFailed_ = true;
      failureDetail_ = error;
    }
  }
  output_.reset();  // an output not committed takes its temporary file with it
}

std::string ListDownloader::BodyCutShort() {
  if (check_ != nullptr) return check_->CutShort();
  // lastByte_ is 0 until something has been written, so an empty body also counts as cut short.
  return lastByte_ == '\n' || lastByte_ == '\r' ? "" : "the last line has no line end";
}

// Each pointer is cleared after its close, so repeated calls do nothing more. The request goes
// before the connection it was opened on, and pending_ is left untouched.
void ListDownloader::EndTransfer() {
  if (request_ != nullptr) {
    request_->Close();
    request_.reset();
  }
  if (connection_ != nullptr) {
    connection_->Close();
    connection_.reset();
  }
  output_.reset();
}

int ListDownloader::EnsureDialUp() { return transport_->EnsureDialUp(); }

// The errors can be ignored because a folder that is really missing shows when the output file is
// created next.
void ListDownloader::CreatePathDirectories(std::string_view path) {
  std::string ignored;
  CreateFoldersAlong(env_, path, &ignored);
}

}  // namespace zw
