// A POSIX terminal shows the bytes as written: nothing to set.
#include "platform/console_output.h"

namespace zw::platform {

Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;

}  // namespace zw::platform
