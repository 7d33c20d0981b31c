// The text-line reader: any bytes as a list file.
#include <cstring>

#include "common/text_lines.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const std::string path =
      fuzz::Scratch::Get().Put("\\list.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  LineReader in;
  ZW_FUZZ_CHECK(in.Open(path));
  ZW_FUZZ_CHECK(in.FileLength() == static_cast<long long>(size));
  ListProgress progress(100, 100, in);
  char buf[kLineBufferSize];
  size_t chars = 0;
  int last = 100;
  while (in.ReadLine(buf, &chars)) {
    ZW_FUZZ_CHECK(chars >= 1 && chars <= kLineBufferSize - 1);
    ZW_FUZZ_CHECK(std::strlen(buf) <= chars);
    const int position = progress.Advance(chars);
    ZW_FUZZ_CHECK(position >= last && position <= 200);
    last = position;
  }
  // CR LF counts as one character, and a Ctrl-Z ends the text.
  ZW_FUZZ_CHECK(progress.CharsSoFar() <= static_cast<long long>(size));
  ZW_FUZZ_CHECK(!in.ReadLine(buf, &chars));
  return 0;
}
