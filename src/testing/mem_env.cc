/*
 * An Env whose files, folders, special files and locks live in memory, keyed by their full path.
 * Output is collected in a temporary entry among the files, and Commit moves it over the target,
 * so the target keeps its old bytes until then. The helpers that set up a test, such as WriteFile,
 * add missing parent folders, while the Env operations refuse a path whose folder is missing.
 * Modification times are a running number, not a clock.
 */
#include "testing/mem_env.h"

#include <algorithm>
#include <cstring>

#include "common/civil_date.h"
#include "common/ini_file.h"
#include "common/path.h"

namespace zw::testing {

namespace {

// A path without a separator, or with its only one in front, gives an empty string; this is what
// ends the recursion in AddFolder.
std::string ParentOf(const std::string& path) {
  size_t sep = path.find_last_of(kPathSeparator);
  return sep == std::string::npos ? std::string() : path.substr(0, sep);
}

class MemOutputFile : public OutputFile {
 public:
  MemOutputFile(MemEnv& env, std::string tmp, std::string target)
      : env_(env), tmp_(std::move(tmp)), target_(std::move(target)) {}
  // A file given up before Commit or Release leaves no temporary entry behind. The env must still
  // be there at this point.
  ~MemOutputFile() override {
    if (!committed_) env_.Remove(tmp_);
  }
  bool Write(const void* data, size_t n, std::string* err) override {
    // Looked up anew for each write, because the entry may have been removed or renamed since the
    // last one.
    std::string* bytes = env_.Bytes(tmp_);
    if (bytes == nullptr) {
      *err = "cannot write " + target_ + ": the temporary file is gone";
      return false;
    }
    bytes->append(static_cast<const char*>(data), n);
    return true;
  }
  bool Seal(std::string* err) override {
    if (env_.FileExists(tmp_)) return true;
    *err = "cannot write " + target_ + ": the temporary file is gone";
    return false;
  }
  std::string TemporaryPath() const override { return tmp_; }
  std::string Release(std::string* err) override {
    // Works once, and not after Commit. From then on the destructor leaves the temporary file
    // alone, and the caller has to rename or remove it.
    if (committed_ || !env_.FileExists(tmp_)) {
      *err = "cannot hand on " + target_ + ": the temporary file is gone";
      return {};
    }
    committed_ = true;
    return tmp_;
  }
  bool Commit(std::string* err) override {
    if (!env_.FileExists(tmp_)) {
      *err = "cannot replace " + target_ + ": the temporary file is gone";
      return false;
    }
    // A folder or a special file is not replaced. The temporary entry then stays until the
    // destructor drops it.
    if (env_.Stat(target_).exists && !env_.Stat(target_).regular) {
      *err = "cannot replace " + target_ + ": it is not a plain file";
      return false;
    }
    env_.Rename(tmp_, target_);
    committed_ = true;
    return true;
  }

 private:
  MemEnv& env_;
  std::string tmp_, target_;
  bool committed_ = false;
};

// A file's bytes handed out at most readSize at a time.
class PieceInput : public InputFile {
 public:
  PieceInput(std::string bytes, size_t readSize) : bytes_(std::move(bytes)), readSize_(readSize) {}
  long long Read(void* buffer, size_t n, std::string* err) override {
    // A readSize of 0 sets no bound. With 3, a read of 8 bytes gets at most 3 and one of 2 gets 2,
    // so callers have to cope with short reads. ReadAt is not cut up.
    return bytes_.Read(buffer, readSize_ > 0 && n > readSize_ ? readSize_ : n, err);
  }
  long long ReadAt(uint64_t offset, void* buffer, size_t n, std::string* err) override {
    return bytes_.ReadAt(offset, buffer, n, err);
  }

 private:
  StringInput bytes_;
  size_t readSize_;
};

}  // namespace

MemEnv::MemEnv(std::string root) : root_(std::move(root)) { folders_.insert(root_); }

// Tests write relative paths with '/', which becomes the platform's separator here.
std::string MemEnv::Sub(const std::string& relative) const {
  std::string p = root_;
  p += kPathSeparator;
  for (char c : relative) p += c == '/' ? kPathSeparator : c;
  return p;
}

// Adds the parents first: for r/a/b these are r, then r/a, then r/a/b.
void MemEnv::AddFolder(const std::string& path) {
  if (path.empty()) return;
  AddFolder(ParentOf(path));
  folders_.insert(path);
}

void MemEnv::WriteFile(const std::string& path, const std::string& bytes) {
  AddFolder(ParentOf(path));
  // A path is either a special file or a plain one; AddSpecial does the reverse.
  specials_.erase(path);
  files_[path] = bytes;
  // Every write gets a higher number, so even a rewrite with the same bytes shows as a change in
  // Stat.
  modified_[path] = ++changes_;
}

// A missing file and an empty one give the same result.
std::string MemEnv::ReadFile(const std::string& path) const {
  auto it = files_.find(path);
  return it == files_.end() ? std::string() : it->second;
}

void MemEnv::AddSpecial(const std::string& path) {
  AddFolder(ParentOf(path));
  files_.erase(path);
  specials_.insert(path);
}

// Missing paths are passed over in silence. Removing a folder does not remove the files below it.
void MemEnv::Remove(const std::string& path) {
  links_.erase(path);
  files_.erase(path);
  specials_.erase(path);
  folders_.erase(path);
}

std::string* MemEnv::Bytes(const std::string& path) {
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

// from must exist, or operator[] would make an empty file of it; both callers here check that
// first.
void MemEnv::Rename(const std::string& from, const std::string& to) {
  files_[to] = std::move(files_[from]);
  files_.erase(from);
  modified_[to] = ++changes_;
}

FileInfo MemEnv::Stat(const std::string& path) {
  FileInfo info;
  auto it = files_.find(path);
  if (it != files_.end()) {
    info.exists = info.regular = true;
    info.size = it->second.size();
    auto m = modified_.find(path);
    // A temporary file has no number until it is renamed, so its time keeps the default value.
    if (m != modified_.end()) info.modified = m->second;
  } else {
    info.exists = folders_.count(path) != 0 || specials_.count(path) != 0;
  }
  return info;
}

std::unique_ptr<InputFile> MemEnv::OpenInput(const std::string& path, std::string* err) {
  auto it = files_.find(path);
  // The reader gets its own copy of the bytes, so later writes to the file or its removal do not
  // change what an open reader sees.
  if (it != files_.end()) return std::make_unique<PieceInput>(it->second, readSize);
  if (folders_.count(path) != 0)
    *err = "cannot read " + path + ": it is a folder";
  else if (specials_.count(path) != 0)
    *err = "cannot read " + path + ": it is not a plain file";
  else
    *err = "cannot open " + path + ": No such file or directory";
  return nullptr;
}

std::unique_ptr<OutputFile> MemEnv::CreateReplacing(const std::string& path, std::string* err) {
  if (folders_.count(ParentOf(path)) == 0) {
    *err = "cannot create a file beside " + path + ": No such file or directory";
    return nullptr;
  }
  // The counter is shared by all paths and raised before use, so names do not repeat: the first
  // output for a.txt is a.txt.tmp1.
  std::string tmp = path + ".tmp" + std::to_string(++tmpCounter_);
  // The entry is listed at once, so ListFiles with the prefix "a" shows a.txt.tmp1 while it is
  // being written.
  files_[tmp] = "";
  return std::make_unique<MemOutputFile>(*this, tmp, path);
}

bool MemEnv::RemoveFile(const std::string& path, std::string* err) {
  links_.erase(path);
  // Folders are not removed here; for them the call fails as for a missing path.
  if (files_.erase(path) != 0 || specials_.erase(path) != 0) return true;
  *err = "cannot remove " + path + ": No such file or directory";
  return false;
}

bool MemEnv::RenameFile(const std::string& from, const std::string& to, std::string* err) {
  if (!FileExists(from)) {
    *err = "cannot replace " + to + ": No such file or directory";
    return false;
  }
  if (folders_.count(to) != 0 || specials_.count(to) != 0) {
    *err = "cannot replace " + to + ": it is not a plain file";
    return false;
  }
  Rename(from, to);
  // The new file takes the place of a link at the target, so the path no longer counts as one.
  links_.erase(to);
  return true;
}

std::unique_ptr<FileLock> MemEnv::LockFile(const std::string& path, bool* busy, std::string* err) {
  *busy = false;
  if (folders_.count(ParentOf(path)) == 0) {
    *err = "cannot open " + path + ": No such file or directory";
    return nullptr;
  }
  // insert() tests and takes the lock in one step. When the path is already held, busy is set and
  // err is left as it was; a second lock from the same caller is busy too.
  if (!locks_.held->insert(path).second) {
    *busy = true;
    return nullptr;
  }
  class MemLock : public FileLock {
   public:
    MemLock(std::shared_ptr<std::set<std::string>> held, std::string path)
        : held_(std::move(held)), path_(std::move(path)) {}
    ~MemLock() override { held_->erase(path_); }

   private:
    // Shared with the env, so that a lock can still be released after the env is gone.
    std::shared_ptr<std::set<std::string>> held_;
    std::string path_;
  };
  return std::make_unique<MemLock>(locks_.held, path);
}

bool MemEnv::CreateFolder(const std::string& path, std::string* err) {
  if (folders_.count(path) != 0) return true;
  // Makes one level only: the parent must exist. When it does not, the error names that rather
  // than a file in the way.
  if (files_.count(path) != 0 || specials_.count(path) != 0 || folders_.count(ParentOf(path)) == 0) {
    *err = "cannot create the folder " + path + ": " +
           (folders_.count(ParentOf(path)) == 0 ? "No such file or directory" : "File exists");
    return false;
  }
  folders_.insert(path);
  return true;
}

std::vector<std::string> MemEnv::ListFiles(const std::string& folder, std::string_view prefix) {
  std::vector<std::string> names;
  for (const auto& [path, bytes] : files_) {
    // Files in subfolders are left out. folder must come without a separator at its end, as it is
    // compared with ParentOf's result.
    if (ParentOf(path) != folder) continue;
    std::string name = path.substr(folder.size() + 1);
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  }
  return names;
}

std::unique_ptr<Settings> MemEnv::OpenSettings(const std::string& path) {
  return std::make_unique<IniFile>(*this, path);
}

std::string MemEnv::FindInstallDir() { return installDir.empty() ? root_ : installDir; }

bool MemEnv::NotifyHost(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                        std::string* err) {
  if (!hostListening) {
    *err = "no host is listening";
    return false;
  }
  // Kept as decimal text for tests to compare: window 1, message 2 and parameters 3 and 4 give "1
  // 2 3 4".
  hostMessages.push_back(std::to_string(hostWindow) + " " + std::to_string(message) + " " +
                         std::to_string(wParam) + " " + std::to_string(lParam));
  return true;
}

std::unique_ptr<HttpTransport> MemEnv::MakeHttpClient(uintptr_t) { return MakeMemHttpClient(pages); }

bool MemEnv::ToLocalDate(int64_t seconds, LocalDate* out) {
  // Any time a calendar of 64-bit years holds.
  if (seconds < -(int64_t{1} << 50) || seconds > (int64_t{1} << 50)) return false;
  // Division in C++ cuts towards zero, so negative times are moved down first to round to the
  // earlier day: -1 gives -86400 / 86400 = -1, and -86400 gives -172799 / 86400 = -1 as well. No
  // time zone is applied.
  const int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const CivilDate d = CivilFromDays(days);
  *out = LocalDate{d.year, d.month, d.day};
  return true;
}

// Answers from the map the test fills, not from the process; a variable set to an empty string
// differs from one that is not set.
std::optional<std::string> MemEnv::Variable(const char* name) {
  auto it = variables.find(name);
  if (it == variables.end()) return std::nullopt;
  return it->second;
}

}  // namespace zw::testing
