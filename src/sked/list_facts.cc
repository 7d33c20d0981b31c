/*
 * Keeps a list's facts as quoted values in a small ini file and reads them back. StartListFacts
 * builds the whole text in memory and writes it to a replacement file that the caller still has to
 * commit. ReadListFacts takes the same keys back through Whole, SeasonFromCode and DayOneFromName,
 * so a key or spelling changed on one side must change on the other.
 */
#include "sked/list_facts.h"

#include <cstdio>

#include "common/ini_file.h"
#include "common/path.h"

namespace zw {

namespace {

constexpr const char* kSection = "List";

// Every value is written in double quotes, which the reader takes off again:
// an ETag keeps its own quotes. Line ends cannot be kept.
std::string Quoted(std::string value) {
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  value.insert(value.begin(), '"');
  value.push_back('"');
  return value;
}

// Gives 0 for text that is not wholly digits: "12x" is 0, not 12, and so is "-5".
int64_t Whole(const std::string& text) {
  int64_t n = 0;
  for (char c : text) {
    // Checked before the multiplication, so n * 10 + 9 still fits; the largest number read is
    // 9223372036854775799, and longer ones give 0.
    if (c < '0' || c > '9' || n > (INT64_MAX - 9) / 10) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

std::string ListFactsPath(const std::string& workDir) { return MakePath(workDir, kListFactsFile); }

std::string ListFactsPathForDatabase(const std::string& databasePath) {
  // Either separator ends the directory: "InstallDir/Data/FrqData0C.bin" gives "InstallDir/Data",
  // and a bare file name gives ".".
  const size_t sep = databasePath.find_last_of(std::string("/") + kPathSeparator);
  const std::string dataDir = sep == std::string::npos ? "." : databasePath.substr(0, sep);
  return MakePath(dataDir, "\\Skedwise\\InputList\\YSKElist.ini");
}

bool ReadListFacts(Env& env, const std::string& path, ListFacts* facts) {
  if (!env.Stat(path).regular) return false;
  IniFile ini(env, path);
  auto get = [&](const char* key) { return ini.GetString(kSection, key, ""); };
  // Filled aside and moved over at the end, so no field of an earlier list survives in *facts.
  ListFacts f;
  f.banner.season = SeasonFromCode(get("Season"));
  f.banner.dateLine = get("DateLine");
  f.banner.dayOne = DayOneFromName(get("DayOne"));
  f.address = get("Address");
  f.downloadedAt = Whole(get("DownloadedAt"));
  f.etag = get("ETag");
  f.lastModified = get("LastModified");
  // Whole never returns a negative number, so the cast cannot turn one into a huge size.
  f.listBytes = static_cast<uint64_t>(Whole(get("ListBytes")));
  *facts = std::move(f);
  return true;
}

std::unique_ptr<OutputFile> StartListFacts(Env& env, const std::string& path, const ListFacts& f,
                                           std::string* err) {
  const std::optional<std::string> season =
      f.banner.season ? SeasonCodeText(*f.banner.season, false) : std::nullopt;
  std::string text = "; what Skedwise knows of YSKElist.txt beside it; rewritten by each run\r\n[List]\r\n";
  auto put = [&](const char* key, const std::string& value) {
    text += key;
    text += '=';
    text += Quoted(value);
    text += "\r\n";
  };
  put("Season", season.value_or(""));
  put("DateLine", f.banner.dateLine);
  put("DayOne", DayOneName(f.banner.dayOne));
  put("ListBytes", std::to_string(f.listBytes));
  put("Address", f.address);
  // A list that was not downloaded gets an empty value, which Whole reads back as 0.
  put("DownloadedAt", f.downloadedAt > 0 ? std::to_string(f.downloadedAt) : "");
  // The same moment in readable form; ReadListFacts does not read this key.
  put("Downloaded", f.downloadedAt > 0 ? UtcTimeText(f.downloadedAt) : "");
  put("ETag", f.etag);
  put("LastModified", f.lastModified);
  std::unique_ptr<OutputFile> out = env.CreateReplacing(path, err);
  // A failed write drops the replacement here, without it having been handed to the caller.
  if (out == nullptr || !out->Write(text.data(), text.size(), err)) return nullptr;
  return out;
}

std::string UtcTimeText(int64_t t) {
  const CivilDate d = UtcDate(t);
  // % keeps the sign of t, so a time before 1970 needs the second step: -1 becomes 86399, which is
  // 23:59. A value of 45240 gives hour 12 and minute 754 % 60 = 34.
  const int64_t inDay = ((t % 86400) + 86400) % 86400;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d UTC", d.year, d.month, d.day,
                static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60));
  return buf;
}

}  // namespace zw
