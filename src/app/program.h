// What tells the two converters apart: one entry per program, every field set
// in each entry. Everything else is one body of code that reads the entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zw {

/// The program's identity; the entries below carry all that differs.
enum class Program { kSkedwise, kTowerwise };

struct FrqRecord;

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
  /// The configured address that is the list address when none is saved.
  std::string WebAddresses::*defaultListUrl;
  const char* dbFilePattern;    // database file under InstallDir
  /// Files under WorkDir that a run replaces besides the database and the
  /// settings file (patterns such as "\\InputList\\YSKElist.txt").
  std::span<const char* const> replacedWorkFiles;
  /// The list under WorkDir that a run downloads over, whose previous
  /// generation is kept with the database's; nullptr: none.
  const char* downloadedList;
  uint32_t sourceTag;
  uint8_t databaseNumber;
  int powerCountsPerKw;         // powerKw counts per kW in the program's records
  uint32_t defaultPresetWord315;  // rxPresetBlock.word315 of a fresh record
  uint32_t defaultPresetWord319;  // rxPresetBlock.word319 of a fresh record
  uint16_t defaultModeHigh;     // modeWord bits 16-31 of a fresh record

  /// The header record's title and note (date: the run's date).
  std::string (*headerTitle)(const WebAddresses& web);
  std::string (*headerNote)(const WebAddresses& web, const std::string& date);
  /// The table's ordering of a new record a against a table record b.
  int (*compareRecords)(const FrqRecord& a, const FrqRecord& b);
  /// A record the writer leaves out after the one before it in table order;
  /// nullptr: every record is written.
  bool (*isRepeat)(const FrqRecord& record, const FrqRecord& before);

  /// The dialog offers the only-new check box (the pool filter).
  bool offersPoolFilter;
  /// Command-line help: what the program does (the options of its own are
  /// the command line's table).
  const char* cliDescription;
  /// Dialog: the caption's end is the list site's host name.
  bool captionNamesListSite;
  /// Dialog: the list web site button's page.
  std::string WebAddresses::*listSitePage;
};

// The entries name their record ordering, which is the frequency
// database's: they are defined in frqdb/program_entries.cc, and so are the
// functions below that read them.
extern const ProgramTraits kSkedwiseTraits;
extern const ProgramTraits kTowerwiseTraits;

/// Every program's entry.
std::span<const ProgramTraits* const> AllPrograms();

/// Default list address of the program.
std::string DefaultListUrl(const ProgramTraits& t, const WebAddresses& web);

/// Header title and note pattern (the note's "%s" is the run's date).
std::string HeaderTitle(const ProgramTraits& t, const WebAddresses& web);
std::string HeaderNote(const ProgramTraits& t, const WebAddresses& web, const std::string& date);

}  // namespace zw
