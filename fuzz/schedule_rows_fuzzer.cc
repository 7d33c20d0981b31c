// Every row form in the table of the schedule list's forms (comma-separated,
// JSON, titled fixed columns, ...): whatever the bytes, a reader either refuses them with a reason
// or gives lines that the list parser reads, one piece each for the
// comma-separated and JSON rows, one line for each line of a titled list.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_files.h"
#include "sked/list_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const ScheduleListForm* form : ScheduleListForms()) {
    if (form->toLines == nullptr) continue;  // the fixed-column lines are read as they stand
    std::string lines, err;
    if (!form->toLines(bytes, &lines, &err)) {
      ZW_FUZZ_CHECK(!err.empty());
      continue;
    }
    ZW_FUZZ_CHECK(lines.empty() || lines.back() == '\n');
    if (form == &kTitledColumnForm) {
      // Its other lines go on as they stand, up to a Ctrl-Z that ends the list.
      const std::string_view text = WithoutByteOrderMark(bytes.substr(0, bytes.find('\x1a')));
      const auto count = std::count(text.begin(), text.end(), '\n') + (text.empty() || text.back() == '\n' ? 0 : 1);
      ZW_FUZZ_CHECK(std::count(lines.begin(), lines.end(), '\n') == count);
      ZW_FUZZ_CHECK(lines.find('\x1a') == std::string::npos);
      continue;
    }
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
