// What tells the two converters apart. Everything else is one body of code.
#pragma once

#include <cstdint>
#include <string>

namespace zw {

enum class Program { kSkedwise, kTowerwise };

/// Web addresses of the list publisher, the medium-wave list site and the
/// maker. Each is a configuration value; these are the defaults.
struct WebAddresses {
  std::string scheduleListUrl = "http://www.yske.example/ndxc/is/bib12.txt";
  std::string newsPageUrl = "http://www.yske.example/ndxc/news.htm";
  std::string mwListSite = "https://www.mwlist.org";
  std::string mwListUrl = "https://www.mwlist.org/get_zandor_userlist.php";
  std::string makerPage = "http://www.zandor.example/orbitune/development";
};

/// "http://host/path" -> "host/path" (the text after "://", or all of it).
std::string WithoutScheme(const std::string& url);
/// "https://host:port/path" -> "host:port" (the authority part).
std::string HostName(const std::string& url);

struct ProgramTraits {
  Program program;
  const char* name;             // "skedwise"
  const char* displayName;      // "Skedwise"
  const char* iniFileName;      // settings file in InstallDir
  const char* urlKeyRead;       // key in section "URL" read at start
  const char* urlKeyWritten;    // key written when OK is pressed
  const char* dbFilePattern;    // database file under InstallDir
  uint32_t sourceTag;
  uint8_t databaseNumber;
  uint32_t presetBlock315;      // the two rxPresetBlock values that differ
  uint32_t presetBlock319;
  uint16_t defaultModeHigh;     // modeWord bits 16-31 of a fresh record
};

extern const ProgramTraits kSkedwiseTraits;
extern const ProgramTraits kTowerwiseTraits;

/// Default list address of the program.
std::string DefaultListUrl(const ProgramTraits& t, const WebAddresses& web);

/// Header title and note pattern (the note's "%s" is the run's date).
std::string HeaderTitle(const ProgramTraits& t, const WebAddresses& web);
std::string HeaderNote(const ProgramTraits& t, const WebAddresses& web, const std::string& date);

}  // namespace zw
