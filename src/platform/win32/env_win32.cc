/*
 * Implements the platform's Env on the ANSI Win32 API: files, folders, locks, settings, clocks,
 * console and program queries. A file is replaced in steps: CreateTemporary makes a new file
 * beside the target, the contents are written or linked there, and a move puts it over the target,
 * so the old file stays as it was until that last step. Win32Env hands its Win32Calls reference on
 * to the files and settings it makes, so the table has to outlive them too. A failed open, read,
 * write or move comes back as null, -1 or false, with the reason in *err.
 */
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "common/civil_date.h"
#include "platform/default_env.h"
#include "platform/replacing_file.h"
#include "platform/system_threads.h"
#include "platform/temp_guard.h"
#include "platform/win32/registry.h"
#include "platform/win32/system_error.h"
#include "platform/win32/win32_calls.h"
#include "platform/win32/wininet_transport.h"

namespace zw::platform {

namespace {

// Takes the code as an argument, so that a caller can save it before a cleanup call overwrites the
// thread's last error. ERROR_PATH_NOT_FOUND gives, for example, "cannot open C:\x\a.db: The system
// cannot find the path specified."
std::string Failure(const char* what, const std::string& path, DWORD error) {
  return std::string(what) + " " + path + ": " + SystemErrorText(error);
}

// Owns the handle from construction on and closes it in the destructor. As OpenInput does not
// share the file for deletion, nobody can delete or replace it while this object lives.
class Win32InputFile : public InputFile {
 public:
  Win32InputFile(const Win32Calls& sys, HANDLE h, std::string path)
      : sys_(sys), h_(h), path_(std::move(path)) {}
  ~Win32InputFile() override { sys_.closeHandle(h_); }
  long long Read(void* buffer, size_t n, std::string* err) override {
    // One call reads at most 1 MiB, which also keeps a 64-bit n within a DWORD. For n = 3,000,000
    // it asks for 1,048,576 bytes, so the caller repeats the call until it has enough or gets 0,
    // the end of the file.
    DWORD want = n > (1u << 20) ? (1u << 20) : static_cast<DWORD>(n);
    DWORD got = 0;
    if (!sys_.readFile(h_, buffer, want, &got, nullptr)) {
      *err = Failure("cannot read", path_, GetLastError());
      return -1;
    }
    return got;
  }
  // Reads at an absolute offset, with the same 1 MiB limit as Read. The handle is synchronous, so
  // this moves the file position as well: a Read that follows goes on after these bytes.
  long long ReadAt(uint64_t offset, void* buffer, size_t n, std::string* err) override {
    DWORD want = n > (1u << 20) ? (1u << 20) : static_cast<DWORD>(n);
    DWORD got = 0;
    OVERLAPPED at = {};
    // The 64-bit offset goes in as two halves: 0x100000005 becomes Offset 5 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    if (!sys_.readFile(h_, buffer, want, &got, &at)) {
      const DWORD error = GetLastError();
      // With an OVERLAPPED, a read that starts at or past the end fails with this code, where a
      // plain read succeeds with 0 bytes. Answering 0 makes both methods report the end alike.
      if (error == ERROR_HANDLE_EOF) return 0;
      *err = Failure("cannot read", path_, error);
      return -1;
    }
    return got;
  }

 private:
  const Win32Calls& sys_;
  HANDLE h_;
  std::string path_;
};

// The temporary file on its way to the target. It comes either with an open handle to write
// through (CreateReplacing) or with INVALID_HANDLE_VALUE, when the temporary name is already a
// finished hard link (LinkReplacing).
class Win32OutputFile : public ReplacingFile {
 public:
  Win32OutputFile(const Win32Calls& sys, HANDLE h, std::string tmp, std::string target)
      : ReplacingFile(std::move(tmp), std::move(target)), sys_(sys), h_(h) {}
  ~Win32OutputFile() override {
    // The handle is closed before the deletion, since a file that is still open would keep its
    // name until the last handle goes. A committed file has been moved to the target, so there is
    // nothing left to delete.
    if (h_ != INVALID_HANDLE_VALUE) sys_.closeHandle(h_);
    if (!committed()) sys_.deleteFile(tmp().c_str());
  }

  bool Write(const void* data, size_t n, std::string* err) override {
    const char* p = static_cast<const char*>(data);
    // Writes in pieces of at most 1 MiB and advances by what was really written, so a short write
    // goes on with the rest. With n = 0 no call is made and the answer is true.
    while (n > 0) {
      DWORD chunk = n > 1u << 20 ? 1u << 20 : static_cast<DWORD>(n);
      DWORD done = 0;
      const bool wrote = sys_.writeFile(h_, p, chunk, &done, nullptr) != 0;
      // A write that succeeds with 0 bytes would keep this loop going forever, so it counts as a
      // failure. The call has set no error code then, hence the substituted ERROR_DISK_FULL.
      if (!wrote || done == 0) {
        const DWORD e = wrote ? ERROR_DISK_FULL : GetLastError();
        *err = Failure("cannot write", target(), e);
        return false;
      }
      p += done;
      n -= done;
    }
    return true;
  }

 protected:
  bool IsOpen() const override { return h_ != INVALID_HANDLE_VALUE; }

  // Both steps must succeed, because a delayed write error may show up as late as the flush or the
  // close. The file is closed even after a failed flush.
  bool FlushAndClose(std::string* err) override {
    bool flushed = sys_.flushFileBuffers(h_) != 0;
    // Saved before the close, which may overwrite the last error. When both calls fail, the
    // flush's code is the one reported.
    DWORD e = flushed ? 0 : GetLastError();
    bool closed = sys_.closeHandle(h_) != 0;
    if (!closed && flushed) e = GetLastError();
    // Cleared even when the close failed, so that the destructor does not close the same handle
    // value a second time; by then it might belong to another file.
    h_ = INVALID_HANDLE_VALUE;
    if (flushed && closed) return true;
    *err = Failure("cannot write", target(), e);
    return false;
  }

  // The temporary file lies in the target's folder, so this is a rename within one volume and
  // needs no copying. Write-through makes the call wait until the move has reached the disk.
  bool RenameOverTarget(std::string* err) override {
    if (sys_.moveFileEx(tmp().c_str(), target().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    *err = Failure("cannot replace", target(), GetLastError());
    return false;
  }

 private:
  const Win32Calls& sys_;
  HANDLE h_;
};

// A temporary file beside path, created new: "<path>.tmp<process>_<n>".
HANDLE CreateTemporary(const Win32Calls& sys, const std::string& path, std::string* tmp,
                       DWORD* error) {
  // CREATE_NEW refuses a name that is taken, and then the next number is tried: if
  // "a.db.tmp4120_0" exists, process 4120 goes on to "a.db.tmp4120_1". Another error, such as a
  // missing folder, would recur with every name and ends the loop at once. On failure *error holds
  // the last code.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[40];
    std::snprintf(suffix, sizeof(suffix), ".tmp%lu_%d", GetCurrentProcessId(), attempt);
    *tmp = path + suffix;
    // Shared for deletion, so that a console stop event can remove it while
    // it is open.
    HANDLE h = sys.createFile(tmp->c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    *error = GetLastError();
    if (*error != ERROR_FILE_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

// The profile functions' format, saved as every other file is: the settings
// file is copied beside itself, the value written into the copy, and the
// copy renamed over the file.
class ProfileSettings : public Settings {
 public:
  ProfileSettings(const Win32Calls& sys, std::string path) : sys_(sys), path_(std::move(path)) {}
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& fallback) override {
    // Holds 1023 characters and the terminator; a longer value comes back cut to that length. A
    // missing section or key gives the fallback.
    char buf[1024];
    GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buf, sizeof(buf),
                             path_.c_str());
    return buf;
  }
  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   std::string* err) override {
    std::string tmp;
    DWORD error = 0;
    HANDLE h = CreateTemporary(sys_, path_, &tmp, &error);
    if (h == INVALID_HANDLE_VALUE) {
      *err = Failure("cannot create a file beside", path_, error);
      return false;
    }
    // CreateTemporary shares the file for deletion but not for writing, so the copy and the
    // profile functions, which open it by name, would be refused while this handle is open.
    sys_.closeHandle(h);
    TempFileGuard guard(tmp);
    bool ok = true;
    // FALSE lets the copy overwrite the empty file that CreateTemporary left. When there are no
    // settings yet, that empty file itself becomes the base for the new value.
    if (!sys_.copyFile(path_.c_str(), tmp.c_str(), FALSE)) {
      error = GetLastError();
      ok = error == ERROR_FILE_NOT_FOUND;  // a first save starts from nothing
      if (!ok) *err = Failure("cannot read", path_, error);
    }
    // Goes into the copy, so a failure here leaves the real settings file as it was. The other
    // sections and keys survive because they were copied first.
    if (ok && !WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), tmp.c_str())) {
      *err = Failure("cannot write", path_, GetLastError());
      ok = false;
    }
    // Flushes the profile cache to the copy; this call always answers FALSE.
    if (ok) WritePrivateProfileStringA(nullptr, nullptr, nullptr, tmp.c_str());
    // Has to come after the flush: a value still in the profile cache would not be in the file
    // that is moved.
    if (ok && !sys_.moveFileEx(tmp.c_str(), path_.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      *err = Failure("cannot replace", path_, GetLastError());
      ok = false;
    }
    if (!ok) sys_.deleteFile(tmp.c_str());
    return ok;
  }

 private:
  const Win32Calls& sys_;
  std::string path_;
};

// Stateless apart from the call table. Its private FinalPath serves IsLink; the file-making
// methods share CreateTemporary.
class Win32Env : public Env {
 private:
  // Where the file or folder at path really is, links followed; empty when
  // it cannot be opened.
  std::string FinalPath(const std::string& path) {
    // Access 0 is enough to ask for the name and works on files that may not be read.
    // FILE_FLAG_BACKUP_SEMANTICS is required to open a folder.
    HANDLE h = sys_.createFile(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    char buf[MAX_PATH * 4];
    const DWORD n = GetFinalPathNameByHandleA(h, buf, sizeof(buf), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    sys_.closeHandle(h);
    // 0 means failure, and a number as large as the buffer or larger is the size that would have
    // been needed. Both count as "cannot tell".
    if (n == 0 || n >= sizeof(buf)) return {};
    return std::string(buf, n);
  }

 public:
  explicit Win32Env(const Win32Calls& sys) : sys_(sys) {}

  FileInfo Stat(const std::string& path) override {
    FileInfo info;
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A path that cannot be queried, for whatever reason, gives a FileInfo with its default
    // values; no error text is returned.
    if (!sys_.getFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data)) return info;
    info.exists = true;
    info.regular = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    if (info.regular)
      info.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // The raw FILETIME: steps of 100 ns since 1601, so one second is 10,000,000. It is good for
    // comparing files with each other, not with NowSeconds, which counts seconds from 1970.
    info.modified = static_cast<int64_t>((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                         data.ftLastWriteTime.dwLowDateTime);
    return info;
  }

  std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string* err) override {
    DWORD attributes = sys_.getFileAttributes(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the folder bit included, so it must be ruled out
    // first. Folders are caught here because opening one this way would fail with a misleading
    // "access denied".
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      *err = "cannot read " + path + ": it is a folder";
      return nullptr;
    }
    HANDLE h = sys_.createFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      *err = Failure("cannot open", path, GetLastError());
      return nullptr;
    }
    // Names such as NUL or a pipe open without an error but have no size or position to rely on,
    // so anything that is not a disk file is closed again and refused.
    if (sys_.getFileType(h) != FILE_TYPE_DISK) {
      sys_.closeHandle(h);
      *err = "cannot read " + path + ": it is not a plain file";
      return nullptr;
    }
    return std::make_unique<Win32InputFile>(sys_, h, path);
  }

  std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) override {
    std::string tmp;
    DWORD error = 0;
    HANDLE h = CreateTemporary(sys_, path, &tmp, &error);
    if (h == INVALID_HANDLE_VALUE) {
      *err = Failure("cannot create a file beside", path, error);
      return nullptr;
    }
    // The handle passes to the output file, which from now on closes it and removes the temporary
    // file if it is not committed.
    return std::make_unique<Win32OutputFile>(sys_, h, tmp, path);
  }

  std::unique_ptr<OutputFile> LinkReplacing(const std::string& from, const std::string& path,
                                            std::string* err) override {
    // A free temporary name, which then goes to from's file.
    std::string tmp;
    DWORD error = 0;
    HANDLE h = CreateTemporary(sys_, path, &tmp, &error);
    if (h == INVALID_HANDLE_VALUE) {
      *err = Failure("cannot create a file beside", path, error);
      return nullptr;
    }
    sys_.closeHandle(h);
    // A hard link needs a name that does not exist yet, so the placeholder goes just before the
    // link is made. Both names must be on one volume.
    if (!sys_.deleteFile(tmp.c_str()) || !sys_.createHardLink(tmp.c_str(), from.c_str(), nullptr)) {
      *err = Failure(("cannot link " + from + " to").c_str(), tmp, GetLastError());
      sys_.deleteFile(tmp.c_str());
      return nullptr;
    }
    // Without a handle there is nothing to write or flush; what remains is the move over path.
    // Dropping the object uncommitted deletes the temporary name, while from keeps its file.
    return std::make_unique<Win32OutputFile>(sys_, INVALID_HANDLE_VALUE, tmp, path);
  }

  bool RemoveFile(const std::string& path, std::string* err) override {
    if (sys_.deleteFile(path.c_str())) return true;
    *err = Failure("cannot remove", path, GetLastError());
    return false;
  }

  bool RenameFile(const std::string& from, const std::string& to, std::string* err) override {
    if (sys_.moveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    *err = Failure("cannot replace", to, GetLastError());
    return false;
  }

  bool IsLink(const std::string& path) override {
    const DWORD attributes = sys_.getFileAttributes(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // Junctions and other reparse points count as links too, not just symbolic links.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return true;
    // A link that the file system shows as the file it leads to (as Wine
    // shows a POSIX link): the file's own final path is not its folder's
    // followed by its name.
    const size_t sep = path.find_last_of("\\/");
    if (sep == std::string::npos) return false;
    // For "C:\data\a.db" the folder resolves to "\\?\C:\data", so "\\?\C:\data\a.db" is expected.
    // If the file resolves to "\\?\D:\b.db" instead, it is a link. Should either path fail to
    // resolve, the answer is false.
    const std::string file = FinalPath(path), folder = FinalPath(path.substr(0, sep + 1));
    if (file.empty() || folder.empty()) return false;
    // A drive's root, "\\?\C:\", already ends in a backslash, other folders do not.
    const std::string expected = folder + (folder.back() == '\\' ? "" : "\\") + path.substr(sep + 1);
    // Case is ignored because path may be spelled otherwise than on the disk, whose spelling the
    // final path has.
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, file.c_str(), -1, expected.c_str(), -1) != CSTR_EQUAL;
  }

  // LockFileEx on the file's first byte: held by the handle, so that a
  // second handle, in this process or another, is refused too; it goes
  // with the process.
  std::unique_ptr<FileLock> LockFile(const std::string& path, bool* busy, std::string* err) override {
    *busy = false;
    // OPEN_ALWAYS creates a missing file, so an empty one may remain after the lock is gone. The
    // wide sharing lets rivals open the file and be turned away by the lock itself, which is how
    // *busy is told from an error.
    HANDLE h = sys_.createFile(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      *err = Failure("cannot open", path, GetLastError());
      return nullptr;
    }
    OVERLAPPED at = {};
    // Does not wait. The byte need not exist, so an empty file can be locked as well.
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      const DWORD error = GetLastError();
      sys_.closeHandle(h);
      // Someone else holds the lock: null with *busy set and *err left alone. In other failures
      // *busy stays false and *err has the reason.
      if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
        *busy = true;
      else
        *err = Failure("cannot lock", path, error);
      return nullptr;
    }
    class Win32Lock : public FileLock {
     public:
      explicit Win32Lock(HANDLE h) : h_(h) {}
      ~Win32Lock() override { CloseHandle(h_); }  // the lock goes with the handle

     private:
      HANDLE h_;
    };
    return std::make_unique<Win32Lock>(h);
  }

  // A folder that is already there counts as success, so repeated calls are fine. Parents are not
  // created.
  bool CreateFolder(const std::string& path, std::string* err) override {
    if (sys_.createDirectory(path.c_str(), nullptr)) return true;
    // Saved because the attribute query below may replace it; the reason reported is that of the
    // creation.
    DWORD error = GetLastError();
    DWORD attributes = sys_.getFileAttributes(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return true;
    *err = Failure("cannot create the folder", path, error);
    return false;
  }

  std::vector<std::string> ListFiles(const std::string& folder, std::string_view prefix) override {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    // Names come back without the folder and in the file system's order, not sorted. A folder that
    // is missing or has no match gives an empty list. The pattern ignores case but the comparison
    // in the loop does not: prefix "log" leaves out "Log1.txt".
    HANDLE h = FindFirstFileA((folder + "\\" + std::string(prefix) + "*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      std::string name = data.cFileName;
      // The pattern also matches short 8.3 names; the long name decides.
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
          name.compare(0, prefix.size(), prefix) == 0)
        names.push_back(std::move(name));
    } while (FindNextFileA(h, &data));
    FindClose(h);
    return names;
  }

  std::unique_ptr<Settings> OpenSettings(const std::string& path) override {
    return std::make_unique<ProfileSettings>(sys_, path);
  }

  std::string FindInstallDir() override {
    // The first source that answers wins: the user's registry value, the machine's uninstall
    // entry, then the current folder, and "." when that does not fit the buffer.
    std::string value;
    if (ReadRegistryText(HKEY_CURRENT_USER, "Software\\Zandor\\Orbitune 1.0", "AccessDir", nullptr,
                         &value) == 0)
      return value;
    if (ReadRegistryText(HKEY_LOCAL_MACHINE,
                         "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zandor Orbitune 1.0",
                         "AccessDir", nullptr, &value) == 0)
      return value;
    char buf[256];
    DWORD n = GetCurrentDirectoryA(sizeof(buf), buf);
    if (n == 0 || n >= sizeof(buf)) return ".";
    return buf;
  }

  bool NotifyHost(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                  std::string* err) override {
    // Window handles have 32 significant bits even in 64-bit programs, so the number can be
    // widened back to a handle.
    HWND wnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(hostWindow));
    // Posting does not wait: true means the message was queued, not that the host has handled it.
    if (PostMessageA(wnd, message, wParam, static_cast<LPARAM>(lParam)) != 0) return true;
    const DWORD error = GetLastError();
    char buf[64];
    std::snprintf(buf, sizeof(buf), "cannot post to window %08X: ", static_cast<unsigned>(hostWindow));
    *err = buf + SystemErrorText(error);
    return false;
  }

  std::unique_ptr<HttpTransport> MakeHttpClient(uintptr_t ownerWindow) override {
    WinInetOptions options;
    // The window goes on to EnsureDialUp, as the owner of the dialling; the time-outs keep the
    // defaults of WinInetOptions.
    options.ownerWindow = ownerWindow;
    return std::make_unique<WinInetTransport>(options);
  }

  int64_t NowSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
  // Counts from the system's start and is not moved by clock changes, so it suits measuring spans;
  // NowSeconds follows the clock.
  int64_t MonotonicMs() override { return static_cast<int64_t>(GetTickCount64()); }

  bool ToLocalDate(int64_t seconds, LocalDate* out) override {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm;
    // Fails for times the C runtime cannot convert, and *out is left alone. The runtime counts
    // years from 1900 and months from 0, so tm_year 124 and tm_mon 0 mean January 2024.
    if (localtime_s(&tm, &t) != 0) return false;
    *out = LocalDate{static_cast<int64_t>(tm.tm_year) + 1900, tm.tm_mon + 1, tm.tm_mday};
    return true;
  }

  // ms must not be negative: -1 would turn into INFINITE.
  void Pause(int ms) override { Sleep(static_cast<DWORD>(ms)); }

  std::optional<std::string> Variable(const char* name) override {
    const char* v = std::getenv(name);
    if (v == nullptr) return std::nullopt;
    // Copied at once, as the runtime's pointer may not outlast a later change to the environment.
    return std::string(v);
  }

  // Holds are counted, so each true needs its own false; until the count is back to 0 the stop
  // handler waits. Without "platform::" the method would call itself.
  void HoldStops(bool hold) override { platform::HoldStops(hold); }
  std::thread StartThread(std::function<void()> body) override {
    return platform::StartSystemThread(std::move(body));
  }
  int ProcessorCount() override { return platform::SystemProcessorCount(); }
  bool StderrIsTerminal() override {
    DWORD mode;
    // Succeeds for a console handle alone; with output sent to a file or pipe it fails.
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
  }

  std::optional<int> StdoutColumns() override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) == 0) return std::nullopt;
    // A character in a console window's last column moves the cursor to the
    // next line at once, so a line that fills the width is followed by an
    // empty one: one column less.
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    // A window showing columns 0 to 79 is 80 wide and gives 79. A width of 1 would leave 0
    // columns, so no value is given.
    return width > 1 ? std::optional<int>(width - 1) : std::nullopt;
  }

  // Windows keeps no IANA zone data that every version (and Wine) has: a
  // "zoneinfo" folder beside the program holds it.
  std::string ZoneInfoFolder() override {
    const std::string folder = ProgramFolder();
    // If the program's path is unknown, the folder is looked for relative to the current one.
    return folder.empty() ? std::string("zoneinfo") : folder + "\\zoneinfo";
  }

  // The zone set in Windows' own settings, through the C runtime.
  bool LocalOffset(int64_t seconds, int* offsetSeconds, std::string* zoneName) override {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local;
    if (localtime_s(&local, &t) != 0) return false;
    // Reads the local clock fields as though they were UTC; the difference from the real time is
    // the offset, positive east of Greenwich and with daylight saving as it holds at that moment.
    // For seconds = 0 at UTC+1 the fields say 01:00, so 3600 - 0 = 3600.
    const int64_t asIfUtc =
        DaysFromCivil(CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}) * 86400 +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    *offsetSeconds = static_cast<int>(asIfUtc - seconds);
    *zoneName = "local";
    return true;
  }

  std::string ProgramFolder() override {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut off, so it is treated as unknown.
    if (n == 0 || n >= MAX_PATH) return {};
    const std::string self(path, n);
    return self.substr(0, self.find_last_of('\\'));
  }

 private:
  const Win32Calls& sys_;
};

}  // namespace

const Win32Calls& RealWin32Calls() {
  // Filled by position, so the order must be that of the fields in Win32Calls. FlushFileBuffers
  // and CloseHandle have the same type: swapping them would compile. Being static, the table
  // outlives the Envs that refer to it.
  static const Win32Calls calls{
      &::CreateFileA,      &::ReadFile,           &::WriteFile,           &::FlushFileBuffers,
      &::CloseHandle,      &::MoveFileExA,        &::DeleteFileA,         &::CopyFileA,
      &::GetFileAttributesA, &::GetFileAttributesExA, &::GetFileType,     &::CreateDirectoryA,
      &::CreateHardLinkA,
  };
  return calls;
}

std::unique_ptr<Env> MakeWin32Env(const Win32Calls& calls) { return std::make_unique<Win32Env>(calls); }

std::unique_ptr<Env> MakeDefaultEnv() {
  // Installed before the Env exists, so a stop event is handled from the first temporary file on.
  InstallStopHandlers();
  return MakeWin32Env(RealWin32Calls());
}

}  // namespace zw::platform
