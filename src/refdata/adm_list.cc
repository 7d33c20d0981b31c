// ADM-List.txt in WorkDir\InputList: administration codes to country names.
//
//   "d   001 Germany"
//    0-2 code (lower-cased) | 4-6 number (mod 256) | 8-53 country name
//
// A line beginning with '/' is a comment. A line of 7 characters or fewer
// (line feed not counted) does not reach the name column and is skipped.
#include "refdata/adm_list.h"

#include <cstring>

#include "common/numbers.h"
#include "common/path.h"
#include "common/strings.h"
#include "common/text_lines.h"

namespace zw {

namespace {
constexpr size_t kCodeWidth = 3;
constexpr size_t kNumberColumn = 4;
constexpr size_t kNumberWidth = 3;
constexpr size_t kNameColumn = 8;
constexpr size_t kNameWidth = 46;
constexpr size_t kShortestLine = 7;
}  // namespace

bool LoadAdmList(Env& env, const std::string& workDir, AdmList& list, std::string* err) {
  list.entries.clear();
  std::memset(list.admSlots, 0, sizeof(list.admSlots));

  LineReader reader;
  if (!reader.Open(env, MakePath(workDir, "\\InputList\\ADM-List.txt"))) {
    if (err != nullptr) *err = reader.error();
    return false;
  }
  char line[kLineBufferSize];
  while (reader.ReadLine(line)) {
    if (line[0] == '/') continue;
    size_t len = std::strlen(line);
    if (len > 0 && line[len - 1] == '\n') --len;
    if (len <= kShortestLine) continue;

    AdmEntry e;
    CopyField(e.code, std::string_view(line, kCodeWidth));
    AsciiLowerInPlace(e.code);
    CopyField(e.name, std::string_view(line + kNameColumn, kNameWidth));
    TrimRight(e.name);
    list.entries.push_back(e);

    // Low 8 bits of the number: 300 counts as 44, -1 as 255.
    uint32_t v =
        static_cast<uint32_t>(ReadDecimalInt(std::string_view(line + kNumberColumn, kNumberWidth))) &
        0xFF;
    list.admSlots[v] = static_cast<uint16_t>(v);
  }
  if (reader.failed() && err != nullptr) *err = reader.error();
  return !reader.failed();
}

const AdmEntry* FindAdmByCode(const AdmList& list, const char* code) {
  auto at = [&](size_t pos) -> const AdmEntry* {
    if (pos >= list.entries.size()) return nullptr;
    const AdmEntry& e = list.entries[pos];
    return std::strcmp(e.code, code) == 0 ? &e : nullptr;
  };
  // Position 0, then position v for every number v that some line carried.
  if (const AdmEntry* e = at(0)) return e;
  for (size_t v = 1; v < 256; ++v) {
    if (list.admSlots[v] == 0) continue;
    if (const AdmEntry* e = at(v)) return e;
  }
  return nullptr;
}

}  // namespace zw
