// Bookmarks for receiver programs: the records of one station on one
// frequency folded into one entry, with the times and languages of its
// records, a modulation and a filter width, and the group it is filed under.
// The writers turn a list of them into the bookmark file of one program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frqdb/frq_record.h"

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

/// The names a bookmark shows for a record's language and country (UTF-8);
/// empty when the record has none.
struct RecordNames {
  std::function<std::string(const FrqRecord&)> language;
  std::function<std::string(const FrqRecord&)> country;
};

/// The record's own texts: its languageName, and its country number
/// (nothing for 0).
RecordNames PlainRecordNames();

/// One bookmark per frequency, station, modulation and group, sorted by
/// frequency and station; a record whose station name is empty is filed under
/// its call sign.
std::vector<Bookmark> MergeBookmarks(const std::vector<FrqRecord>& records, GroupBy group,
                                     const RecordNames& names);

/// The receive filter width for a frequency: 9 kHz on long wave, 9 or 10 kHz
/// on medium wave by the channel spacing of the transmitter's region, 7 kHz
/// for AM and 10 kHz for DRM on short wave.
uint32_t BandwidthHz(uint32_t frequencyHz, uint32_t wmoRegion, Modulation modulation);

/// The band's name without its range: "MW", "31 m", "SW 9.9-11.6 MHz".
std::string ShortBandName(uint32_t frequencyHz);

/// A record text (single-byte Windows-1252, as the lists have it) in UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

/// "Station 1800-1900 2100-2200 English/French", cut to at most maxChars
/// characters with "..." at the end when it is longer.
std::string BookmarkTitle(const Bookmark& b, size_t maxChars);
/// Times, languages, country and site in one line, for a program's notes.
std::string BookmarkNotes(const Bookmark& b);
/// Titles of at most maxChars characters that are unique over the list: a
/// title met before gets its frequency, then a running number.
std::vector<std::string> UniqueTitles(const std::vector<Bookmark>& bookmarks, size_t maxChars);
/// Text cut to at most maxChars UTF-8 characters, "..." closing a cut text.
std::string Shorten(const std::string& text, size_t maxChars);

/// A JSON string of UTF-8 text, in ASCII: every other character as \uXXXX
/// (two of them, a surrogate pair, above U+FFFF).
std::string JsonUtf8Quote(const std::string& utf8);
/// UTF-8 text for XML character data: & < > as entities, the characters that
/// XML 1.0 does not allow as blanks.
std::string XmlUtf8Escape(const std::string& utf8);

// The bookmark files, one function per receiver program.

/// gqrx: bookmarks.csv, its tag lines and its "frequency; name; modulation;
/// bandwidth; tags" rows.
std::string GqrxBookmarks(const std::vector<Bookmark>& bookmarks);
/// SDR++: the frequency manager's lists (frequency_manager_config.json) with
/// the same bookmarks at the top for its Import button.
std::string SdrppBookmarks(const std::vector<Bookmark>& bookmarks);
/// SDR#: the frequency manager's frequencies.xml.
std::string SdrSharpBookmarks(const std::vector<Bookmark>& bookmarks);
/// OpenWebRX: bookmarks.json, one entry per frequency.
std::string OpenWebRxBookmarks(const std::vector<Bookmark>& bookmarks);

}  // namespace zw::tool
