/*
 * Finds the installation directory by searching text files, in the order given, for an
 * accessdir=value line. The first acceptable value ends the search; section headings play no part
 * in it. Without one, the caller's fallback is returned.
 */
#include "platform/install_dir.h"

#include "common/strings.h"
#include "os/env.h"

namespace zw {

std::string InstallDirFromFiles(Env& env, const std::vector<std::string>& files,
                                const std::string& fallback) {
  for (const std::string& path : files) {
    std::string text, err;
    // A file that cannot be read is passed over and its error text dropped.
    if (!ReadWholeFile(env, path, &text, &err)) continue;
    size_t start = 0;
    while (start <= text.size()) {
      size_t nl = text.find('\n', start);
      if (nl == std::string::npos) nl = text.size();
      std::string line = text.substr(start, nl - start);
      // After a last line without a newline, start becomes size + 1, which ends the loop.
      start = nl + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      std::string key = line.substr(0, eq);
      while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
      size_t k0 = key.find_first_not_of(" \t");
      if (k0 == std::string::npos) continue;
      key = key.substr(k0);
      // The length check keeps the index below within both strings.
      if (key.size() != 9) continue;
      bool same = true;
      for (size_t i = 0; i < 9; ++i) same = same && AsciiLower(key[i]) == "accessdir"[i];
      if (!same) continue;
      // Blanks around the value belong to the file's layout, not to the path.
      std::string value = line.substr(eq + 1);
      size_t v0 = value.find_first_not_of(" \t");
      if (v0 == std::string::npos) continue;
      value = value.substr(v0, value.find_last_not_of(" \t") - v0 + 1);
      // A value over 255 characters is skipped, and the search goes on with the next line.
      if (value.size() <= 255) return value;
    }
  }
  return fallback;
}

}  // namespace zw
