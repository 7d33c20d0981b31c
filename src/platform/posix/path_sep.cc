#include "os/path_separator.h"

namespace zw {
extern const char kPathSeparator = '/';
}  // namespace zw
