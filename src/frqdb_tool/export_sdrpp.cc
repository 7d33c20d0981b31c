// SDR++'s frequency manager, as its module reads it: the file
// frequency_manager_config.json holds named lists, each with
// "showOnWaterfall" and "bookmarks", an object from bookmark name to
// {"frequency": Hz as a double, "bandwidth": Hz as a double, "mode": index};
// the Import button reads a file's top-level "bookmarks" object of the same
// shape into the selected list. This file is both: one list per group, and
// every bookmark at the top for Import.
//
//   {
//     "bookmarkDisplayMode": 1,
//     "bookmarks": { "BBC World Service 1800-1900 English": {...}, ... },
//     "lists": { "31 m": { "bookmarks": { "BBC ...": { "bandwidth": 7000.0,
//                "frequency": 9410000.0, "mode": 2 } }, "showOnWaterfall": true } },
//     "selectedList": "31 m"
//   }
//
// Modes: 0 NFM, 1 WFM, 2 AM, 3 DSB, 4 USB, 5 CW, 6 LSB, 7 RAW; there is no
// DRM mode, so a DRM bookmark is AM with "DRM" in its name. Names are the
// keys of their objects and so unique over the file.
#include <map>
#include <string>

#include "frqdb_tool/bookmarks.h"
#include "frqdb_tool/quoting.h"

namespace zw::tool {

namespace {

constexpr size_t kNameChars = 60;  // the label over the waterfall
constexpr int kModeAm = 2;

std::string Entry(const Bookmark& b, const std::string& name, const char* indent) {
  return std::string(indent) + JsonQuoteUtf8(name) + ": {\"bandwidth\": " +
         std::to_string(b.bandwidthHz) + ".0, \"frequency\": " + std::to_string(b.frequencyHz) +
         ".0, \"mode\": " + std::to_string(kModeAm) + "}";
}

}  // namespace

std::string SdrppBookmarks(const std::vector<Bookmark>& bookmarks) {
  const std::vector<std::string> names = UniqueTitles(bookmarks, kNameChars);
  std::vector<std::string> groupOrder;
  std::map<std::string, std::vector<size_t>> groups;
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    auto [it, added] = groups.try_emplace(bookmarks[i].group);
    if (added) groupOrder.push_back(bookmarks[i].group);
    it->second.push_back(i);
  }

  std::string out = "{\n  \"bookmarkDisplayMode\": 1,\n  \"bookmarks\": {";
  for (size_t i = 0; i < bookmarks.size(); ++i)
    out += (i ? ",\n" : "\n") + Entry(bookmarks[i], names[i], "    ");
  out += bookmarks.empty() ? "},\n" : "\n  },\n";
  out += "  \"lists\": {";
  for (size_t g = 0; g < groupOrder.size(); ++g) {
    out += (g ? ",\n" : "\n");
    out += "    " + JsonQuoteUtf8(groupOrder[g]) + ": {\n      \"bookmarks\": {";
    const std::vector<size_t>& members = groups[groupOrder[g]];
    for (size_t k = 0; k < members.size(); ++k)
      out += (k ? ",\n" : "\n") + Entry(bookmarks[members[k]], names[members[k]], "        ");
    out += "\n      },\n      \"showOnWaterfall\": true\n    }";
  }
  // Without bookmarks the module's own default: one empty list "General".
  if (groupOrder.empty()) out += "\n    \"General\": {\"bookmarks\": {}, \"showOnWaterfall\": true}";
  out += "\n  },\n";
  out += "  \"selectedList\": " + JsonQuoteUtf8(groupOrder.empty() ? "General" : groupOrder[0]) +
         "\n}\n";
  return out;
}

bool WriteSdrppExport(const ExportInput& in, std::ostream& out, std::string* /*err*/) {
  out << SdrppBookmarks(MergeBookmarks(in.records, GroupByName(in.group), in.names));
  return true;
}

}  // namespace zw::tool
