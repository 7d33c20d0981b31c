// The system calls of the POSIX Env, in one table. The Env reaches every
// call it makes on files through it, so that a test can hand a table in
// which one call fails (a rename, an fsync, a close) and watch what the
// Env makes of it on a real disk. The program uses the real calls.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>

#include "os/env.h"

namespace zw::platform {

struct PosixCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* buffer, size_t n);
  ssize_t (*pread)(int fd, void* buffer, size_t n, off_t offset);
  ssize_t (*write)(int fd, const void* data, size_t n);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*mkstemp)(char* pattern);
  int (*fchmod)(int fd, mode_t mode);
  int (*stat)(const char* path, struct stat* st);
  int (*fstat)(int fd, struct stat* st);
  int (*mkdir)(const char* path, mode_t mode);
  int (*link)(const char* from, const char* to);
};

/// The calls themselves.
const PosixCalls& RealPosixCalls();

/// The POSIX Env over calls (which must outlive it); MakeDefaultEnv is
/// this over RealPosixCalls(), with the stop handlers installed.
std::unique_ptr<Env> MakePosixEnv(const PosixCalls& calls);

}  // namespace zw::platform
