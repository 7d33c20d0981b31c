// SDR#'s frequency manager file frequencies.xml (beside SDRSharp.exe): its
// list of MemoryEntry as .NET's XmlSerializer writes and reads it, the
// elements in the order of the class's properties. Frequency and
// FilterBandwidth are longs in Hz, Shift a long, DetectorType the name of an
// enum value (NFM, WFM, AM, DSB, LSB, USB, CW, RAW: no DRM, so a DRM bookmark
// is AM with "DRM" in its name).
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <ArrayOfMemoryEntry xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" ...>
//     <MemoryEntry>
//       <IsFavourite>false</IsFavourite>
//       <Name>BBC World Service 1800-1900 English</Name>
//       <GroupName>31 m</GroupName>
//       <Frequency>9410000</Frequency>
//       <DetectorType>AM</DetectorType>
//       <Shift>0</Shift>
//       <FilterBandwidth>7000</FilterBandwidth>
//     </MemoryEntry>
//   </ArrayOfMemoryEntry>
#include <string>

#include "frqdb_tool/bookmarks.h"
#include "frqdb_tool/quoting.h"

namespace zw::tool {

namespace {
constexpr size_t kNameChars = 80;
}

std::string SdrSharpBookmarks(const std::vector<Bookmark>& bookmarks) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<ArrayOfMemoryEntry xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n";
  for (const Bookmark& b : bookmarks) {
    out += "  <MemoryEntry>\r\n"
           "    <IsFavourite>false</IsFavourite>\r\n"
           "    <Name>" + XmlEscape(BookmarkTitle(b, kNameChars)) + "</Name>\r\n"
           "    <GroupName>" + XmlEscape(b.group) + "</GroupName>\r\n"
           "    <Frequency>" + std::to_string(b.frequencyHz) + "</Frequency>\r\n"
           "    <DetectorType>AM</DetectorType>\r\n"
           "    <Shift>0</Shift>\r\n"
           "    <FilterBandwidth>" + std::to_string(b.bandwidthHz) + "</FilterBandwidth>\r\n"
           "  </MemoryEntry>\r\n";
  }
  return out + "</ArrayOfMemoryEntry>\r\n";
}

bool WriteSdrSharpExport(const ExportInput& in, std::ostream& out, std::string* /*err*/) {
  out << SdrSharpBookmarks(MergeBookmarks(in.records, GroupByName(in.group), in.names));
  return true;
}

}  // namespace zw::tool
