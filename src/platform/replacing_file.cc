/*
 * Commit and Release both seal first; then Commit renames the temporary file over the target,
 * while Release gives its path to the caller.
 */
#include "platform/replacing_file.h"

namespace zw::platform {

bool ReplacingFile::Seal(std::string* err) {
  // A failed flush closes the file too, so callers test sealFailed_ before trusting this true.
  if (!IsOpen()) return true;
  if (FlushAndClose(err)) return true;
  sealFailed_ = true;
  return false;
}

std::string ReplacingFile::Release(std::string* err) {
  if (committed_) {
    *err = "cannot hand on " + target_ + ": it is in place already";
    return {};
  }
  if (sealFailed_) {
    *err = "cannot write " + target_ + ": it was not finished";
    return {};
  }
  if (!Seal(err)) return {};
  committed_ = true;
  guard_.Release();
  return tmp_;
}

bool ReplacingFile::Commit(std::string* err) {
  if (sealFailed_) {
    *err = "cannot write " + target_ + ": it was not finished";
    return false;
  }
  if (!Seal(err) || !RenameOverTarget(err)) return false;
  committed_ = true;
  return true;
}

}  // namespace zw::platform
