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
// tag "DRM" beside its group.
#include <map>
#include <string>

#include "tool/bookmarks.h"
#include "tool/quoting.h"

namespace zw::tool {

namespace {

constexpr size_t kNameChars = 80;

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
    rowTags.push_back(tags);
  }

  std::string out = Padded("# Tag name", 20, false) + "; " + " color\n";
  for (const std::string& tag : tagOrder)
    out += Padded(tag, 20, false) + "; " + kColours[tagIndex[tag] % std::size(kColours)] + "\n";
  out += "\n";
  out += Padded("# Frequency", 12, false) + "; " + Padded("Name", 25, false) + "; " +
         Padded("Modulation", 20, false) + "; " + Padded("Bandwidth", 10, true) + "; Tags\n";
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    const Bookmark& b = bookmarks[i];
    out += Padded(std::to_string(b.frequencyHz), 12, true) + "; " +
           Padded(Field(BookmarkTitle(b, kNameChars), false), 25, false) + "; " +
           Padded("AM", 20, false) + "; " + Padded(std::to_string(b.bandwidthHz), 10, true) +
           "; " + rowTags[i] + "\n";
  }
  return out;
}

bool WriteGqrxExport(const ExportInput& in, std::ostream& out, std::string* /*err*/) {
  out << GqrxBookmarks(MergeBookmarks(in.records, GroupByName(in.group), in.names));
  return true;
}

}  // namespace zw::tool
