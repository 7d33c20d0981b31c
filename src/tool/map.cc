// frqdb map FILE... [--install-dir DIR] [--land FILE] -o OUT.svg: a world map
// of the land, the installation's WMO region outlines over it and one dot per
// positioned record, coloured by the record's region, whose title (shown by a
// browser on hover) names the station, frequency, times and site. Plate
// carrée, 4 pixels per degree, north up.
#include <cstdio>
#include <sstream>

#include "common/path.h"
#include "frqdb/record_fields.h"
#include "refdata/geo.h"
#include "tool/commands.h"
#include "common/strings.h"
#include "tool/db_file.h"
#include "tool/field_list.h"
#include "tool/labels.h"
#include "tool/land_outline.h"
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

// Windows-1252, the records' character set, as UTF-8; the five bytes that
// it leaves undefined become U+FFFD.
std::string Utf8FromCp1252(std::string_view text) {
  static constexpr char16_t k80To9F[32] = {
      0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::string out;
  for (unsigned char c : text) {
    const unsigned u = c >= 0x80 && c < 0xA0 ? k80To9F[c - 0x80] : c;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// UTF-8 text as XML character data: markup characters escaped, control
// characters (not allowed in XML 1.0) and bytes that are no UTF-8 as '?'.
std::string XmlUtf8(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
      }
      ++i;
      continue;
    }
    // A well-formed sequence of 2 to 4 bytes (no overlong forms, surrogates
    // or code points past U+10FFFF) goes through as it is.
    const size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    bool ok = n != 0 && i + n <= s.size();
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && n >= 3) {
      const unsigned char d = static_cast<unsigned char>(s[i + 1]);
      ok = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0) && !(c == 0xF0 && d < 0x90) &&
           !(c == 0xF4 && d >= 0x90);
    }
    if (!ok) {
      out += '?';
      ++i;
      continue;
    }
    out.append(s, i, n);
    i += n;
  }
  return out;
}

// What a browser shows over a dot: "DEUTSCHE WELLE, 6005 kHz, 04:00-05:00
// UTC, Nauen", with the days when the record is not on every day.
std::string DotTitle(const FrqRecord& r) {
  std::string t = Utf8FromCp1252(FieldView(r.stationName));
  t += (t.empty() ? "" : ", ") + KhzText(r.frequencyHz.get()) + " kHz, " +
       MinuteText(r.startMinute()) + "-" + MinuteText(r.endMinute()) + " UTC";
  const std::string days = DaysText(r);
  if (days != "MTWTFSS" && days != "-------") t += " " + days;
  const std::string site = Utf8FromCp1252(FieldView(r.siteName));
  if (!site.empty()) t += ", " + site;
  return XmlUtf8(t);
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

int RunMap(const Args& args, ToolIo& io) {
  std::vector<std::string> files;
  std::string installDir, output, landFile = kDefaultLandFile;
  bool haveInstallDir = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--install-dir" || a == "-o" || a == "--land") {
      if (i + 1 >= args.size()) {
        io.err << "frqdb map: " << a << " needs a value\n";
        return kExitTrouble;
      }
      (a == "-o" ? output : a == "--land" ? landFile : installDir) = args[++i];
      if (a == "--install-dir") haveInstallDir = true;
    } else if (a.size() > 1 && a[0] == '-') {
      io.err << "frqdb map: unknown option '" << a << "'\n";
      return kExitTrouble;
    } else {
      files.push_back(a);
    }
  }
  if (files.empty() || output.empty()) {
    io.err << "frqdb map: usage: frqdb map FILE... [--install-dir DIR] [--land FILE] -o OUT.svg\n";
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
          << "\" fill=\"" << RegionColour(region) << "\"><title>" << DotTitle(r)
          << "</title></circle>\n";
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
  svg << "    <text x=\"20\" y=\"" << kMapHeight + kLegendHeight - 10 << "\">" << XmlUtf8(names)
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
