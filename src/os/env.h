// Everything a run asks of the operating system, behind one interface: files
// (read, replace, remove, list, folders, what a path names), the settings
// store, the host's installation and its completion message, the HTTP
// client, the clock and the local calendar, pauses, and threads. main makes the
// platform's Env once and hands it to every step; the tests hand an
// in-memory one, or one that fails on purpose.
//
// Every call that can fail says why in *err: the path and the operating
// system's reason in words ("cannot open /x/y: No such file or directory").
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/http_transport.h"
#include "os/thread_starter.h"

namespace zw {

/// What a path names. Found without opening the file, so that a FIFO or a
/// device in a file's place is seen for what it is and never blocks.
struct FileInfo {
  bool exists = false;
  bool regular = false;  // a plain file: not a folder, FIFO or device
  uint64_t size = 0;     // of a plain file
  /// When the file last changed, in the platform's own unit: only compared,
  /// to see whether a file changed while it was read.
  int64_t modified = 0;
};

/// A file read from its start to its end, or at any place.
class InputFile {
 public:
  virtual ~InputFile() = default;
  /// Reads at most n bytes: the count read, 0 at the end of the file, -1
  /// with *err when the file could not be read.
  virtual long long Read(void* buffer, size_t n, std::string* err) = 0;
  /// Reads at most n bytes from offset on: the count read (0 at or past the
  /// end), -1 with *err. Any thread may call it while another does. A file
  /// read at a place of its own is not read on with Read afterwards.
  virtual long long ReadAt(uint64_t offset, void* buffer, size_t n, std::string* err) {
    (void)offset, (void)buffer, (void)n;
    *err = "this file cannot be read at a place of its own";
    return -1;
  }
};

/// An InputFile over bytes in memory.
class StringInput : public InputFile {
 public:
  explicit StringInput(std::string bytes) : bytes_(std::move(bytes)) {}
  long long Read(void* buffer, size_t n, std::string* err) override;
  long long ReadAt(uint64_t offset, void* buffer, size_t n, std::string* err) override;

 private:
  std::string bytes_;
  size_t at_ = 0;
};

/// Files that are never half there: an OutputFile writes into a temporary
/// file beside its target and replaces the target only on Commit. Destroying
/// it without a successful Commit removes the temporary file and leaves the
/// old target untouched.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  /// Writes all n bytes or returns false with *err.
  virtual bool Write(const void* data, size_t n, std::string* err) = 0;
  /// Flushes, closes and renames over the target. False with *err on failure.
  virtual bool Commit(std::string* err) = 0;
  /// Flushes and closes the temporary file without replacing the target, so
  /// that the finished file can be read under TemporaryPath() before it is
  /// committed (or dropped). Commit then only renames. False with *err when
  /// the file cannot be finished, or when this kind of file cannot do it.
  virtual bool Seal(std::string* err) {
    *err = "this file cannot be read before it replaces its target";
    return false;
  }
  /// The temporary file's path; empty when it has none that can be read.
  virtual std::string TemporaryPath() const { return {}; }
  /// Seals the file and gives its temporary file up to the caller, who puts
  /// it in place by name (Env::RenameFile) or removes it: from now on this
  /// object neither commits nor removes it, and a stopping signal leaves it
  /// alone. The temporary path, or empty with *err.
  virtual std::string Release(std::string* err) = 0;
};

/// A lock that one holder at a time has, until it goes (or its process
/// ends, however it ends).
class FileLock {
 public:
  virtual ~FileLock() = default;
};

/// The program's settings file: sections of key=value lines; section and key
/// names compare without regard to ASCII case.
class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) = 0;
  /// Saves one value; the file is replaced whole or not at all.
  virtual bool WriteString(const std::string& section, const std::string& key,
                           const std::string& value, std::string* err) = 0;
};

/// A calendar date in the local time zone.
struct LocalDate {
  int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

/// The Env is where threads come from: a run caps its threads with a
/// starter over it, and tests count and refuse the starts.
class Env : public ThreadStarter {
 public:
  ~Env() override = default;

  // ---- files
  virtual FileInfo Stat(const std::string& path) = 0;
  /// Opens a plain file for reading; anything else (a folder, a FIFO) is
  /// refused without waiting on it.
  virtual std::unique_ptr<InputFile> OpenInput(const std::string& path, std::string* err) = 0;
  /// Starts a replacement of path; null with *err when the temporary file
  /// cannot be created.
  virtual std::unique_ptr<OutputFile> CreateReplacing(const std::string& path, std::string* err) = 0;
  /// Starts a replacement of path by the file that from names, as a second
  /// name of that file rather than a copy of its bytes (a hard link): cheap
  /// however large the file, and sound because every file here is replaced
  /// by a rename, never rewritten in place. Null with *err when the file
  /// system cannot do it (another volume, no links); copy it then.
  virtual std::unique_ptr<OutputFile> LinkReplacing(const std::string& from, const std::string& path,
                                                    std::string* err) {
    *err = "cannot link " + from + " to " + path;
    return nullptr;
  }
  virtual bool RemoveFile(const std::string& path, std::string* err) = 0;
  /// Asks the system to drop its cached copy of the file's pages; the file
  /// stays as it is. For a file about to be replaced or removed, whose
  /// cached pages would otherwise be freed then, on the thread that does it.
  /// Nothing where the system offers no such request.
  virtual void LetGoOfCachedPages(const std::string& path) { (void)path; }
  /// Renames from over to in one step (to is replaced whole, never missing);
  /// false with *err.
  virtual bool RenameFile(const std::string& from, const std::string& to, std::string* err) = 0;
  /// True when path itself is a symbolic link (a reparse point on Windows),
  /// wherever it leads; Stat follows links, this does not.
  virtual bool IsLink(const std::string& path) = 0;
  /// Takes the lock of the file at path (created when missing) without
  /// waiting. Null with *busy set when another holder has it; null with
  /// *err when the file cannot be opened or locked.
  virtual std::unique_ptr<FileLock> LockFile(const std::string& path, bool* busy, std::string* err) = 0;
  /// Creates one folder; an existing folder is not an error.
  virtual bool CreateFolder(const std::string& path, std::string* err) = 0;
  /// Names (without the folder) of the plain files in folder whose names
  /// start with prefix.
  virtual std::vector<std::string> ListFiles(const std::string& folder, std::string_view prefix) = 0;

  // ---- the host
  /// The program's settings file at path.
  virtual std::unique_ptr<Settings> OpenSettings(const std::string& path) = 0;
  /// The host's installation directory (the current directory when none is
  /// configured).
  virtual std::string FindInstallDir() = 0;
  /// Tells the host window that a database is ready, without waiting.
  virtual bool NotifyHost(uint32_t hostWindow, uint32_t message, uint32_t wParam, uint32_t lParam,
                          std::string* err) = 0;
  /// The HTTP client of the list download. ownerWindow: the window that owns
  /// a dial-up request (Windows), 0 for none.
  virtual std::unique_ptr<HttpTransport> MakeHttpClient(uintptr_t ownerWindow) = 0;

  // ---- time and the process
  /// Seconds since 1970-01-01 00:00 UTC.
  virtual int64_t NowSeconds() = 0;
  /// Milliseconds on a clock that never goes back (its start is arbitrary),
  /// for time limits.
  virtual int64_t MonotonicMs() { return NowSeconds() * 1000; }
  /// The local calendar date of a time; false when it has none.
  virtual bool ToLocalDate(int64_t seconds, LocalDate* out) = 0;
  /// Waits the given number of milliseconds.
  virtual void Pause(int ms) = 0;
  /// An environment variable, or none.
  virtual std::optional<std::string> Variable(const char* name) = 0;
  /// True when standard error is a terminal (progress drawn in place).
  virtual bool StderrIsTerminal() = 0;
  /// Holds back (counted) a stop that the user or the system asks for
  /// (Ctrl-C, SIGTERM), so that files put in place together are all put in
  /// place, or all removed, before the program ends.
  virtual void HoldStops(bool hold) { (void)hold; }
  /// The processors the program may run on (at least 1): a run's threads
  /// when the user does not say.
  virtual int ProcessorCount() = 0;
  /// The columns a line on standard output may fill when it is a terminal;
  /// none when it is a file or a pipe.
  virtual std::optional<int> StdoutColumns() { return std::nullopt; }

  // ---- time zones
  /// The folder of the compiled IANA zone files (zoneinfo), empty when the
  /// system keeps none.
  virtual std::string ZoneInfoFolder() { return {}; }
  /// The system's own local time at a moment: the offset from UTC in seconds
  /// (local = UTC + offset) and the zone's abbreviation or name. False when
  /// it cannot tell.
  virtual bool LocalOffset(int64_t seconds, int* offsetSeconds, std::string* zoneName) {
    (void)seconds, (void)offsetSeconds, (void)zoneName;
    return false;
  }

  /// The folder that holds the running program, where a package puts the
  /// files that come with it; empty when it is not known.
  virtual std::string ProgramFolder() { return {}; }
};

/// The whole file into *out (at most maxBytes of it); false with *err.
bool ReadWholeFile(Env& env, const std::string& path, std::string* out, std::string* err,
                   size_t maxBytes = SIZE_MAX);

/// Reads until n bytes are in or the file ends: the count read, -1 with *err.
long long ReadUpTo(InputFile& in, void* buffer, size_t n, std::string* err);

/// Replaces the file with bytes (temporary file, then rename).
bool WriteReplacing(Env& env, const std::string& path, std::string_view bytes, std::string* err);

/// Creates each folder along a file path (not the file itself); stops at
/// the first that cannot be made.
bool CreateFoldersAlong(Env& env, std::string_view filePath, std::string* err);

/// Temporary files that a replacement of target leaves when the program is
/// stopped in the middle: "NAME.tmp" followed by anything.
std::string TemporaryPrefix(std::string_view targetName);

}  // namespace zw
