/*
 * Handles ini data as one whole text: Lookup and Update work on its split lines without touching a
 * file, while GetString and WriteString add the reading and replacing around them. Both walks keep
 * an inSection flag that each section line sets anew, so a section that occurs twice is searched
 * in both places. The first matching key is the one read and the one changed.
 */
#include "common/ini_file.h"

#include "common/strings.h"

namespace zw {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// A final line feed adds no empty line: "a\r\nb\r\n" gives two lines, so Update can end each line
// again without adding a blank one at every save.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = nl + 1;
  }
  return lines;
}

// Returns true and the section name for a "[name]" line.
bool SectionLine(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  // The first ']' ends the name and what follows is ignored: "[ url ] x" gives "url".
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  *name = Trim(t.substr(1, close - 1));
  return true;
}

// Returns true and the key and value for a "key=value" line.
bool KeyLine(const std::string& line, std::string* key, std::string* value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';') return false;
  // Only the first '=' splits, so "a=b=c" has the value "b=c".
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  *key = Trim(t.substr(0, eq));
  std::string v = Trim(t.substr(eq + 1));
  // The size check keeps a lone quote from counting as both ends. Blanks inside the quotes
  // survive, since trimming came before.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  *value = v;
  return true;
}

}  // namespace

bool IniFile::Lookup(const std::string& text, const std::string& section, const std::string& key,
                     std::string* value) {
  bool inSection = false;
  for (const std::string& line : SplitLines(text)) {
    std::string name, k, v;
    if (SectionLine(line, &name)) {
      inSection = SameName(name, section);
    } else if (inSection && KeyLine(line, &k, &v) && SameName(k, key)) {
      *value = v;
      return true;
    }
  }
  return false;
}

std::string IniFile::Update(const std::string& text, const std::string& section,
                            const std::string& key, const std::string& value) {
  std::vector<std::string> lines = SplitLines(text);
  const std::string entry = key + "=" + value;
  // sectionAt is -1 while no matching section is seen, then the index of its first heading, and -2
  // once the key was replaced and nothing is left to add.
  int sectionAt = -1, lastInSection = -1;
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name, k, v;
    if (SectionLine(lines[i], &name)) {
      inSection = SameName(name, section);
      if (inSection && sectionAt < 0) {
        sectionAt = static_cast<int>(i);
        lastInSection = sectionAt;
      }
      continue;
    }
    if (!inSection) continue;
    if (KeyLine(lines[i], &k, &v) && SameName(k, key)) {
      lines[i] = entry;  // the key keeps its place; the spelling of the writer holds
      sectionAt = -2;
      break;
    }
    // Blank lines do not move the insertion point: for "[URL]", "A=1", "", "[B]" it stays at 1,
    // and a new key goes in at index 2, before the blank.
    if (!Trim(lines[i]).empty()) lastInSection = static_cast<int>(i);
  }
  if (sectionAt == -1) {
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  } else if (sectionAt >= 0) {
    lines.insert(lines.begin() + lastInSection + 1, entry);
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string IniFile::GetString(const std::string& section, const std::string& key,
                               const std::string& fallback) {
  std::string text, value, err;
  // A failed read and a missing key both give the fallback, but a key with an empty value gives
  // the empty string.
  if (ReadWholeFile(env_, path_, &text, &err) && Lookup(text, section, key, &value)) return value;
  return fallback;
}

bool IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value, std::string* err) {
  std::string text;
  // A file that is not there yet starts empty; one that cannot be read is
  // not overwritten with what little was read.
  if (!ReadWholeFile(env_, path_, &text, err) && env_.Stat(path_).exists) return false;
  return WriteReplacing(env_, path_, Update(text, section, key, value), err);
}

}  // namespace zw
