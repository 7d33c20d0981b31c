// The comma-separated and JSON forms of the schedule list: whatever the bytes,
// a reader either refuses them with a reason or gives lines that the list
// parser reads one piece each.
#include <string>

#include "fuzz/fuzz_files.h"
#include "sked/list_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const ScheduleListForm* form : {&kCommaSeparatedForm, &kJsonForm}) {
    std::string lines, err;
    if (!form->toLines(bytes, &lines, &err)) {
      ZW_FUZZ_CHECK(!err.empty());
      continue;
    }
    ZW_FUZZ_CHECK(lines.empty() || lines.back() == '\n');
    size_t start = 0;
    for (size_t end = lines.find('\n'); end != std::string::npos; end = lines.find('\n', start)) {
      // A built line fits the parser's buffer and holds no byte that ends it early.
      ZW_FUZZ_CHECK(end - start <= 140);
      for (size_t i = start; i < end; ++i) ZW_FUZZ_CHECK(lines[i] != '\0' && lines[i] != '\x1a');
      start = end + 1;
    }
  }
  return 0;
}
