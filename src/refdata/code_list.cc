// LanguageList.txt and CountryList.txt, one format:
//
//   "deu de 276 Germany"
//    0-2 code3 (lower-cased) | 4-5 code2 (lower-cased) | 7-9 number | 11-60 name
//
// A line beginning with '/' is a comment. A line of 10 characters or fewer
// (line feed not counted) does not reach the name column and is skipped, so a
// blank line never lands in entry 0.
#include "refdata/code_list.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "common/numbers.h"
#include "common/strings.h"
#include "common/text_lines.h"

namespace zw {

namespace {

constexpr size_t kCode3Column = 0;
constexpr size_t kCode2Column = 4;
constexpr size_t kNumberColumn = 7;
constexpr size_t kNumberWidth = 3;
constexpr size_t kNameColumn = 11;
constexpr size_t kNameWidth = 50;
constexpr size_t kShortestLine = 10;  // lines of this length or less are skipped

// Copies width characters from column col, lower-cased.
template <size_t N>
void CopyLowerCode(char (&dst)[N], const char* line, size_t col) {
  CopyField(dst, std::string_view(line + col, N - 1));
  AsciiLowerInPlace(dst);
}

// Names compare as unsigned bytes; strcmp does exactly that.
bool NameLess(const CodeListEntry& a, const CodeListEntry& b) {
  return std::strcmp(a.name, b.name) < 0;
}

}  // namespace

CodeList::CodeList(int capacity) : entries(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}

const CodeListEntry* CodeList::FindByName(const char* text) const {
  for (uint16_t n : nameIndex) {
    if (std::strcmp(entries[n].name, text) == 0) return &entries[n];
  }
  return nullptr;
}

const CodeListEntry* CodeList::FindByCode3(const char* text) const {
  for (uint16_t n : nameIndex) {
    if (std::strcmp(entries[n].code3, text) == 0) return &entries[n];
  }
  return nullptr;
}

const CodeListEntry* CodeList::FindByCode2(char c0, char c1) const {
  for (uint16_t n : nameIndex) {
    if (entries[n].code2[0] == c0 && entries[n].code2[1] == c1) return &entries[n];
  }
  return nullptr;
}

bool LoadCodeList(Env& env, const std::string& path, int capacity, CodeList& list, std::string* err) {
  if (capacity < 0) capacity = 0;
  list.entries.assign(static_cast<size_t>(capacity), CodeListEntry{});
  list.nameIndex.clear();

  LineReader reader;
  const bool opened = reader.Open(env, path);
  if (opened) {
    char line[kLineBufferSize];
    while (reader.ReadLine(line)) {
      if (line[0] == '/') continue;
      size_t len = std::strlen(line);
      if (len > 0 && line[len - 1] == '\n') --len;
      if (len <= kShortestLine) continue;

      int32_t number = ReadDecimalInt(std::string_view(line + kNumberColumn, kNumberWidth));
      if (number < 0 || number >= capacity) number = 0;
      CodeListEntry& e = list.entries[static_cast<size_t>(number)];
      CopyLowerCode(e.code3, line, kCode3Column);
      CopyLowerCode(e.code2, line, kCode2Column);
      CopyField(e.name, std::string_view(line + kNameColumn, kNameWidth));
      TrimRight(e.name);
      e.number = number;
    }
  }
  const bool ok = opened && !reader.failed();
  if (!ok && err != nullptr) *err = reader.error();

  // Name order: position 0 first whatever its name, then 1..capacity-1 sorted
  // stably by name; unnamed entries are left out of the index.
  std::vector<uint16_t> order(list.entries.size());
  std::iota(order.begin(), order.end(), uint16_t{0});
  if (order.size() > 2) {
    std::stable_sort(order.begin() + 1, order.end(), [&](uint16_t a, uint16_t b) {
      return NameLess(list.entries[a], list.entries[b]);
    });
  }
  for (uint16_t n : order) {
    if (list.entries[n].name[0] != '\0') list.nameIndex.push_back(n);
  }
  return ok;
}

int FindLanguageByName(const CodeList& languages, char* text) {
  size_t len = std::strlen(text);
  if (len > 0 && text[len - 1] == ',') text[len - 1] = '\0';
  const CodeListEntry* e = languages.FindByName(text);
  return e != nullptr ? e->number : 0;
}

int FindLanguageByShortCode(const CodeList& languages, const char code[2], char (&out)[25]) {
  const CodeListEntry* e = languages.FindByCode2(code[0], code[1]);
  if (e == nullptr) return 0;
  CopyField(out, e->name);
  return e->number;
}

}  // namespace zw
