// Bookmarks for receiver programs: the records of one station on one
// frequency folded into one entry, with the times and languages of its
// records, a modulation and a filter width, and the group it is filed under.
// The writers turn a list of them into the bookmark file of one program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frqdb_tool/export_format.h"
#include "frqdb_tool/names.h"
#include "frqdb_tool/record_filter.h"

namespace zw::tool {

enum class Modulation { kAm, kDrm };

/// What a bookmark is filed under: a receiver program's group, list or tag.
enum class GroupBy { kBand, kLanguage, kCountry };

/// One bookmark. Texts are UTF-8.
struct Bookmark {
  uint32_t frequencyHz = 0;
  std::string station;
  Modulation modulation = Modulation::kAm;
  uint32_t bandwidthHz = 0;
  std::string band;                    // "MW", "31 m", "SW 9.9-11.6 MHz"
  std::string group;                   // the band, language or country name
  std::vector<std::string> times;      // "1800-1900", "2200-0200 MTWTF--", by start
  std::vector<std::string> languages;  // in the order first met
  std::vector<std::string> countries;
  std::vector<std::string> sites;
};

/// One bookmark per frequency, station, modulation and group, sorted by
/// frequency and station. A record without a station name goes by its call
/// sign; its language and country are named through names (RecordLanguage,
/// RecordCountry).
std::vector<Bookmark> MergeBookmarks(const std::vector<SelectedRecord>& records, GroupBy group,
                                     const Names& names);

/// --group's text: "band" (or empty), "language", "country".
GroupBy GroupByName(const std::string& text);

/// The receive filter width for a frequency: 9 kHz on long wave, 9 or 10 kHz
/// on medium wave by the channel spacing of the transmitter's region, 7 kHz
/// for AM and 10 kHz for DRM on short wave.
uint32_t BandwidthHz(uint32_t frequencyHz, uint32_t wmoRegion, Modulation modulation);

/// The band's name without its range: "MW", "31 m", "SW 9.9-11.6 MHz".
std::string ShortBandName(uint32_t frequencyHz);

/// "Station 1800-1900 2100-2200 English/French", cut to at most maxChars
/// characters with "..." at the end when it is longer.
std::string BookmarkTitle(const Bookmark& b, size_t maxChars);
/// Times, languages, country and site in one line, for a program's notes.
std::string BookmarkNotes(const Bookmark& b);
/// Titles of at most maxChars characters that are unique over the list: a
/// title met before gets its frequency, then a running number.
std::vector<std::string> UniqueTitles(const std::vector<Bookmark>& bookmarks, size_t maxChars);
/// A time of day as the lists write it: "0630", "2400".
std::string Hhmm(uint32_t minute);
/// The parts with separator between them.
std::string Joined(const std::vector<std::string>& parts, const char* separator);
/// Text cut to at most maxChars UTF-8 characters, "..." closing a cut text.
std::string Shorten(const std::string& text, size_t maxChars);

// The bookmark files, one function per receiver program.

/// gqrx: bookmarks.csv, its tag lines and its "frequency; name; modulation;
/// bandwidth; tags" rows.
std::string GqrxBookmarks(const std::vector<Bookmark>& bookmarks);
/// gqrx: an existing bookmarks.csv with the rows and tags of an earlier
/// export replaced by those of fresh (a file of GqrxBookmarks); the others
/// kept as they were, *kept counting the rows.
std::string MergeGqrxBookmarks(const std::string& old, const std::string& fresh, size_t* kept);
/// SDR++: the frequency manager's lists (frequency_manager_config.json) with
/// the same bookmarks at the top for its Import button.
std::string SdrppBookmarks(const std::vector<Bookmark>& bookmarks);
/// SDR#: the frequency manager's frequencies.xml.
std::string SdrSharpBookmarks(const std::vector<Bookmark>& bookmarks);
/// OpenWebRX: bookmarks.json, one entry per frequency.
std::string OpenWebRxBookmarks(const std::vector<Bookmark>& bookmarks);

// The same as rows of the export table: the selection merged, then written.
bool WriteGqrxExport(const ExportInput& in, std::ostream& out, std::string* err);
bool WriteSdrppExport(const ExportInput& in, std::ostream& out, std::string* err);
bool WriteSdrSharpExport(const ExportInput& in, std::ostream& out, std::string* err);
bool WriteOpenWebRxExport(const ExportInput& in, std::ostream& out, std::string* err);
/// KiwiSDR: its DX labels as CSV, one label per record with its days and
/// times.
bool WriteKiwiSdrExport(const ExportInput& in, std::ostream& out, std::string* err);

}  // namespace zw::tool
