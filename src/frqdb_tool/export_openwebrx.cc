// OpenWebRX's bookmarks.json, as its owrx/bookmarks.py reads it: a JSON
// array of {"name", "frequency" (Hz, an integer), "modulation" (a mode id:
// "am", "drm", ...)}; OpenWebRX+ also reads "description". OpenWebRX+ keeps
// one bookmark per frequency (a later one replaces an earlier), so this file
// has one entry per frequency: its stations in the name, each station's
// times, languages, country and site in the description.
//
//   [
//       {
//           "name": "BBC World Service / Radio Romania",
//           "frequency": 9410000,
//           "modulation": "am",
//           "description": "BBC World Service: 1800-1900 UTC, English, ... | ..."
//       }
//   ]
#include <algorithm>
#include <string>

#include "frqdb_tool/bookmarks.h"
#include "frqdb_tool/quoting.h"

namespace zw::tool {

namespace {
constexpr size_t kNameChars = 40;  // the label in the bookmark bar
}

std::string OpenWebRxBookmarks(const std::vector<Bookmark>& bookmarks) {
  std::string out = "[";
  bool first = true;
  for (size_t i = 0; i < bookmarks.size();) {
    size_t j = i;
    std::vector<std::string> stations;
    std::string description;
    bool allDrm = true;
    for (; j < bookmarks.size() && bookmarks[j].frequencyHz == bookmarks[i].frequencyHz; ++j) {
      const Bookmark& b = bookmarks[j];
      if (std::find(stations.begin(), stations.end(), b.station) == stations.end())
        stations.push_back(b.station);
      if (!description.empty()) description += " | ";
      description += b.station + ": " + BookmarkNotes(b);
      allDrm = allDrm && b.modulation == Modulation::kDrm;
    }
    std::string name;
    for (const std::string& s : stations) name += (name.empty() ? "" : " / ") + s;
    out += first ? "\n" : ",\n";
    first = false;
    out += "    {\n"
           "        \"name\": " + JsonQuoteUtf8(Shorten(name, kNameChars)) + ",\n"
           "        \"frequency\": " + std::to_string(bookmarks[i].frequencyHz) + ",\n"
           "        \"modulation\": \"" + (allDrm ? "drm" : "am") + "\",\n"
           "        \"description\": " + JsonQuoteUtf8(description) + "\n"
           "    }";
    i = j;
  }
  return out + (first ? "]\n" : "\n]\n");
}

bool WriteOpenWebRxExport(const ExportInput& in, std::ostream& out, std::string* /*err*/) {
  out << OpenWebRxBookmarks(MergeBookmarks(in.records, GroupByName(in.group), in.names));
  return true;
}

}  // namespace zw::tool
