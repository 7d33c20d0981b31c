// What tells the converters apart: one entry per program, every field set in
// each entry, defined in the converter's own folder. Everything else is one
// body of code that reads the entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zw {

struct FrqRecord;

/// How a conversion's records go into the database table.
enum class TableFill {
  kHere,        // inserted on the converting thread, batch by batch
  kBackground,  // inserted on a thread of their own while the list is read on
  kWriteAhead,  // inserted here; the records that no later one can move are
                // written to the database meanwhile (a list in frequency order)
};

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
  const char* name;             // "skedwise"
  const char* displayName;      // "Skedwise"
  const char* iniFileName;      // settings file in InstallDir
  const char* urlKeyRead;       // key in section "URL" read at start
  const char* urlKeyWritten;    // key written when OK is pressed
  /// The configured address that is the list address when none is saved.
  std::string (*defaultListUrl)(const WebAddresses& web);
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
  /// How the records go into the table while the list is converted.
  TableFill tableFill;
  /// The list's identifier (a record's call sign field) is mostly the
  /// broadcaster's short code ("DWK"): frqdb does not read three letters
  /// or fewer without a digit as the initials of the name.
  bool identifierIsShortCode;

  /// Command-line help: what the program does (the options of its own are
  /// the command line's table).
  const char* cliDescription;
  /// Dialog: the caption's end is the list site's host name.
  bool captionNamesListSite;
  /// Dialog: the list web site button's page.
  std::string (*listSitePage)(const WebAddresses& web);
};

/// Default list address of the program.
std::string DefaultListUrl(const ProgramTraits& t, const WebAddresses& web);

/// Header title and note pattern (the note's "%s" is the run's date).
std::string HeaderTitle(const ProgramTraits& t, const WebAddresses& web);
std::string HeaderNote(const ProgramTraits& t, const WebAddresses& web, const std::string& date);

}  // namespace zw
