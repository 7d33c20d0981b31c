/*
 * Gives the fuzz targets their input cutting, a folder on disk for the readers to open, sample
 * data and a failure exit. A target cuts its bytes with Parts or Lines, stores pieces through
 * Scratch::Put, then passes Scratch's env() and paths to the code it exercises. The scratch folder
 * and the sample tables are made on first use and kept for the life of the process, so a file
 * stays for later inputs until it is overwritten or removed. Loading sample data also goes through
 * Scratch::Get(), which makes the folder first if need be.
 */
#include "fuzz/fuzz_files.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <cstring>
#include <system_error>

#include "app/run_view.h"
#include "common/path.h"
#include "platform/default_env.h"
#include "refdata/adm_list.h"
#include "refdata/code_list.h"
#include "refdata/geo.h"

namespace zw::fuzz {

std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t n) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  // At most n - 1 cuts, so the rest stays whole in the last part. A marker takes both its newlines
  // with it: "a\n@@\n@@\nb" with n = 3 gives "a", "@@\nb" and an empty part.
  while (parts.size() + 1 < n) {
    size_t at = in.find(kPartMarker);
    if (at == std::string_view::npos) break;
    parts.emplace_back(in.substr(0, at));
    in.remove_prefix(at + kPartMarker.size());
  }
  parts.emplace_back(in);
  parts.resize(n);
  return parts;
}

// The views point into text, which must outlive them. "a\n\nb\n" gives "a", "" and "b": a final
// '\n' adds no empty line, and a '\r' stays on its line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    lines.push_back(text.substr(0, nl));
    // Needed for the end of the loop: npos + 1 wraps to 0, so the same tail would be pushed again
    // and again.
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

namespace {

// Forwards to the wrapped Env, which it owns, except that Pause returns at once and stderr never
// counts as a terminal.
class NoPauseEnv : public Env {
 public:
  explicit NoPauseEnv(std::unique_ptr<Env> inner) : inner_(std::move(inner)) {}
  FileInfo Stat(const std::string& p) override { return inner_->Stat(p); }
  std::unique_ptr<InputFile> OpenInput(const std::string& p, std::string* e) override { return inner_->OpenInput(p, e); }
  std::unique_ptr<OutputFile> CreateReplacing(const std::string& p, std::string* e) override {
    return inner_->CreateReplacing(p, e);
  }
  bool RemoveFile(const std::string& p, std::string* e) override { return inner_->RemoveFile(p, e); }
  bool RenameFile(const std::string& f, const std::string& t, std::string* e) override {
    return inner_->RenameFile(f, t, e);
  }
  bool IsLink(const std::string& p) override { return inner_->IsLink(p); }
  std::unique_ptr<FileLock> LockFile(const std::string& p, bool* busy, std::string* e) override {
    return inner_->LockFile(p, busy, e);
  }
  bool CreateFolder(const std::string& p, std::string* e) override { return inner_->CreateFolder(p, e); }
  std::vector<std::string> ListFiles(const std::string& f, std::string_view prefix) override {
    return inner_->ListFiles(f, prefix);
  }
  std::unique_ptr<Settings> OpenSettings(const std::string& p) override { return inner_->OpenSettings(p); }
  std::string FindInstallDir() override { return inner_->FindInstallDir(); }
  bool NotifyHost(uint32_t w, uint32_t m, uint32_t wp, uint32_t lp, std::string* e) override {
    return inner_->NotifyHost(w, m, wp, lp, e);
  }
  std::unique_ptr<HttpTransport> MakeHttpClient(uintptr_t owner) override { return inner_->MakeHttpClient(owner); }
  int64_t NowSeconds() override { return inner_->NowSeconds(); }
  bool ToLocalDate(int64_t s, LocalDate* out) override { return inner_->ToLocalDate(s, out); }
  void Pause(int) override {}
  std::optional<std::string> Variable(const char* name) override { return inner_->Variable(name); }
  bool StderrIsTerminal() override { return false; }
  std::thread StartThread(std::function<void()> body) override { return inner_->StartThread(std::move(body)); }
  int ProcessorCount() override { return inner_->ProcessorCount(); }

 private:
  std::unique_ptr<Env> inner_;
};

}  // namespace

// One less than the thread total, since the calling thread works too: 4 processors give 3, 16 give
// 7. Callers that need the total add the 1 back.
int Workers() { return std::min(Scratch::Get().env().ProcessorCount(), 8) - 1; }

// The static is destroyed at a normal exit, which removes the folder; an abort, as in Fail, skips
// that and leaves the files on disk.
Scratch& Scratch::Get() {
  static Scratch scratch;
  return scratch;
}

Scratch::Scratch() : env_(std::make_unique<NoPauseEnv>(platform::MakeDefaultEnv())) {
  std::random_device rd;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    std::filesystem::path dir = base / ("zw-fuzz-" + std::to_string(rd()));
    std::error_code ec;
    // False without an error means that the folder exists already, perhaps from another process,
    // so the loop draws a new number. A real error would come back each time and ends the process
    // instead.
    if (std::filesystem::create_directory(dir, ec)) {
      installDir_ = dir.string();
      break;
    }
    if (ec) {
      std::fprintf(stderr, "fuzz: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
      std::abort();
    }
  }
  // Made ahead because the ofstream in Put creates files but no folders.
  std::filesystem::create_directories(MakePath(installDir_, "\\Data\\Skedwise\\InputList"));
  std::filesystem::create_directories(MakePath(installDir_, "\\CHARTDATA"));
}

Scratch::~Scratch() {
  // The error_code form keeps a failed removal from throwing out of the destructor, which would
  // terminate the process.
  std::error_code ignored;
  std::filesystem::remove_all(installDir_, ignored);
}

std::string Scratch::workDir() const { return MakePath(installDir_, "\\Data\\Skedwise"); }

std::string Scratch::Put(std::string_view pattern, std::string_view bytes) {
  const std::string path = MakePath(installDir_, pattern);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test because buffered bytes may fail only when flushed; the one test then
  // covers open, write and close. Going on would run the target on a file that does not match its
  // input.
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
  return path;
}

std::string Scratch::PutInWorkDir(std::string_view pattern, std::string_view bytes) {
  return Put("\\Data\\Skedwise" + std::string(pattern), bytes);
}

void Scratch::Remove(std::string_view pattern) {
  std::error_code ignored;
  std::filesystem::remove(MakePath(installDir_, pattern), ignored);
}

std::vector<FrqRecord> Records(std::string_view bytes, size_t max) {
  std::vector<FrqRecord> records;
  // The step may pass the end, which stops the loop before the subtraction below can wrap. 400
  // bytes give two records, the second with 52 bytes copied in.
  for (size_t at = 0; at < bytes.size() && records.size() < max; at += FrqRecord::kSize) {
    FrqRecord r;
    const size_t n = std::min(FrqRecord::kSize, bytes.size() - at);
    std::memcpy(r.bytes(), bytes.data() + at, n);
    records.push_back(r);
  }
  return records;
}

RefTables& SampleRefTables() {
  // Never deleted, so the tables stay valid during exit. They are shared by later inputs, so a
  // change made through the reference would last.
  static RefTables* ref = [] {
    auto* t = new RefTables;
    const std::string dir = ZW_SAMPLE_INSTALL_DIR;
    Env& env = Scratch::Get().env();
    LoadCodeList(env, MakePath(dir, "\\Data\\LanguageList.txt"), kLanguageListCapacity, t->languageList);
    LoadCodeList(env, MakePath(dir, "\\Data\\CountryList.txt"), kCountryListCapacity, t->countryList);
    LoadWmoRegions(env, dir, t->wmoRegions);
    LoadCityList(env, dir, t->cityList);
    LoadCityMap(env, dir, t->cityMap);
    LoadAdmList(env, MakePath(dir, "\\Data\\Skedwise"), t->admList);
    // An absent sample would leave the look-ups nothing to find and the targets testing little, so
    // empty tables stop the process.
    if (t->cityList.empty() || t->admList.entries.empty()) {
      std::fprintf(stderr, "fuzz: the sample installation %s is not there\n", dir.c_str());
      std::abort();
    }
    return t;
  }();
  return *ref;
}

const FrqPool& SamplePool() {
  static const FrqPool* pool = [] {
    auto* p = new FrqPool;
    NullRunView view;
    LoadFrqPool(Scratch::Get().env(), ZW_SAMPLE_INSTALL_DIR, *p, view, Workers() + 1, Scratch::Get().env());
    return p;
  }();
  return *pool;
}

bool TextFieldsTerminated(const FrqRecord& r) {
  // Takes the field by reference to keep its array type; as a pointer, sizeof would give the
  // pointer's size.
  auto ends = [](const auto& field) { return std::memchr(field, '\0', sizeof field) != nullptr; };
  // A 28-character site fills its field and ends in languageWord's first byte.
  const bool siteEnds = ends(r.siteName) || r.bytes()[offsetof(FrqRecord, languageWord)] == 0;
  return ends(r.stationName) && ends(r.callSign) && ends(r.languageName) && siteEnds && ends(r.remarks) &&
         ends(r.countryText);
}

void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz: %s:%d: expected %s\n", file, line, what);
  std::fflush(stderr);
  // Raises SIGABRT, which libFuzzer reports as a crash and saves the input for.
  std::abort();
}

}  // namespace zw::fuzz
