// What tells the converters apart: one entry per program, every field set in
// each entry, defined in the converter's own folder. Everything else is one
// body of code that reads the entry.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zw {

struct FrqRecord;

/// How a conversion's records go into the database table.
enum class TableFill {
  kHere,        // inserted on the converting thread, batch by batch
  kBackground,  // inserted on a thread of their own while the list is read on
  kWriteAhead,  // inserted here; the records that no later one can move are
                // written to the database meanwhile (a list in frequency order)
};

/// A configurable web address: its key in the settings file's section
/// "Addresses" and the address when the settings file gives none.
struct WebAddress {
  const char* key;  // "ScheduleList"
  const char* byDefault;
};

/// The maker's page, which every program's dialog links to.
inline constexpr WebAddress kMakerPageAddress{"MakerPage", "http://www.zandor.example/orbitune/development"};

/// The web addresses a run was given: each the settings file's, else (not
/// set here) its default.
class WebAddresses {
 public:
  /// The address as set, else its default.
  std::string Of(const WebAddress& address) const;
  /// Sets the address of key (a WebAddress's).
  void Set(const char* key, std::string url);

 private:
  std::vector<std::pair<std::string, std::string>> set_;  // key, address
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
  /// The program's configurable web addresses (the maker's page aside),
  /// which the functions below read from the run's WebAddresses.
  std::span<const WebAddress> webAddresses;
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
