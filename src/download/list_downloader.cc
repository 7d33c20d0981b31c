#include "download/list_downloader.h"

#include <algorithm>
#include <cstdint>

#include "common/numbers.h"
#include "common/path.h"
#include "download/request_options.h"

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
  if (contentLength == 0) return 0;
  const double share = 100.0 / contentLength * static_cast<double>(received);
  return static_cast<int>(std::clamp(share, 0.0, 100.0));
}

}  // namespace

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
    default: return "the download failed";
  }
}

ListDownloader::ListDownloader(std::unique_ptr<HttpTransport> transport, RunView& view, Env& env)
    : transport_(std::move(transport)), view_(view), env_(env) {}

ListDownloader::~ListDownloader() {
  EndTransfer();
  transport_.reset();
}

void ListDownloader::ShowStatusLine(std::string_view text) {
  std::string line(text);
  line += '\n';
  view_.ShowStatusText(Cut(std::move(line)));
}

int ListDownloader::DownloadWithRetry(std::string_view url, std::string_view destination) {
  int result = kDownloadOpenError;
  int busyAllowance = 16;
  int tries = 0;
  while (result != kDownloadOk) {
    result = FetchOnce(url, destination);
    if (result == kDownloadNotFound || result == kDownloadNotAList || view_.StopRequested()) break;
    if (result == kDownloadBusy) {
      env_.Pause(kBusyPauseMs);
      --busyAllowance;
      if (busyAllowance > 0) --tries;  // the first 15 busy replies cost no attempt
    }
    if (tries >= 3 || view_.StopRequested()) break;
    ++tries;
  }
  return result;
}

int ListDownloader::FetchOnce(std::string_view url, std::string_view destination) {
  if (transport_ == nullptr || !transport_->SessionOpen()) {
    ShowStatusLine("GET URL FILE SESSION CREATE ERROR");
    failureDetail_ = "no internet session";
    return kDownloadNoSession;
  }
  int code = BeginTransfer(url, destination);
  if (code == kDownloadOk) {
    while (lastRead_ != 0) {
      // A stop ends the transfer between reads; EndTransfer drops the output.
      if (view_.StopRequested()) {
        failureDetail_ = "stopped after " + std::to_string(received_) + " bytes";
        break;
      }
      ReadChunk();
    }
    if (!listWritten_)
      code = bodyRefused_ ? kDownloadNotAList : commitFailed_ ? kDownloadFileError : kDownloadIncomplete;
  }
  EndTransfer();
  return code;
}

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
  EndTransfer();
  statusCode_ = 0;
  bodyFailed_ = listWritten_ = commitFailed_ = bodyRefused_ = false;
  check_ = checkFactory_ ? checkFactory_() : nullptr;
  failureDetail_.clear();

  EnsureDialUp();
  std::string error;
  // Only web addresses are fetched; anything else fails as a request would.
  if (!parsed || (url_.serviceType != kServiceHttp && url_.serviceType != kServiceHttps))
    return OpenError(url, "not an http:// or https:// address");
  connection_ = transport_->Connect(url_.server, url_.port, url_.serviceType == kServiceHttps, &error);
  if (connection_ == nullptr) {
    if (!error.empty()) return OpenError(url, error);
    EndTransfer();
    failureDetail_ = "no connection to " + url_.server;
    return kDownloadOpenError;
  }
  request_ = connection_->OpenGetRequest(url_.object, flags, &error);
  if (request_ == nullptr) return OpenError(url, error);
  if (!request_->AddHeaders(kListRequestHeaders, kAddHeaderReplace, &error)) return OpenError(url, error);
  view_.SetProgress(5);
  if (!request_->Send(&error)) return OpenError(url, error);
  view_.SetProgress(10);
  uint32_t status = 0;
  if (!request_->QueryStatusCode(&status, &error)) return OpenError(url, error);
  statusCode_ = status;
  view_.SetProgress(15);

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
  if (status >= 200 && status < 400) {
    std::string value;
    if (request_->QueryHeader("Content-Length", &value, &error)) contentLength_ = ReadDecimalInt(value);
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

int ListDownloader::ReadChunk() {
  if (lastRead_ != 0) {
    std::string error;
    lastRead_ = request_ != nullptr ? request_->Read(buffer_, kChunkSize, &error) : 0;
    if (lastRead_ < 0 || lastRead_ > kChunkSize) {
      if (lastRead_ > kChunkSize) error = "the transport returned an oversized piece";
      ShowStatusLine(Cut("GET URL FILE READ ERROR: " + Cut(error)));
      failureDetail_ = "read error after " + std::to_string(received_) + " bytes: " + error;
      bodyFailed_ = true;
      lastRead_ = 0;
    } else if (lastRead_ > 0) {
      std::string writeError = "no list file is open";
      if (output_ != nullptr && output_->Write(buffer_, static_cast<size_t>(lastRead_), &writeError)) {
        received_ += lastRead_;
        if (check_ != nullptr) check_->Take(buffer_, static_cast<size_t>(lastRead_));
        view_.SetProgress(BodyProgress(received_, contentLength_));
        return lastRead_;
      }
      failureDetail_ = writeError + " (after " + std::to_string(received_) + " bytes)";
      bodyFailed_ = true;
    }
  }
  lastRead_ = 0;
  CompleteOutput();
  EndTransfer();
  return 0;
}

void ListDownloader::CompleteOutput() {
  if (output_ == nullptr) return;
  if (!bodyFailed_ && contentLength_ != 0 && received_ != contentLength_) {
    failureDetail_ = "received " + std::to_string(received_) + " of " +
                     std::to_string(contentLength_) + " bytes";
    bodyFailed_ = true;
  }
  if (!bodyFailed_ && check_ != nullptr) {
    const std::string verdict = check_->Verdict();
    if (!verdict.empty()) {
      // The previous list stays: this body is not one.
      ShowStatusLine(Cut("GET URL FILE IS NO LIST: " + verdict));
      failureDetail_ = verdict;
      bodyRefused_ = true;
      bodyFailed_ = true;
    }
  }
  if (!bodyFailed_) {
    std::string error;
    if (output_->Commit(&error)) {
      listWritten_ = true;
    } else {
      commitFailed_ = true;
      failureDetail_ = error;
    }
  }
  output_.reset();  // an output not committed takes its temporary file with it
}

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

void ListDownloader::CreatePathDirectories(std::string_view path) {
  std::string ignored;
  CreateFoldersAlong(env_, path, &ignored);
}

}  // namespace zw
