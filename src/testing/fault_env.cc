/*
 * Wraps an inner Env so that chosen operations fail: a counted operation asks Fails first, and a
 * planned fault returns before the inner Env is reached. Files are wrapped as they are opened, and
 * so are the HTTP client, its connections and their requests. The wrappers hold a reference to the
 * one FaultEnv, so a single set of counts runs through them all, and the FaultEnv must outlive
 * them. Errors of the inner Env itself come back as they are.
 */
#include "testing/fault_env.h"

#include <algorithm>

#include "common/ini_file.h"

namespace zw::testing {

namespace {

// Fails puts these after the operation and a colon, as in "cannot open a.txt: Input/output error".
constexpr const char* kIoError = "Input/output error";
constexpr const char* kNoSpace = "No space left on device";
constexpr const char* kDenied = "Permission denied";

// Read counts the bytes it has handed out in read_ and stops at limit_. With a limit of 100 and
// reads of 64 bytes, the first gives 64, the second is cut to 36 and the third fails. A file
// exactly as long as its limit therefore ends in an error, not in a read of 0 bytes.
class FaultInputFile : public InputFile {
 public:
  // ReadLimit is given the member path_, as the parameter has been moved from by then; path_ must
  // stay declared before limit_. The limit is fixed here, so one planned later does not reach a
  // file already open.
  FaultInputFile(FaultEnv& env, std::unique_ptr<InputFile> inner, std::string path)
      : env_(env), inner_(std::move(inner)), path_(std::move(path)), limit_(env.ReadLimit(path_)) {}
  long long Read(void* buffer, size_t n, std::string* err) override {
    if (env_.Fails(Op::kRead, "cannot read " + path_, kIoError, err)) return -1;
    if (read_ >= limit_) {
      *err = "cannot read " + path_ + ": " + kIoError;
      return -1;
    }
    n = static_cast<size_t>(std::min<uint64_t>(n, limit_ - read_));
    long long got = inner_->Read(buffer, n, err);
    // The end of the file (0) and an error (negative) leave the count as it was.
    if (got > 0) read_ += static_cast<uint64_t>(got);
    return got;
  }
  // Counted and failed like Read; the part of the file past the read limit
  // cannot be read here either.
  long long ReadAt(uint64_t offset, void* buffer, size_t n, std::string* err) override {
    if (env_.Fails(Op::kRead, "cannot read " + path_, kIoError, err)) return -1;
    // A request that crosses the limit is refused whole, not cut short as in Read. With a limit of
    // 100, 10 bytes at offset 90 are read and 11 are refused. read_ plays no part here.
    if (offset + n > limit_) {
      *err = "cannot read " + path_ + ": " + kIoError;
      return -1;
    }
    return inner_->ReadAt(offset, buffer, n, err);
  }

 private:
  FaultEnv& env_;
  std::unique_ptr<InputFile> inner_;
  std::string path_;
  uint64_t limit_;
  uint64_t read_ = 0;
};

class FaultOutputFile : public OutputFile {
 public:
  FaultOutputFile(FaultEnv& env, std::unique_ptr<OutputFile> inner, std::string path)
      : env_(env), inner_(std::move(inner)), path_(std::move(path)) {}
  bool Write(const void* data, size_t n, std::string* err) override {
    // Noted before the fault is decided, so that refused writes are listed too. NoteWrite and
    // Fails each take the env's lock themselves, so neither may be called with it held.
    env_.NoteWrite(n);
    if (env_.Fails(Op::kWrite, "cannot write " + path_, kNoSpace, err)) return false;
    const uint64_t fits = env_.TakeSpace(n);
    // What still fits reaches the inner file even though the write as a whole then fails, which
    // leaves a partly written file as a full disk does. With no space left the inner file is not
    // called.
    if (fits > 0 && !inner_->Write(data, static_cast<size_t>(fits), err)) return false;
    if (fits < n) {
      *err = "cannot write " + path_ + ": " + kNoSpace;
      return false;
    }
    return true;
  }
  bool Commit(std::string* err) override {
    // A planned fault leaves the inner file uncommitted.
    if (env_.Fails(Op::kCommit, "cannot write " + path_, kNoSpace, err)) return false;
    return inner_->Commit(err);
  }
  // Seal, TemporaryPath and Release are not counted, so calling them does not shift which
  // operation is the Nth.
  bool Seal(std::string* err) override { return inner_->Seal(err); }
  std::string TemporaryPath() const override { return inner_->TemporaryPath(); }
  std::string Release(std::string* err) override { return inner_->Release(err); }

 private:
  FaultEnv& env_;
  std::unique_ptr<OutputFile> inner_;
  std::string path_;
};

// The client's requests fail as a network does: sending, or reading the body.
class FaultRequest : public HttpRequest {
 public:
  FaultRequest(FaultEnv& env, std::unique_ptr<HttpRequest> inner) : env_(env), inner_(std::move(inner)) {}
  bool AddHeaders(std::string_view h, uint32_t m, std::string* error) override { return inner_->AddHeaders(h, m, error); }
  bool Send(std::string* error) override {
    if (env_.Fails(Op::kHttp, "cannot send the request", "Connection refused", error)) return false;
    return inner_->Send(error);
  }
  bool QueryStatusCode(uint32_t* status, std::string* error) override { return inner_->QueryStatusCode(status, error); }
  bool QueryHeader(std::string_view name, std::string* value, std::string* error) override {
    return inner_->QueryHeader(name, value, error);
  }
  int Read(char* buffer, int capacity, std::string* error) override {
    if (env_.Fails(Op::kHttp, "cannot read the body", "Connection reset by peer", error)) return -1;
    return inner_->Read(buffer, capacity, error);
  }
  void Close() override { inner_->Close(); }
  void LimitWait(uint32_t ms) override { inner_->LimitWait(ms); }

 private:
  FaultEnv& env_;
  std::unique_ptr<HttpRequest> inner_;
};

class FaultConnection : public HttpConnection {
 public:
  FaultConnection(FaultEnv& env, std::unique_ptr<HttpConnection> inner) : env_(env), inner_(std::move(inner)) {}
  std::unique_ptr<HttpRequest> OpenGetRequest(const std::string& object, uint32_t flags,
                                              std::string* error) override {
    std::unique_ptr<HttpRequest> r = inner_->OpenGetRequest(object, flags, error);
    // A request the inner connection could not open stays null, so that the caller sees the
    // failure instead of a wrapper around nothing.
    return r == nullptr ? nullptr : std::make_unique<FaultRequest>(env_, std::move(r));
  }
  void Close() override { inner_->Close(); }

 private:
  FaultEnv& env_;
  std::unique_ptr<HttpConnection> inner_;
};

// Session, connection, sending and body reads share the count of Op::kHttp. For a client that
// makes one request, making the client is 1, Connect 2, Send 3 and the first body read 4, so
// FailNth(4, Op::kHttp) breaks the download at its first read.
class FaultClient : public HttpTransport {
 public:
  FaultClient(FaultEnv& env, std::unique_ptr<HttpTransport> inner) : env_(env), inner_(std::move(inner)) {}
  bool SessionOpen() const override { return inner_->SessionOpen(); }
  bool ParseUrl(std::string_view url, UrlParts* parts) override { return inner_->ParseUrl(url, parts); }
  std::unique_ptr<HttpConnection> Connect(const std::string& server, uint16_t port, bool secure,
                                          std::string* error) override {
    if (env_.Fails(Op::kHttp, "cannot connect to " + server, "Network is unreachable", error)) return nullptr;
    std::unique_ptr<HttpConnection> c = inner_->Connect(server, port, secure, error);
    return c == nullptr ? nullptr : std::make_unique<FaultConnection>(env_, std::move(c));
  }
  int EnsureDialUp() override { return inner_->EnsureDialUp(); }

 private:
  FaultEnv& env_;
  std::unique_ptr<HttpTransport> inner_;
};

}  // namespace

int FaultEnv::count(Op kind) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = counts_.find(kind);
  return it == counts_.end() ? 0 : it->second;
}

// Both counts go up under one lock, so a number belongs to one operation even with several
// threads. After an open and two reads, the second read is number 3 of all and 2 of its kind:
// FailNth(3) and FailNth(2, Op::kRead) both hit it. The match is on equality, so the operations
// after it go through again. err must point to a string; it is left alone when nothing fails.
bool FaultEnv::Fails(Op kind, const std::string& what, const char* reason, std::string* err) {
  std::lock_guard<std::mutex> lock(mu_);
  const int any = ++counts_[Op::kAny];
  const int own = ++counts_[kind];
  const bool fails = (failEvery_ != Op::kAny && failEvery_ == kind) ||
                     (failAt_ > 0 && (failKind_ == Op::kAny ? any == failAt_ : failKind_ == kind && own == failAt_));
  if (!fails) return false;
  *err = what + ": " + reason;
  fault_ = *err;
  return true;
}

// With 100 bytes left, two requests for 60 get 60 and 40, and a third gets 0.
uint64_t FaultEnv::TakeSpace(uint64_t n) {
  std::lock_guard<std::mutex> lock(mu_);
  const uint64_t fits = std::min(n, spaceLeft_);
  // UINT64_MAX stands for no limit and is never counted down.
  if (spaceLeft_ != UINT64_MAX) spaceLeft_ -= fits;
  if (fits < n) fault_ = kNoSpace;
  return fits;
}

// The path must be spelled as it was given to ReadErrorAfter. The map is read without the lock, so
// limits are to be set before other threads open files.
uint64_t FaultEnv::ReadLimit(const std::string& path) const {
  auto it = readLimits_.find(path);
  return it == readLimits_.end() ? UINT64_MAX : it->second;
}

std::unique_ptr<InputFile> FaultEnv::OpenInput(const std::string& path, std::string* err) {
  if (Fails(Op::kOpen, "cannot open " + path, kIoError, err)) return nullptr;
  std::unique_ptr<InputFile> in = inner_.OpenInput(path, err);
  if (in == nullptr) return nullptr;
  return std::make_unique<FaultInputFile>(*this, std::move(in), path);
}

std::unique_ptr<OutputFile> FaultEnv::CreateReplacing(const std::string& path, std::string* err) {
  if (Fails(Op::kCreate, "cannot create a file beside " + path, kNoSpace, err)) return nullptr;
  std::unique_ptr<OutputFile> out = inner_.CreateReplacing(path, err);
  if (out == nullptr) return nullptr;
  return std::make_unique<FaultOutputFile>(*this, std::move(out), path);
}

bool FaultEnv::RemoveFile(const std::string& path, std::string* err) {
  if (Fails(Op::kRemove, "cannot remove " + path, kDenied, err)) return false;
  return inner_.RemoveFile(path, err);
}

bool FaultEnv::RenameFile(const std::string& from, const std::string& to, std::string* err) {
  if (Fails(Op::kCommit, "cannot replace " + to, kIoError, err)) return false;
  return inner_.RenameFile(from, to, err);
}

// busy is cleared first, so a planned fault is told apart from a lock that someone else holds.
std::unique_ptr<FileLock> FaultEnv::LockFile(const std::string& path, bool* busy, std::string* err) {
  *busy = false;
  if (Fails(Op::kOpen, "cannot open " + path, kIoError, err)) return nullptr;
  return inner_.LockFile(path, busy, err);
}

bool FaultEnv::CreateFolder(const std::string& path, std::string* err) {
  if (Fails(Op::kFolder, "cannot create the folder " + path, kDenied, err)) return false;
  return inner_.CreateFolder(path, err);
}

std::unique_ptr<Settings> FaultEnv::OpenSettings(const std::string& path) {
  // IniFile is given this env, not the inner one; the file operations it makes here take numbers
  // in the same sequence as the rest.
  return std::make_unique<IniFile>(*this, path);
}

bool FaultEnv::NotifyHost(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                          std::string* err) {
  if (Fails(Op::kNotify, "cannot reach the host", "Broken pipe", err)) return false;
  return inner_.NotifyHost(hostWindow, message, wParam, lParam, err);
}

// There is no error to hand back, so the text goes to a local string and stays readable through
// fault(). The caller must ask joinable() before join().
std::thread FaultEnv::StartThread(std::function<void()> body) {
  std::string err;
  if (Fails(Op::kThread, "cannot start a thread", "Resource temporarily unavailable", &err)) return std::thread();
  return inner_.StartThread(std::move(body));
}

std::unique_ptr<HttpTransport> FaultEnv::MakeHttpClient(uintptr_t ownerWindow) {
  std::string err;
  if (Fails(Op::kHttp, "no internet session", "Network is unreachable", &err)) {
    // A client whose session could not be created.
    class NoSession : public HttpTransport {
     public:
      bool SessionOpen() const override { return false; }
      bool ParseUrl(std::string_view, UrlParts*) override { return false; }
      std::unique_ptr<HttpConnection> Connect(const std::string&, uint16_t, bool, std::string*) override {
        return nullptr;
      }
      int EnsureDialUp() override { return 1; }
    };
    return std::make_unique<NoSession>();
  }
  return std::make_unique<FaultClient>(*this, inner_.MakeHttpClient(ownerWindow));
}

}  // namespace zw::testing
