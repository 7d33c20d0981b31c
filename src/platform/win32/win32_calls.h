// The system calls of the Win32 Env, in one table. The Env reaches every
// call it makes on files through it, so that a test can hand a table in
// which one call fails (a move over the target, a flush, a close) and watch
// what the Env makes of it on a real disk. The program uses the real calls.
#pragma once

#include <windows.h>

#include <memory>

#include "os/env.h"

namespace zw::platform {

struct Win32Calls {
  decltype(&::CreateFileA) createFile;
  decltype(&::ReadFile) readFile;
  decltype(&::WriteFile) writeFile;
  decltype(&::FlushFileBuffers) flushFileBuffers;
  decltype(&::CloseHandle) closeHandle;
  decltype(&::MoveFileExA) moveFileEx;
  decltype(&::DeleteFileA) deleteFile;
  decltype(&::CopyFileA) copyFile;
  decltype(&::GetFileAttributesA) getFileAttributes;
  decltype(&::GetFileAttributesExA) getFileAttributesEx;
  decltype(&::GetFileType) getFileType;
  decltype(&::CreateDirectoryA) createDirectory;
  decltype(&::CreateHardLinkA) createHardLink;
};

/// The calls themselves.
const Win32Calls& RealWin32Calls();

/// The Win32 Env over calls (which must outlive it); MakeDefaultEnv is this
/// over RealWin32Calls(), with the stop handlers installed.
std::unique_ptr<Env> MakeWin32Env(const Win32Calls& calls);

}  // namespace zw::platform
