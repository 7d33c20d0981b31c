// ADM-List.txt: administration codes of the input lists to country names.
//
//   columns 0-2 code | 4-6 number (mod 256) | 8-53 country name  ('/' = comment)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "os/env.h"

namespace zw {

struct AdmEntry {
  char code[4] = {};  // lower-cased, blanks included
  char name[47] = {};
};

struct AdmList {
  std::vector<AdmEntry> entries;  // file order
  uint16_t admSlots[256] = {};    // slot v holds v when a line numbered v was read
};

/// Loads workDir\InputList\ADM-List.txt; a missing file leaves the list
/// empty. False with *err (when given) when the file could not be read.
bool LoadAdmList(Env& env, const std::string& workDir, AdmList& list, std::string* err = nullptr);

/// First entry in the visiting order (position 0, then position v for every
/// set slot v = 1..255) whose code equals code; null when none.
const AdmEntry* FindAdmByCode(const AdmList& list, const char* code);

}  // namespace zw
