/*
 * Serves reads from bytes in memory and builds whole-file reads, replacements and folder creation
 * from the basic calls of Env, InputFile and OutputFile. Reads loop because one call may return
 * fewer bytes than asked; 0 ends the loop and a negative count is a failure. Errors pass through
 * in the text that the failing call set.
 */
#include "os/env.h"

#include <cstring>

#include "os/path_separator.h"

namespace zw {

long long StringInput::Read(void* buffer, size_t n, std::string*) {
  // at_ never passes the size, so the subtraction cannot wrap. With 10 bytes and at_ at 8, asking
  // for 5 gives 2, then 0.
  const size_t k = n < bytes_.size() - at_ ? n : bytes_.size() - at_;
  std::memcpy(buffer, bytes_.data() + at_, k);
  at_ += k;
  return static_cast<long long>(k);
}

long long StringInput::ReadAt(uint64_t offset, void* buffer, size_t n, std::string*) {
  // Must precede the subtraction below, which would wrap for an offset past the end.
  if (offset >= bytes_.size()) return 0;
  const size_t from = static_cast<size_t>(offset);
  const size_t k = n < bytes_.size() - from ? n : bytes_.size() - from;
  std::memcpy(buffer, bytes_.data() + from, k);
  return static_cast<long long>(k);
}

bool ReadWholeFile(Env& env, const std::string& path, std::string* out, std::string* err,
                   size_t maxBytes) {
  out->clear();
  std::unique_ptr<InputFile> in = env.OpenInput(path, err);
  if (in == nullptr) return false;
  // Grows with what is really read, never with what a header claims.
  char chunk[65536];
  while (out->size() < maxBytes) {
    size_t want = sizeof(chunk);
    // The last piece is cut to fit: a limit of 100000 reads at most 65536, then 34464.
    if (maxBytes - out->size() < want) want = maxBytes - out->size();
    long long got = in->Read(chunk, want, err);
    if (got < 0) return false;
    if (got == 0) break;
    out->append(chunk, static_cast<size_t>(got));
  }
  return true;
}

long long ReadUpTo(InputFile& in, void* buffer, size_t n, std::string* err) {
  size_t done = 0;
  while (done < n) {
    const long long got = in.Read(static_cast<char*>(buffer) + done, n - done, err);
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<long long>(done);
}

bool WriteReplacing(Env& env, const std::string& path, std::string_view bytes, std::string* err) {
  std::unique_ptr<OutputFile> out = env.CreateReplacing(path, err);
  // A failed write skips Commit, and destroying out then leaves the old target as it was.
  return out != nullptr && out->Write(bytes.data(), bytes.size(), err) && out->Commit(err);
}

bool CreateFoldersAlong(Env& env, std::string_view filePath, std::string* err) {
  // Folders that exist already, or that cannot be made (a drive's root), are
  // passed over: the file's own creation says what is wrong.
  bool last = true;
  // Starting at 1 skips a leading separator, which would give an empty folder name.
  for (size_t i = 1; i < filePath.size(); ++i) {
    if (filePath[i] != kPathSeparator) continue;
    last = env.CreateFolder(std::string(filePath.substr(0, i)), err);
  }
  return last;
}

std::string TemporaryPrefix(std::string_view targetName) { return std::string(targetName) + ".tmp"; }

}  // namespace zw
