// UTF-8 on the console: the tools write UTF-8, which a Windows console shows
// only when its output code page is UTF-8 (65001); a POSIX terminal takes
// the bytes as they are. main holds one Utf8Console while it writes.
#pragma once

namespace zw::platform {

class Utf8Console {
 public:
  Utf8Console();   // sets the console's output code page to UTF-8
  ~Utf8Console();  // and gives the console its own back
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  [[maybe_unused]] unsigned previous_ = 0;  // the code page before (Windows); 0 when none was changed
};

}  // namespace zw::platform
