// The platform's directory separator: one constant, defined by the platform
// library (src/platform/posix or src/platform/win32) that a program links.
#pragma once

namespace zw {

/// The platform's directory separator ('\\' on Windows, '/' elsewhere).
extern const char kPathSeparator;

}  // namespace zw
