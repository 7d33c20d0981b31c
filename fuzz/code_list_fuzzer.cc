// The language and country list reader and its look-ups.
// Input: list file @@ query lines.
#include <cstring>

#include "fuzz/fuzz_files.h"
#include "refdata/code_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zw;
  const auto parts = fuzz::Parts(data, size, 2);
  const std::string path = fuzz::Scratch::Get().Put("\\Data\\LanguageList.txt", parts[0]);
  // Each input is read at both capacities, so the limits on the list are checked for two sizes.
  for (int capacity : {kLanguageListCapacity, kCountryListCapacity}) {
    CodeList list(capacity);
    LoadCodeList(path, capacity, list);
    ZW_FUZZ_CHECK(list.capacity() == capacity);
    ZW_FUZZ_CHECK(list.nameIndex.size() <= static_cast<size_t>(capacity));
    for (uint16_t k : list.nameIndex) ZW_FUZZ_CHECK(k < list.entries.size());
    for (std::string_view q : fuzz::Lines(parts[1])) {
      const std::string line(q.substr(0, 60));
      const std::string query(line.c_str());  // the look-ups take terminated texts
      if (const CodeListEntry* e = list.FindByName(query.c_str())) ZW_FUZZ_CHECK(query == e->name);
      if (const CodeListEntry* e = list.FindByCode3(query.c_str())) ZW_FUZZ_CHECK(query == e->code3);
      // This look-up takes two characters, so a shorter query is left out.
      if (query.size() >= 2) list.FindByCode2(query[0], query[1]);
      // FindLanguageByName gets a writable copy, so query itself stays the same for the steps
      // below.
      std::string name = query;
      FindLanguageByName(list, name.data());
      char out[25] = {};
      // Missing characters become blanks: "e" gives 'e' and ' ', an empty query gives two blanks.
      const char code[2] = {query.empty() ? ' ' : query[0], query.size() < 2 ? ' ' : query[1]};
      FindLanguageByShortCode(list, code, out);
      // The 25 bytes start as zeros and one NUL must remain, so the text may take at most 24.
      ZW_FUZZ_CHECK(std::memchr(out, '\0', sizeof out) != nullptr);
    }
  }
  return 0;
}
