// gqrx's bookmarks.csv, as gqrx reads it (its Bookmarks::load): lines are
// trimmed and read as UTF-8; the tag lines "name; #rrggbb" come first and end
// at the first empty line; then one row per bookmark, five fields split at
// every ';' (a row with any other count is skipped), the frequency in Hz, the
// filter width in Hz, the tags split at ','. Lines starting with '#' are
// comments.
//
//   # Tag name          ;  color
//   31 m                ; #1f77b4
//
//   # Frequency ; Name                     ; Modulation          ;  Bandwidth; Tags
//        9410000; BBC World Service 1800-1900 English; AM        ;       7000; 31 m
//
// gqrx has no DRM demodulator: a DRM bookmark is tuned in AM and carries the
// tag "DRM" beside its group. Every bookmark written here also carries the
// tag "frqdb", last (gqrx colours a bookmark by its first tag): gqrx keeps
// the tags when it saves the file, so a later export tells its own rows from
// the listener's and replaces only those.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frqdb_tool/bookmarks.h"
#include "frqdb_tool/quoting.h"

namespace zw::tool {

namespace {

constexpr size_t kNameChars = 80;
constexpr const char* kOwnTag = "frqdb";

// A field may hold no ';' (the field separator) and no line break; a tag
// also no ',' (the tag separator), and no '#' at its start, which would make
// its tag line a comment.
std::string Field(const std::string& s, bool tag) {
  std::string out;
  for (char c : s) {
    if (c == ';' || c == '\n' || c == '\r') out += tag ? ' ' : ',';
    else if (c == ',' && tag) out += ' ';
    else out += c;
  }
  if (tag) {
    size_t at = out.find_first_not_of(' ');
    while (at != std::string::npos && at < out.size() && out[at] == '#') out[at++] = ' ';
  }
  return out;
}

std::string Padded(std::string s, size_t width, bool right) {
  // gqrx pads its own columns the same way, only for the eye: a wider field
  // is left as it is, and a reader trims the blanks.
  if (s.size() >= width) return s;
  return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// The comment lines over the tags and over the rows, as gqrx writes them.
std::string TagHeader() { return Padded("# Tag name", 20, false) + "; " + " color\n"; }
std::string RowHeader() {
  return Padded("# Frequency", 12, false) + "; " + Padded("Name", 25, false) + "; " +
         Padded("Modulation", 20, false) + "; " + Padded("Bandwidth", 10, true) + "; Tags\n";
}

// Tag colours, one per tag in the order the tags are first used.
constexpr const char* kColours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                    "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

}  // namespace

std::string GqrxBookmarks(const std::vector<Bookmark>& bookmarks) {
  std::vector<std::string> tagOrder;
  std::map<std::string, size_t> tagIndex;
  auto useTag = [&](const std::string& tag) {
    if (tagIndex.emplace(tag, tagOrder.size()).second) tagOrder.push_back(tag);
  };
  std::vector<std::string> rowTags;
  for (const Bookmark& b : bookmarks) {
    std::string tags = Field(b.group, true);
    useTag(tags);
    if (b.modulation == Modulation::kDrm && tags != "DRM") {
      useTag("DRM");
      tags += ",DRM";
    }
    rowTags.push_back(tags + "," + kOwnTag);
  }
  if (!bookmarks.empty()) useTag(kOwnTag);

  std::string out = TagHeader();
  for (const std::string& tag : tagOrder)
    out += Padded(tag, 20, false) + "; " + kColours[tagIndex[tag] % std::size(kColours)] + "\n";
  out += "\n" + RowHeader();
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    const Bookmark& b = bookmarks[i];
    out += Padded(std::to_string(b.frequencyHz), 12, true) + "; " +
           Padded(Field(BookmarkTitle(b, kNameChars), false), 25, false) + "; " +
           Padded("AM", 20, false) + "; " + Padded(std::to_string(b.bandwidthHz), 10, true) +
           "; " + rowTags[i] + "\n";
  }
  return out;
}

namespace {

std::string TrimmedLine(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::vector<std::string> SplitAt(const std::string& s, char separator) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// One line of a bookmarks file as gqrx reads it: trimmed; in the tag part a
// tag's name ("name; colour"), in the bookmark part a row's tags (exactly
// five fields); a line that gqrx skips has neither.
struct GqrxLine {
  std::string raw;   // as it was, without its line end
  std::string text;  // trimmed
  std::string tag;
  std::vector<std::string> tags;
  bool row = false;
};

struct GqrxFile {
  std::vector<GqrxLine> tagPart, rowPart;
};

GqrxFile ReadGqrxFile(const std::string& bytes) {
  GqrxFile file;
  bool inRows = false;
  for (const std::string& raw : SplitAt(bytes, '\n')) {
    GqrxLine line{raw, TrimmedLine(raw), {}, {}, false};
    if (line.text.empty()) {
      inRows = true;
      continue;
    }
    if (line.text[0] == '#') continue;  // comments: the header lines are written anew
    const std::vector<std::string> fields = SplitAt(line.text, ';');
    if (!inRows) {
      if (fields.size() == 2) line.tag = TrimmedLine(fields[0]);
      file.tagPart.push_back(std::move(line));
      continue;
    }
    if (fields.size() == 5) {
      line.row = true;
      // gqrx files a row without a tag under "Untagged".
      for (const std::string& t : SplitAt(fields[4], ','))
        line.tags.push_back(TrimmedLine(t).empty() ? "Untagged" : TrimmedLine(t));
    }
    file.rowPart.push_back(std::move(line));
  }
  return file;
}

bool Written(const GqrxLine& row) {
  for (const std::string& t : row.tags)
    if (t == kOwnTag) return true;
  return false;
}

}  // namespace

// The listener's rows (those without the tag "frqdb") and every tag that
// they use or that no row of ours used stay as they were, colours and all;
// the rows of the last export and the tags only they used give way to the
// new ones. Lines that gqrx skips stay too.
std::string MergeGqrxBookmarks(const std::string& old, const std::string& fresh, size_t* kept) {
  const GqrxFile before = ReadGqrxFile(old), ours = ReadGqrxFile(fresh);
  std::set<std::string> theirTags, ourOldTags;
  std::vector<std::string> rows;
  *kept = 0;
  for (const GqrxLine& row : before.rowPart) {
    if (Written(row)) {
      ourOldTags.insert(row.tags.begin(), row.tags.end());
      continue;
    }
    theirTags.insert(row.tags.begin(), row.tags.end());
    rows.push_back(row.raw);
    if (row.row) ++*kept;
  }
  std::set<std::string> tagsListed;
  std::string out = TagHeader();
  for (const GqrxLine& tag : before.tagPart) {
    if (!tag.tag.empty() && ourOldTags.count(tag.tag) && !theirTags.count(tag.tag)) continue;
    out += tag.raw + "\n";
    if (!tag.tag.empty()) tagsListed.insert(tag.tag);
  }
  for (const GqrxLine& tag : ours.tagPart)
    if (!tagsListed.count(tag.tag)) out += tag.raw + "\n";
  out += "\n" + RowHeader();
  for (const std::string& row : rows) out += row + "\n";
  for (const GqrxLine& row : ours.rowPart) out += row.raw + "\n";
  return out;
}

bool WriteGqrxExport(const ExportInput& in, std::ostream& out, std::string* /*err*/) {
  out << GqrxBookmarks(MergeBookmarks(in.records, GroupByName(in.group), in.names));
  return true;
}

}  // namespace zw::tool
