// frqdb map FILE... [--install-dir DIR] -o OUT.svg: a world map of the
// installation's WMO region outlines with one dot per positioned record,
// coloured by the record's region. Plate carrée, 4 pixels per degree, north up.
#include <cstdio>
#include <sstream>

#include "common/path.h"
#include "frqdb/record_fields.h"
#include "refdata/geo.h"
#include "tool/commands.h"
#include "tool/db_file.h"
#include "tool/labels.h"
#include "tool/map_geometry.h"
#include "tool/quoting.h"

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

int RunMap(const Args& args, ToolIo& io) {
  std::vector<std::string> files;
  std::string installDir, output;
  bool haveInstallDir = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--install-dir" || a == "-o") {
      if (i + 1 >= args.size()) {
        io.err << "frqdb map: " << a << " needs a value\n";
        return kExitTrouble;
      }
      (a == "-o" ? output : installDir) = args[++i];
      if (a == "--install-dir") haveInstallDir = true;
    } else if (a.size() > 1 && a[0] == '-') {
      io.err << "frqdb map: unknown option '" << a << "'\n";
      return kExitTrouble;
    } else {
      files.push_back(a);
    }
  }
  if (files.empty() || output.empty()) {
    io.err << "frqdb map: usage: frqdb map FILE... [--install-dir DIR] -o OUT.svg\n";
    return kExitTrouble;
  }
  std::vector<DbFile> dbs(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    std::string err;
    if (LoadDatabase(io.env, files[i], &dbs[i], &err) != DbProblem::kNone) {
      io.err << "frqdb: " << err << '\n';
      return kExitTrouble;
    }
  }
  if (!haveInstallDir) installDir = io.env.FindInstallDir();
  WmoRegions regions;
  LoadWmoRegions(io.env, installDir, regions);
  int outlines = 0;
  for (const WmoRegion& r : regions) outlines += r.pointCount > 1 ? 1 : 0;
  if (outlines == 0)
    io.err << "frqdb map: no region outlines in "
           << MakePath(installDir, "\\Data\\WmoRegions.bin") << "; drawing the dots only\n";

  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kMapWidth << "\" height=\""
      << kMapHeight + kLegendHeight << "\" viewBox=\"0 0 " << kMapWidth << ' '
      << kMapHeight + kLegendHeight << "\">\n"
      << "  <rect width=\"" << kMapWidth << "\" height=\"" << kMapHeight << "\" fill=\""
      << kSeaColour << "\"/>\n";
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

  int perRegion[8] = {};
  int dots = 0, unplaced = 0;
  svg << "  <g class=\"transmitters\" stroke=\"none\">\n";
  for (const DbFile& db : dbs) {
    for (const FrqRecord& r : db.records) {
      if (!HasPosition(r)) {
        ++unplaced;
        continue;
      }
      const int region = static_cast<int>(r.region());  // 0..15
      ++perRegion[region <= 7 ? region : 0];
      ++dots;
      MapPoint p = Project(r.longitudeMin.get(), r.latitudeMin.get());
      svg << "    <circle cx=\"" << Num(p.x) << "\" cy=\"" << Num(p.y) << "\" r=\"" << kDotRadius
          << "\" fill=\"" << RegionColour(region) << "\"/>\n";
    }
  }
  svg << "  </g>\n";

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
  std::string names;
  for (const std::string& f : files) names += (names.empty() ? "" : ", ") + BaseName(f);
  svg << "    <text x=\"20\" y=\"" << kMapHeight + kLegendHeight - 10 << "\">" << XmlEscape(names)
      << ": " << dots << " records with a position, " << unplaced << " without</text>\n"
      << "  </g>\n</svg>\n";

  std::string err;
  if (!WriteReplacing(io.env, output, svg.str(), &err)) {
    io.err << "frqdb map: " << (err.empty() ? "cannot write " + output : err) << '\n';
    return kExitTrouble;
  }
  io.out << output << ": " << dots << " transmitters, " << outlines << " region outlines\n";
  return kExitOk;
}

}  // namespace zw::tool
