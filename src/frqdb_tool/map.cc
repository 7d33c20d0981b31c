// frqdb map FILE... [--install-dir DIR] [--land FILE] [filters] -o OUT.svg: a
// world map of the land, the installation's WMO region outlines over it and
// one dot per place of the positioned records that the filters select,
// coloured by the region, whose title (shown by a browser on hover) names
// each record there: station, frequency, times, site and country, a line
// each. With --near the listener's place is drawn too. Plate carrée, 4
// pixels per degree, north up; the text is UTF-8.
#include <cstdio>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "common/path.h"
#include "frqdb/record_fields.h"
#include "refdata/geo.h"
#include "common/cp1252.h"
#include "frqdb_tool/command_table.h"
#include "frqdb_tool/days.h"
#include "frqdb_tool/field_list.h"
#include "frqdb_tool/labels.h"
#include "frqdb_tool/land_outline.h"
#include "frqdb_tool/map_geometry.h"
#include "frqdb_tool/quoting.h"

namespace zw::tool {

namespace {

// The last part of a path, for the legend.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}


std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// A file name for the legend as well-formed UTF-8 (a byte that starts no
// UTF-8 sequence read as Windows-1252).
std::string Utf8Name(std::string_view name) {
  std::string out;
  for (size_t at = 0; at < name.size();) AppendUtf8(NextUtf8OrCp1252(name, &at), &out);
  return out;
}

// The land as one path under everything else; the holes (the Caspian Sea)
// by the even-odd rule. Rounded to a tenth of a pixel, a point that rounds
// to the one before is left out.
void Land(std::ostream& svg, const std::vector<LandRing>& rings) {
  if (rings.empty()) return;
  svg << "  <path class=\"land\" fill=\"" << kLandColour
      << "\" fill-rule=\"evenodd\" stroke=\"none\" d=\"";
  for (const LandRing& ring : rings) {
    for (const LandRing& flat : FlatRings(ring)) {
      std::string last;
      bool first = true;
      for (const LonLat& at : flat) {
        const MapPoint p = ProjectDegrees(at.lon, at.lat);
        char point[64];
        std::snprintf(point, sizeof point, "%.1f,%.1f", p.x, p.y);
        if (point == last) continue;
        svg << (first ? "M" : " ") << point;
        last = point;
        first = false;
      }
      svg << 'Z';
    }
  }
  svg << "\"/>\n";
}

// The land file's rings, or none with one warning.
std::vector<LandRing> LoadLand(ToolIo& io, const std::string& path) {
  std::vector<LandRing> rings;
  std::string bytes, err;
  if (!ReadWholeFile(io.env, path, &bytes, &err, kMaxLandFileBytes + 1)) {
    // err names the path.
  } else if (bytes.size() > kMaxLandFileBytes) {
    err = path + ": larger than " + std::to_string(kMaxLandFileBytes >> 20) + " MiB";
  } else if (!ReadLandRings(bytes, &rings, &err)) {
    err = path + ": " + err;
  } else if (rings.empty()) {
    err = path + ": no polygons";
  }
  if (rings.empty())
    io.err << "frqdb map: warning: no land outlines (" << err << "); drawing the map without them\n";
  return rings;
}

void Outline(std::ostream& svg, const WmoRegion& region) {
  if (region.pointCount < 2) return;
  svg << "  <polygon class=\"region\" fill=\"" << RegionColour(region.number)
      << "\" fill-opacity=\"0.16\" stroke=\"" << RegionColour(region.number)
      << "\" stroke-width=\"1.5\" points=\"";
  for (int i = 0; i < region.pointCount && i < 64; ++i) {
    MapPoint p = Project(region.x[i], region.y[i]);
    svg << (i ? " " : "") << Num(p.x) << ',' << Num(p.y);
  }
  svg << "\"/>\n";
}

}  // namespace

bool CheckMap(Invocation& in) {
  if (!in.output.asStored) return true;
  in.Refuse("--encoding: the map's text is UTF-8 always");
  return false;
}

int RunMap(Invocation& in) {
  ToolIo& io = in.io;
  const std::string output = in.given.Value("output");
  std::string landFile = in.given.Value("land");
  const RecordFilter& filter = in.filter;
  const std::vector<std::string>& files = in.paths;
  const Selection& selection = in.loaded;
  const Names& names = selection.names;
  const std::string installDir = in.output.installDir.empty() ? io.env.FindInstallDir() : in.output.installDir;
  WmoRegions regions;
  LoadWmoRegions(io.env, installDir, regions);
  int outlines = 0;
  for (const WmoRegion& r : regions) outlines += r.pointCount > 1 ? 1 : 0;
  if (outlines == 0)
    io.err << "frqdb map: warning: no region outlines in "
           << MakePath(installDir, "\\Data\\WmoRegions.bin") << "; drawing the dots only\n";
  if (landFile.empty()) {
    for (const std::string& candidate : DefaultLandFiles(io.env.ProgramFolder())) {
      landFile = candidate;  // the last one is named in the warning when none is there
      if (io.env.Stat(candidate).regular) break;
    }
  }
  const std::vector<LandRing> land = LoadLand(io, landFile);

  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kMapWidth << "\" height=\""
      << kMapHeight + kLegendHeight << "\" viewBox=\"0 0 " << kMapWidth << ' '
      << kMapHeight + kLegendHeight << "\">\n"
      << "  <rect width=\"" << kMapWidth << "\" height=\"" << kMapHeight << "\" fill=\""
      << kSeaColour << "\"/>\n";
  Land(svg, land);
  // Graticule every 30 degrees.
  for (int lon = -150; lon <= 150; lon += 30) {
    const double x = Project(lon * 60, 0).x;
    svg << "  <line x1=\"" << Num(x) << "\" y1=\"0\" x2=\"" << Num(x) << "\" y2=\"" << kMapHeight
        << "\" stroke=\"#c4d3de\" stroke-width=\"1\"/>\n";
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    const double y = Project(0, lat * 60).y;
    svg << "  <line x1=\"0\" y1=\"" << Num(y) << "\" x2=\"" << kMapWidth << "\" y2=\"" << Num(y)
        << "\" stroke=\"#c4d3de\" stroke-width=\"1\"/>\n";
  }
  for (const WmoRegion& r : regions) Outline(svg, r);

  // One dot per place: the records of one site share it, and its title
  // names each of them, a line each.
  struct Dot {
    int longitudeMin, latitudeMin, region;
    std::string title;  // escaped for XML
  };
  std::vector<Dot> places;
  std::map<std::pair<int, int>, size_t> placeIndex;
  int perRegion[8] = {};
  int dots = 0, unplaced = 0;
  for (const SelectedRecord& selected : selection.records) {
    const FrqRecord& r = *selected.record;
    if (!HasPosition(r)) {
      ++unplaced;
      continue;
    }
    const int region = static_cast<int>(r.region());  // 0..15
    ++perRegion[region <= 7 ? region : 0];
    ++dots;
    const std::pair<int, int> at{r.longitudeMin.get(), r.latitudeMin.get()};
    const auto [it, isNew] = placeIndex.emplace(at, places.size());
    if (isNew) places.push_back(Dot{at.first, at.second, region, {}});
    Dot& dot = places[it->second];
    // A line break as a character reference: XmlEscape leaves out control bytes.
    dot.title += (dot.title.empty() ? "" : "&#10;") + XmlEscape(RecordLabel(r, names));
  }
  svg << "  <g class=\"transmitters\" stroke=\"none\">\n";
  for (const Dot& dot : places) {
    const MapPoint p = Project(dot.longitudeMin, dot.latitudeMin);
    svg << "    <circle cx=\"" << Num(p.x) << "\" cy=\"" << Num(p.y) << "\" r=\"" << kDotRadius
        << "\" fill=\"" << RegionColour(dot.region) << "\"><title>" << dot.title
        << "</title></circle>\n";
  }
  svg << "  </g>\n";
  if (filter.near) {
    // The listener's place (--near): a ring with a point, over the dots.
    const MapPoint p = ProjectDegrees(filter.near->longitude, filter.near->latitude);
    svg << "  <g class=\"listener\"><title>your place, " << Num(filter.near->latitude) << ", "
        << Num(filter.near->longitude) << "</title><circle cx=\"" << Num(p.x) << "\" cy=\""
        << Num(p.y) << "\" r=\"7\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>"
        << "<circle cx=\"" << Num(p.x) << "\" cy=\"" << Num(p.y)
        << "\" r=\"2\" fill=\"#000000\"/></g>\n";
  }

  // Legend: one swatch per region with its number of dots.
  svg << "  <rect y=\"" << kMapHeight << "\" width=\"" << kMapWidth << "\" height=\""
      << kLegendHeight << "\" fill=\"#ffffff\"/>\n"
      << "  <g font-family=\"sans-serif\" font-size=\"15\" fill=\"#202020\">\n";
  for (int region = 1; region <= 8; ++region) {
    const int n = region % 8;  // regions 1..7, then "no region"
    const int col = (region - 1) % 4, row = (region - 1) / 4;
    const int x = 20 + col * 355, y = kMapHeight + 24 + row * 26;
    svg << "    <circle cx=\"" << x << "\" cy=\"" << y - 5 << "\" r=\"6\" fill=\""
        << RegionColour(n) << "\"/>\n"
        << "    <text x=\"" << x + 14 << "\" y=\"" << y << "\">" << n << ' '
        << XmlEscape(WmoRegionName(n)) << ": " << perRegion[n] << "</text>\n";
  }
  std::string shown;
  for (const std::string& f : files) shown += (shown.empty() ? "" : ", ") + BaseName(f);
  if (filter.atTime) shown += " on the air " + std::string(DayShortName(filter.day)) + ' ' +
                              MinuteText(static_cast<uint32_t>(filter.minute)) + " UTC";
  svg << "    <text x=\"20\" y=\"" << kMapHeight + kLegendHeight - 10 << "\">"
      << XmlEscape(Utf8Name(shown)) << ": " << dots << " records with a position, " << unplaced
      << " without</text>\n"
      << "  </g>\n</svg>\n";

  std::string err;
  if (!WriteReplacing(io.env, output, svg.str(), &err)) {
    io.err << "frqdb map: " << (err.empty() ? "cannot write " + output : err) << '\n';
    return kExitTrouble;
  }
  io.out << output << ": " << dots << " transmitters, " << outlines << " region outlines"
         << (land.empty() ? "" : ", the land from " + landFile) << '\n';
  return kExitOk;
}

}  // namespace zw::tool
