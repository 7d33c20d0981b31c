#include "common/path.h"

namespace zw {
extern const char kPathSeparator = '/';
}  // namespace zw
