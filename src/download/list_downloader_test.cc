// The download logic over a scripted transport: retry rules, result codes,
// status texts, progress positions and the list file's replacement.
#include "download/list_downloader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>

#include "common/path.h"
#include "os/request_options.h"
#include "testing/fault_env.h"
#include "testing/mem_env.h"
#include "testing/recording_view.h"

namespace zw {
namespace {
using testing::RecordingView;

// One scripted answer of the fake server.
struct Answer {
  uint32_t status = 200;
  std::string body;
  // When false, QueryHeader reports no Content-Length, so the downloader has no announced size to
  // hold the body against.
  bool sendLength = true;
  // At -1 the body ends normally with a read of 0. Otherwise keep it within the body's size,
  // because Read works out its byte count from this value and not from what was copied.
  int readErrorAfter = -1;  // bytes delivered before a read error
  std::string connectError;  // non-empty: the connection fails with it
  bool noConnection = false;  // the session gives no connection object
  std::string location;
  std::string lengthValue;  // non-empty: the Content-Length sent instead of the body's size
  std::string retryAfter;   // non-empty: sent as Retry-After
};

// The body stays empty, and since sendLength is still true the reply carries a Content-Length of
// 0.
Answer Status(uint32_t s) {
  Answer a;
  a.status = s;
  return a;
}
Answer Body(std::string b) {
  Answer a;
  a.body = std::move(b);
  return a;
}

// What the downloader asked for, gathered over all attempts. The fake connections and requests
// hold a reference to it, so it has to outlive them.
struct Log {
  std::vector<uint32_t> flags;
  std::vector<std::string> headers;
  std::vector<uint32_t> headerModifiers;
  std::vector<std::string> servers, objects;
  std::vector<uint16_t> ports;
  std::vector<bool> secure;
  std::vector<int> readSizes;
  int dialUps = 0;
  // Raised by each fake's constructor and lowered once by its Close, so 0 after a run means that
  // nothing was left open.
  int open = 0;  // requests and connections not yet closed
};

class FakeRequest : public HttpRequest {
 public:
  FakeRequest(Answer a, Log& log) : a_(std::move(a)), log_(log) { ++log_.open; }
  // The destructor closes too, and closed_ keeps an explicit Close followed by destruction from
  // lowering the open count twice.
  ~FakeRequest() override { Close(); }
  bool AddHeaders(std::string_view h, uint32_t m, std::string*) override {
    log_.headers.emplace_back(h);
    log_.headerModifiers.push_back(m);
    return true;
  }
  bool Send(std::string*) override { return true; }
  bool QueryStatusCode(uint32_t* s, std::string*) override {
    *s = a_.status;
    return true;
  }
  // Clearing the error first makes a missing header recognisable: false together with an empty
  // error text.
  bool QueryHeader(std::string_view name, std::string* value, std::string* error) override {
    error->clear();
    if (name == "Content-Length" && a_.sendLength) {
      *value = a_.lengthValue.empty() ? std::to_string(a_.body.size()) : a_.lengthValue;
      return true;
    }
    if (name == "Retry-After" && !a_.retryAfter.empty()) {
      *value = a_.retryAfter;
      return true;
    }
    if (name == "Location" && !a_.location.empty()) {
      *value = a_.location;
      return true;
    }
    return false;
  }
  // Hands out the body from pos_ on, at most capacity bytes per call. With readErrorAfter at 1200
  // and a capacity of 1024, the calls give 1024, then 176, then -1 with the error text. Without a
  // read error the calls after the last byte give 0.
  int Read(char* buffer, int capacity, std::string* error) override {
    log_.readSizes.push_back(capacity);
    size_t end = a_.readErrorAfter >= 0 ? static_cast<size_t>(a_.readErrorAfter) : a_.body.size();
    // The error comes only once the bytes before it have been delivered, so the downloader has
    // already stored part of the list when the connection breaks.
    if (pos_ >= end && a_.readErrorAfter >= 0) {
      *error = "connection reset";
      return -1;
    }
    size_t n = std::min(static_cast<size_t>(capacity), end - pos_);
    a_.body.copy(buffer, n, pos_);
    pos_ += n;
    return static_cast<int>(n);
  }
  void Close() override {
    if (!closed_) --log_.open;
    closed_ = true;
  }

 private:
  Answer a_;
  Log& log_;
  size_t pos_ = 0;
  bool closed_ = false;
};

// Passes its own answer on to each request it opens, so the status, headers and body of one
// attempt belong together.
class FakeConnection : public HttpConnection {
 public:
  FakeConnection(Answer a, Log& log) : a_(std::move(a)), log_(log) { ++log_.open; }
  ~FakeConnection() override { Close(); }
  std::unique_ptr<HttpRequest> OpenGetRequest(const std::string& object, uint32_t flags,
                                              std::string*) override {
    log_.objects.push_back(object);
    log_.flags.push_back(flags);
    return std::make_unique<FakeRequest>(a_, log_);
  }
  void Close() override {
    if (!closed_) --log_.open;
    closed_ = true;
  }

 private:
  Answer a_;
  Log& log_;
  bool closed_ = false;
};

// Answers attempts from a script; the last answer repeats.
class FakeTransport : public HttpTransport {
 public:
  // The script needs at least one answer, because Connect takes the front one without checking for
  // an empty queue.
  FakeTransport(std::deque<Answer> script, Log& log, bool session = true)
      : script_(std::move(script)), log_(log), session_(session) {}
  bool SessionOpen() const override { return session_; }
  bool ParseUrl(std::string_view url, UrlParts* p) override {
    // Enough of an address for these tests: scheme://host:port/object
    size_t s = url.find("://");
    if (s == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, s), rest = url.substr(s + 3);
    // Other schemes still parse, with type 1, so turning down an ftp address is left to the
    // downloader.
    p->serviceType = scheme == "https" ? kServiceHttps : scheme == "http" ? kServiceHttp : 1;
    size_t slash = rest.find('/');
    std::string_view hostport = rest.substr(0, slash);
    p->object = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    size_t colon = hostport.find(':');
    p->server = std::string(hostport.substr(0, colon));
    p->port = colon == std::string_view::npos ? (p->serviceType == kServiceHttps ? 443 : 80)
                                              : static_cast<uint16_t>(std::stoi(std::string(hostport.substr(colon + 1))));
    return true;
  }
  std::unique_ptr<HttpConnection> Connect(const std::string& server, uint16_t port, bool secure,
                                          std::string* error) override {
    log_.servers.push_back(server);
    log_.ports.push_back(port);
    log_.secure.push_back(secure);
    Answer a = script_.front();
    // The last answer is kept in the queue, which is how a script of one status stands for a
    // server that gives it for ever.
    if (script_.size() > 1) script_.pop_front();
    // Counted before the failures below, so a refused connection is an attempt as well. An address
    // or session turned down earlier leaves the count alone.
    ++attempts;
    if (!a.connectError.empty()) {
      *error = a.connectError;
      return nullptr;
    }
    // Unlike connectError, this leaves the error text untouched, which lets a test tell a failure
    // with a message from one without.
    if (a.noConnection) return nullptr;
    return std::make_unique<FakeConnection>(a, log_);
  }
  int EnsureDialUp() override {
    ++log_.dialUps;
    return 1;
  }
  int attempts = 0;

 private:
  std::deque<Answer> script_;
  Log& log_;
  bool session_;
};

// The files in memory, and a clock that the pauses move on.
class ClockEnv : public testing::MemEnv {
 public:
  int64_t MonotonicMs() override { return ms; }
  // No other code here moves this clock, so the elapsed time of a download is exactly the sum of
  // its pauses and the time limit can be tested without waiting.
  void Pause(int p) override {
    MemEnv::Pause(p);
    ms += p;
  }
  int64_t ms = 0;
};

// One downloader with its fakes. The order of the members matters: fs and pauses refer to env, and
// the downloader uses fs, view and, through the transport, log. Declared after them, it is
// destroyed before them.
struct Rig {
  explicit Rig(std::deque<Answer> script, bool session = true) {
    auto t = std::make_unique<FakeTransport>(std::move(script), log, session);
    // The downloader takes over the transport in the next step, so the plain pointer is fetched
    // first. It stays valid for as long as the downloader keeps the transport.
    transport = t.get();
    downloader = std::make_unique<ListDownloader>(std::move(t), view, fs);
    destination = MakePath(env.root(), "\\InputList\\YSKElist.txt");
  }
  int Run(const std::string& url = "http://lists.test:8080/ndxc/is/bib12.txt?x=1") {
    return downloader->DownloadWithRetry(url, destination);
  }
  ClockEnv env;
  testing::FaultEnv fs{env};
  std::vector<int>& pauses = env.pauses;
  Log log;
  RecordingView view;
  FakeTransport* transport;
  std::unique_ptr<ListDownloader> downloader;
  std::string destination;
};

// Bytes 3, 10, 17 and so on, modulo 256. As 7 is odd, 256 bytes in a row hold every byte value
// once, including zero, carriage return and line feed, so a transfer that treats the body as text
// would change it.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + 3);
  return s;
}

// Two counters are at work. A busy reply (503) is followed by a pause, and the first 15 are free;
// other failures are retried without a pause, and four counted failures end the download. For 500,
// 500, 500 and then 503 for ever, three failures are counted, 15 busy replies pass free and the
// sixteenth is the fourth counted one: 19 attempts and 16 pauses.
TEST(ListDownloaderRetry, AttemptsPausesAndResultFollowTheRules) {
  struct Case {
    const char* name;
    std::vector<uint32_t> statuses;  // 0: a good body; the last one repeats
    int result;
    int attempts;
    int pauses;
  };
  const Case cases[] = {
      {"ten busy replies, then the list", {503, 503, 503, 503, 503, 503, 503, 503, 503, 503, 0}, 0, 11, 10},
      {"always 500: four attempts", {500}, kDownloadBadStatus, 4, 0},
      {"404 ends at once", {404}, kDownloadNotFound, 1, 0},
      {"always busy: 15 free, then four counted", {503}, kDownloadBusy, 19, 19},
      {"three failures, then busy: the sixteenth busy reply ends it",
       {500, 500, 500, 503}, kDownloadBusy, 19, 16},
      {"success on the fourth attempt", {500, 500, 500, 0}, 0, 4, 0},
      {"one too many failures", {500, 500, 500, 500, 0}, kDownloadBadStatus, 4, 0},
      {"404 after busy replies", {503, 503, 404}, kDownloadNotFound, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<Answer> script;
    for (uint32_t s : c.statuses) script.push_back(s == 0 ? Body("list\n") : Status(s));
    Rig rig(script);
    EXPECT_EQ(rig.Run(), c.result);
    EXPECT_EQ(rig.transport->attempts, c.attempts);
    EXPECT_EQ(rig.downloader->attempts(), c.attempts);
    // Compares the whole list of pauses, so both their number and the length of each, 5000 ms, are
    // checked.
    EXPECT_EQ(rig.pauses, std::vector<int>(static_cast<size_t>(c.pauses), 5000));
    EXPECT_EQ(rig.log.open, 0) << "every attempt closes what it opened";
    EXPECT_EQ(rig.env.FileExists(rig.destination), c.result == 0);
  }
}

// One time limit for the whole download: the pauses count, a busy reply's
// Retry-After is waited for, and one that asks to wait past the limit ends
// the download at once.
TEST(ListDownloaderRetry, TimeLimitAndRetryAfterOverAllAttempts) {
  constexpr int64_t kNow = 784111777;  // Sun, 06 Nov 1994 08:49:37 GMT
  struct Case {
    const char* name;
    std::string retryAfter;  // of every busy reply
    int busyReplies;         // then the list; -1: busy for ever
    int timeoutSeconds;
    int result;
    int attempts;
    // For the date case, 08:49:57 lies 20 seconds after kNow, which makes four pauses. Two busy
    // replies give eight, since the date is reckoned against env.now and that stays put while the
    // pauses move the monotonic clock.
    std::vector<int> pauses;
    std::string detail;  // in failureDetail ("": none looked for)
    std::string shown;   // the status field's last text ("": not looked at)
  };
  const Case cases[] = {
      {"always busy: the pauses use up the limit", "", -1, 12, kDownloadTimeLimit, 3, {5000, 5000, 2000},
       "not received within its time limit of 12 seconds, retries included",
       "GET URL FILE TIME LIMIT: not received within 12 seconds\n"},
      {"Retry-After in seconds", "12", 1, 600, kDownloadOk, 2, {5000, 5000, 2000}, "", ""},
      {"Retry-After as a date", "Sun, 06 Nov 1994 08:49:57 GMT", 2, 600, kDownloadOk, 3,
       {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000}, "", ""},
      {"Retry-After shorter than the usual pause", "2", 1, 600, kDownloadOk, 2, {5000}, "", ""},
      {"Retry-After that cannot be read", "soon", 1, 600, kDownloadOk, 2, {5000}, "", ""},
      {"Retry-After past the limit", "3600", -1, 600, kDownloadBusy, 1, {},
       "asks to be asked again in 3600 seconds (Retry-After), but only 600 seconds of the time limit of 600 "
       "seconds are left",
       "GET URL FILE SERVER BUSY: asked to wait 3600 seconds, past the time limit\n"},
      {"Retry-After date past what is left", "Sun, 06 Nov 1994 09:49:37 GMT", -1, 7, kDownloadBusy, 1, {},
       "asks to be asked again in 3600 seconds (Retry-After), but only 7 seconds", ""},
      {"Retry-After past what is left after a first wait", "10", -1, 15, kDownloadBusy, 2, {5000, 5000},
       "asks to be asked again in 10 seconds (Retry-After), but only 5 seconds", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer busy = Status(503);
    busy.retryAfter = c.retryAfter;
    std::deque<Answer> script;
    // For -1 a single busy answer is enough, because the transport repeats the last one.
    for (int i = 0; i < (c.busyReplies < 0 ? 1 : c.busyReplies); ++i) script.push_back(busy);
    if (c.busyReplies >= 0) script.push_back(Body("list\n"));
    Rig rig(script);
    // Dates in Retry-After are measured from this wall clock, so 09:49:37 means 3600 seconds.
    rig.env.now = kNow;
    DownloadLimits limits;
    limits.timeoutSeconds = c.timeoutSeconds;
    rig.downloader->SetLimits(limits);
    EXPECT_EQ(rig.Run(), c.result);
    EXPECT_EQ(rig.transport->attempts, c.attempts);
    EXPECT_EQ(rig.pauses, c.pauses);
    if (!c.detail.empty()) {
      EXPECT_NE(rig.downloader->failureDetail().find(c.detail), std::string::npos) << rig.downloader->failureDetail();
    }
    if (!c.shown.empty()) {
      // The check for an empty list comes first because back() on an empty vector is undefined; a
      // missing text then shows up as a failed comparison.
      EXPECT_EQ(rig.view.texts.empty() ? "" : rig.view.texts.back(), c.shown);
    }
    EXPECT_EQ(rig.env.FileExists(rig.destination), c.result == kDownloadOk);
  }
}

// Each block builds its own rig, so texts left by one failure cannot satisfy the check of the
// next.
TEST(ListDownloaderMessages, StatusTextsOfTheFailures) {
  const std::string url = "http://lists.test:8080/ndxc/is/bib12.txt";
  {
    Rig rig({Status(404)});
    rig.Run(url);
    EXPECT_EQ(rig.view.texts, std::vector<std::string>{"URL NOT FOUND\nURL: " + url + "\n"});
  }
  {
    Rig rig({Status(500)});
    EXPECT_EQ(rig.Run(url), kDownloadBadStatus);
    // A plain bad status puts nothing in the status field; the reason is found in failureDetail
    // alone.
    EXPECT_TRUE(rig.view.texts.empty());
    EXPECT_EQ(rig.downloader->failureDetail(), "HTTP status 500");
  }
  {
    Rig rig({Status(503), Body("x")});
    EXPECT_EQ(rig.Run(url), 0);
    // A busy reply that is followed by the list leaves no text behind.
    EXPECT_TRUE(rig.view.texts.empty());
  }
  {
    Answer a;
    a.connectError = "The server name could not be resolved";
    Rig rig({a});
    EXPECT_EQ(rig.Run(url), kDownloadOpenError);
    // A failed connection counts like any other failure and is tried four times, so the check
    // below looks at the last text.
    EXPECT_EQ(rig.transport->attempts, 4);
    EXPECT_EQ(rig.view.texts.back(),
              "GET URL FILE OPEN ERROR\nURL:" + url + "\nThe server name could not be resolved\n");
  }
  {
    Answer a;
    a.noConnection = true;
    Rig rig({a});
    EXPECT_EQ(rig.Run(url), kDownloadOpenError);
    EXPECT_TRUE(rig.view.texts.empty()) << "no connection object: no message";
  }
  {
    Rig rig({Body("x")}, /*session=*/false);
    EXPECT_EQ(rig.Run(url), kDownloadNoSession);
    EXPECT_EQ(rig.view.texts.back(), "GET URL FILE SESSION CREATE ERROR\n");
    // The session is checked before a connection is tried, hence no attempt at all.
    EXPECT_EQ(rig.transport->attempts, 0);
  }
  {
    Answer a = Body(Pattern(3000));
    a.readErrorAfter = 1500;
    Rig rig({a});
    EXPECT_EQ(rig.Run(url), kDownloadIncomplete);
    EXPECT_EQ(rig.view.texts.back(), "GET URL FILE READ ERROR: connection reset\n");
  }
}

// The limit covers the line end too. 510 characters and a line end make 511 and fit; with 511
// characters the line end is what gets cut off.
TEST(ListDownloaderMessages, LongTextsAreCutTo511Characters) {
  const std::string url = "http://lists.test/" + std::string(600, 'a');
  Rig rig({Status(404)});
  rig.Run(url);
  ASSERT_EQ(rig.view.texts.size(), 1u);
  // Uncut, this text has 637 characters before its line end: 19 of heading and 618 of address.
  EXPECT_EQ(rig.view.texts[0], ("URL NOT FOUND\nURL: " + url).substr(0, 511));

  rig.downloader->ShowStatusLine(std::string(510, 'x'));
  EXPECT_EQ(rig.view.texts.back(), std::string(510, 'x') + "\n");
  rig.downloader->ShowStatusLine(std::string(511, 'x'));
  EXPECT_EQ(rig.view.texts.back(), std::string(511, 'x'));
}

// Run and FetchOnce share one downloader here, so index 0 of each log belongs to the http address
// and index 1 to the https one. The second address names no port and gets 443.
TEST(ListDownloaderRequest, FlagsHeadersAndAddressParts) {
  Rig rig({Body("x")});
  ASSERT_EQ(rig.Run("http://lists.test:8080/ndxc/is/bib12.txt?x=1"), 0);
  ASSERT_EQ(rig.downloader->FetchOnce("https://secure.test/b12.txt", rig.destination), 0);
  // The two values differ in the bit 0x00800000 alone, which is set for the https request.
  EXPECT_EQ(rig.log.flags, (std::vector<uint32_t>{0xA4200802u, 0xA4A00802u}));
  EXPECT_EQ(rig.log.secure, (std::vector<bool>{false, true}));
  EXPECT_EQ(rig.log.servers, (std::vector<std::string>{"lists.test", "secure.test"}));
  EXPECT_EQ(rig.log.ports, (std::vector<uint16_t>{8080, 443}));
  EXPECT_EQ(rig.log.objects, (std::vector<std::string>{"/ndxc/is/bib12.txt?x=1", "/b12.txt"}));
  EXPECT_EQ(rig.log.headers[0], "Accept: */*\r\nUser-Agent: GET HTTP\r\n");
  EXPECT_EQ(rig.log.headerModifiers[0], 0x80000000u);
  EXPECT_EQ(rig.log.dialUps, 2) << "each attempt asks for the dial-up check";
}

// The two addresses fail in different places with the same result: ftp parses but has the wrong
// service type, while the second text has no "://" and does not parse.
TEST(ListDownloaderRequest, OnlyWebAddressesAreFetched) {
  Rig rig({Body("x")});
  EXPECT_EQ(rig.Run("ftp://lists.test/b12.txt"), kDownloadOpenError);
  EXPECT_EQ(rig.transport->attempts, 0);
  EXPECT_NE(rig.view.texts.back().find("GET URL FILE OPEN ERROR\nURL:ftp://lists.test/b12.txt\n"),
            std::string::npos);
  EXPECT_EQ(rig.Run("no address"), kDownloadOpenError);
}

// The steps up to 25 come before the body, then each piece reports its share of the
// Content-Length. For 3000 bytes, 1024 gives 34, 2048 gives 68 and 3000 gives 100, rounded down.
// Without a length each of the three pieces reports 0.
TEST(ListDownloaderProgress, PositionsOfOneAttempt) {
  Rig rig({Body(Pattern(3000))});
  ASSERT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.view.progress, (std::vector<int>{1, 5, 10, 15, 20, 25, 34, 68, 100}));

  Answer noLength = Body(Pattern(2499) + "\n");  // ends with a line end: whole
  noLength.sendLength = false;
  Rig rig2({noLength});
  ASSERT_EQ(rig2.Run(), 0);
  EXPECT_EQ(rig2.view.progress, (std::vector<int>{1, 5, 10, 15, 20, 25, 0, 0, 0}));
  EXPECT_EQ(rig2.env.ReadFile(rig2.destination), Pattern(2499) + "\n");

  Rig rig3({Status(500)});
  rig3.downloader->FetchOnce("http://a.test/x", rig3.destination);
  // The status is known at 15, so a bad one ends the attempt before the steps 20 and 25.
  EXPECT_EQ(rig3.view.progress, (std::vector<int>{1, 5, 10, 15}));
}

// A body far longer than its Content-Length (or one under a negative length)
// keeps the progress in 0..100: the share would not fit an int.
TEST(ListDownloaderProgress, BodyPastItsContentLengthStaysInRange) {
  // For a length of 1 the share of 22,000,000 bytes would be 2,200,000,000, above the int limit of
  // 2,147,483,647. The position is held at 100 there and at 0 for the negative length, and the
  // download still counts as incomplete.
  for (const char* length : {"1", "-1"}) {
    SCOPED_TRACE(length);
    Answer a = Body(Pattern(22 * 1000 * 1000));  // 22 MB: 100 x bytes passes 2^31
    a.lengthValue = length;
    Rig rig({a});
    EXPECT_EQ(rig.downloader->FetchOnce("http://a.test/x", rig.destination), kDownloadIncomplete);
    // Six positions come before the body, so more than six shows that the pieces reported theirs
    // as well.
    ASSERT_GT(rig.view.progress.size(), 6u);
    for (int p : rig.view.progress) {
      EXPECT_GE(p, 0);
      EXPECT_LE(p, 100);
    }
    EXPECT_EQ(rig.view.progress.back(), std::string(length) == "1" ? 100 : 0);
  }
}

TEST(ListDownloaderBody, StoredByteForByteInPiecesOfAtMost1024) {
  // The length is given because the text holds a zero byte, where a plain literal would end. The 8
  // takes in the closing zero too, which makes the body 100008 bytes.
  const std::string body = Pattern(100000) + std::string("\r\n\x1a\0end", 8);
  Rig rig({Body(body)});
  ASSERT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.env.ReadFile(rig.destination), body);
  EXPECT_EQ(rig.downloader->received(), static_cast<int64_t>(body.size()));
  for (int capacity : rig.log.readSizes) EXPECT_EQ(capacity, 1024);
  for (size_t n : rig.fs.writeSizes()) EXPECT_LE(n, 1024u);
  // The division rounds up: 100008 bytes need 98 writes, 97 full ones and a last one of 680 bytes.
  EXPECT_EQ(rig.fs.writeSizes().size(), (body.size() + 1023) / 1024);
}

// Whatever goes wrong, the old list must stay as it was and no half-written file may remain beside
// it. A failed write ends the download after one attempt; the other failures here are tried four
// times.
TEST(ListDownloaderBody, FailedAttemptsKeepThePreviousList) {
  struct Case {
    const char* name;
    Answer answer;
    size_t writeLimit;
    bool refuseFile;
    int result;
    int attempts = 4;
  };
  Answer cut = Body(Pattern(600));
  // The body ends without a read error, so only comparing the 600 bytes received with the
  // announced 1000 shows that it was cut.
  cut.lengthValue = "1000";
  Answer resetWithLength = Body(Pattern(3000));
  resetWithLength.readErrorAfter = 1200;
  Answer resetNoLength = resetWithLength;
  // With no length to compare, the read error itself has to mark the list as incomplete.
  resetNoLength.sendLength = false;
  Answer moved = Status(301);
  moved.location = "http://elsewhere.test/b12.txt";
  const Case cases[] = {
      {"Content-Length 1000, body of 600", cut, SIZE_MAX, false, kDownloadIncomplete},
      {"read error with a Content-Length", resetWithLength, SIZE_MAX, false, kDownloadIncomplete},
      {"read error without a Content-Length", resetNoLength, SIZE_MAX, false, kDownloadIncomplete},
      // A full disk is no reason to ask again.
      {"short write", Body(Pattern(5000)), 2048 + 100, false, kDownloadFileError, 1},
      {"short write without a Content-Length",
       [] { Answer a = Body(Pattern(5000)); a.sendLength = false; return a; }(), 2048 + 100, false,
       kDownloadFileError, 1},
      {"output cannot be created", Body("x"), SIZE_MAX, true, kDownloadFileError},
      {"redirect", moved, SIZE_MAX, false, kDownloadBadStatus},
      {"server error", Status(500), SIZE_MAX, false, kDownloadBadStatus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig({c.answer});
    // Written and read back through env, beneath the fault layer, so the faults set up next strike
    // the downloader's file work and not the test's own.
    rig.env.WriteFile(rig.destination, "the previous list\n");
    // The limit of 2148 bytes falls inside the third piece of 1024, so the write fails after part
    // of the list has been stored.
    rig.fs.DiskFull(c.writeLimit);
    if (c.refuseFile) rig.fs.FailAll(testing::Op::kCreate);
    EXPECT_EQ(rig.Run(), c.result);
    EXPECT_EQ(rig.transport->attempts, c.attempts);
    EXPECT_EQ(rig.env.ReadFile(rig.destination), "the previous list\n");
    EXPECT_EQ(rig.env.ListFiles(MakePath(rig.env.root(), "\\InputList"), "").size(), 1u)
        << "no temporary file is left behind";
    EXPECT_FALSE(rig.downloader->failureDetail().empty());
  }
}

// The new address is shown but not followed: the result is a bad status, and statusCode still
// gives the 301 after the run.
TEST(ListDownloaderBody, RedirectIsReportedWithItsLocation) {
  Answer moved = Status(301);
  moved.location = "http://elsewhere.test/b12.txt";
  Rig rig({moved});
  EXPECT_EQ(rig.Run("http://lists.test/b12.txt"), kDownloadBadStatus);
  EXPECT_EQ(rig.view.texts.back(),
            "URL MOVED: HTTP 301\nURL: http://lists.test/b12.txt\nLocation: http://elsewhere.test/b12.txt\n");
  EXPECT_EQ(rig.downloader->statusCode(), 301u);
}

// Takes a transfer through its steps by hand: BeginTransfer, ReadChunk until it gives 0, then
// EndTransfer. The 2100 bytes arrive as 1024, 1024 and 52.
TEST(ListDownloaderBody, ManualTransferSteps) {
  Rig rig({Body(Pattern(2100))});
  ASSERT_EQ(rig.downloader->BeginTransfer("http://a.test/x", rig.destination), 0);
  EXPECT_EQ(rig.downloader->contentLength(), 2100);
  std::vector<int> pieces;
  // The bound of 10 makes a read that does not come to an end fail the test instead of hanging it.
  for (int i = 0; i < 10; ++i) {
    int n = rig.downloader->ReadChunk();
    pieces.push_back(n);
    if (n == 0) break;
  }
  EXPECT_EQ(pieces, (std::vector<int>{1024, 1024, 52, 0}));
  EXPECT_EQ(rig.downloader->ReadChunk(), 0) << "harmless after the end";
  rig.downloader->EndTransfer();
  // A second call must change nothing: the open count below would otherwise miss 0 or the file
  // would differ.
  rig.downloader->EndTransfer();
  EXPECT_EQ(rig.env.ReadFile(rig.destination), Pattern(2100));
  EXPECT_EQ(rig.log.open, 0);
}

// The last part of the path is taken as a file name and gets no folder.
TEST(ListDownloaderFiles, CreatePathDirectoriesMakesEveryFolderButNotTheFile) {
  Rig rig({Body("list\n")});
  const std::string file = MakePath(rig.env.root(), "\\A\\B\\C\\file.txt");
  rig.downloader->CreatePathDirectories(file);
  const FileInfo folder = rig.env.Stat(MakePath(rig.env.root(), "\\A\\B\\C"));
  EXPECT_TRUE(folder.exists && !folder.regular);
  EXPECT_FALSE(rig.env.Stat(file).exists);
  rig.downloader->CreatePathDirectories(file);  // existing folders are fine
  EXPECT_TRUE(rig.env.Stat(MakePath(rig.env.root(), "\\A\\B\\C")).exists);

  // A run creates the missing folders of its destination itself; nothing has prepared these.
  rig.destination = MakePath(rig.env.root(), "\\New\\Deeper\\InputList\\YSKElist.txt");
  ASSERT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.env.ReadFile(rig.destination), "list\n");
}

// The new list is shorter than the old one, 9 bytes against 25, so writing over the old file
// without cutting it would leave a tail that the comparison finds.
TEST(ListDownloaderFiles, SuccessReplacesThePreviousList) {
  Rig rig({Body("new list\n")});
  rig.env.WriteFile(rig.destination, "an older and longer list\n");
  ASSERT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.env.ReadFile(rig.destination), "new list\n");
}

}  // namespace
}  // namespace zw
