// What every platform's replacing file does alike: it is written under a
// temporary name beside its target, sealed (flushed and closed) once, and
// then either renamed over the target or handed on whole to whoever puts it
// in place; a file whose sealing failed is never put in place, and one put
// in place (or handed on) is no longer this object's to remove. The
// platform's file says how to write, seal and rename.
#pragma once

#include <string>

#include "os/env.h"
#include "platform/temp_guard.h"

namespace zw::platform {

class ReplacingFile : public OutputFile {
 public:
  ReplacingFile(std::string tmp, std::string target)
      : tmp_(std::move(tmp)), target_(std::move(target)), guard_(tmp_) {}

  bool Seal(std::string* err) final;
  bool Commit(std::string* err) final;
  std::string Release(std::string* err) final;
  std::string TemporaryPath() const final { return tmp_; }

 protected:
  /// True while the temporary file is open for writing.
  virtual bool IsOpen() const = 0;
  /// Flushes the open file to the disk and closes it, closed in any case;
  /// false with *err.
  virtual bool FlushAndClose(std::string* err) = 0;
  /// Renames the sealed temporary file over the target; false with *err.
  virtual bool RenameOverTarget(std::string* err) = 0;

  const std::string& tmp() const { return tmp_; }
  const std::string& target() const { return target_; }
  /// In place or handed on: the temporary file is not to be removed.
  bool committed() const { return committed_; }

 private:
  std::string tmp_, target_;
  TempFileGuard guard_;  // removed by a stopping signal before the commit
  bool committed_ = false;
  bool sealFailed_ = false;
};

}  // namespace zw::platform
