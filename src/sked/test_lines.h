// Test helpers: schedule lines built field by field at the list's columns,
// and reference data answered from small in-memory tables.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "sked/schedule_line.h"

namespace zw::testing {

/// A schedule line; every setter writes its field at the field's columns.
class ScheduleLine {
 public:
  ScheduleLine& At(size_t pos, std::string_view text) {
    if (text_.size() < pos + text.size()) text_.resize(pos + text.size(), ' ');
    text_.replace(pos, text.size(), text);
    return *this;
  }
  // Each field setter blank-fills its whole field first.
  ScheduleLine& Khz(std::string_view v) { return Right(0, 5, v); }
  ScheduleLine& Station(std::string_view v) { return Left(6, 30, v); }
  /// "HHMM-HHMM" at 36-44.
  ScheduleLine& Times(std::string_view v) { return Left(36, 9, v); }
  ScheduleLine& Days(std::string_view v) { return Left(46, 7, v); }
  ScheduleLine& Language(std::string_view v) { return Left(54, 23, v); }
  ScheduleLine& Kw(std::string_view v) { return Right(77, 5, v); }
  ScheduleLine& Site(std::string_view v) { return Left(86, 22, v); }
  ScheduleLine& Country(std::string_view v) { return Left(109, 3, v); }
  /// DDDMMhDDMMv at 113-123.
  ScheduleLine& Coords(std::string_view v) { return Left(113, 11, v); }
  ScheduleLine& NoCoords() { return Coords(""); }
  ScheduleLine& Id(std::string_view v) { return Left(125, 15, v); }
  /// Second coordinate form: latitude 150-152 / 154-157, longitude 159-162 / 164-166.
  ScheduleLine& Place(std::string_view latDeg, std::string_view latMin, std::string_view lonDeg,
                      std::string_view lonMin) {
    return Right(150, 3, latDeg).Right(154, 4, latMin).Right(159, 4, lonDeg).Right(164, 3, lonMin);
  }
  const std::string& str() const { return text_; }

  /// v in the field of width at pos, cut to it and blank-filled, aligned left or right.
  ScheduleLine& Left(size_t pos, size_t width, std::string_view v) {
    std::string f(v.substr(0, width));
    f.resize(width, ' ');
    return At(pos, f);
  }
  ScheduleLine& Right(size_t pos, size_t width, std::string_view v) {
    std::string f(v.substr(0, width));
    f.insert(0, width - f.size(), ' ');
    return At(pos, f);
  }

 private:
  std::string text_;
};

/// A typical data line: 6005 kHz, 12:00-14:00 every day, German from Nauen.
inline ScheduleLine TypicalLine() {
  return ScheduleLine()
      .Khz("6005")
      .Station("DEUTSCHE WELLE")
      .Times("1200-1400")
      .Days("1234567")
      .Language("German")
      .Kw("100")
      .Site("Nauen")
      .Country("d")
      .Coords("01254E5238N")
      .Id("DW");
}

/// A line of the titled fixed-column layout, field by field at the columns
/// that its header line (TitledHeader) gives.
class TitledLine {
 public:
  TitledLine& At(size_t pos, std::string_view text) {
    line_.At(pos, text);
    return *this;
  }
  TitledLine& Khz(std::string_view v) { return Right(0, 5, v); }
  TitledLine& Flag(char c) { return At(5, std::string(1, c)); }
  TitledLine& Station(std::string_view v) { return Left(6, 32, v); }
  TitledLine& Times(std::string_view v) { return Left(38, 9, v); }
  TitledLine& Days(std::string_view v) { return Left(48, 7, v); }
  /// The language fills 56-80; set the power after it.
  TitledLine& Language(std::string_view v) { return Left(56, 25, v); }
  /// Right-aligned, ending at 79 (a four-digit power takes 76, where a
  /// language of twenty characters ends).
  TitledLine& Kw(std::string_view v) { return At(80 - v.size(), v); }
  TitledLine& Azimuth(std::string_view v) { return Right(81, 3, v); }
  TitledLine& Site(std::string_view v) { return Left(85, 24, v); }
  TitledLine& Adm(std::string_view v) { return Left(109, 4, v); }
  /// DDMMSSh latitude, DDDMMSSh longitude.
  TitledLine& Position(std::string_view v) { return Left(113, 16, v); }
  TitledLine& Remarks(std::string_view v) { return At(129, v); }
  const std::string& str() const { return line_.str(); }

 private:
  TitledLine& Left(size_t pos, size_t width, std::string_view v) {
    line_.Left(pos, width, v);
    return *this;
  }
  TitledLine& Right(size_t pos, size_t width, std::string_view v) {
    line_.Right(pos, width, v);
    return *this;
  }
  ScheduleLine line_;
};

/// The header line of the titled layout: each title where its field begins
/// (the power's ends where the power does).
inline std::string TitledHeader() {
  return TitledLine()
      .At(0, "FRE")
      .At(6, "STATION")
      .At(38, "UTC")
      .At(48, "Su-W-Sa")
      .At(56, "Language")
      .At(77, "Pow")
      .At(81, "Azi")
      .At(85, "Location")
      .At(109, "ADM")
      .At(113, "L/L")
      .At(129, "Remarks")
      .str();
}

/// A typical line of the titled layout: the broadcast of TypicalLine.
inline TitledLine TypicalTitledLine() {
  return TitledLine()
      .Khz("6005")
      .Station("DEUTSCHE WELLE")
      .Times("1200-1400")
      .Days("1234567")
      .Language("German")
      .Kw("100")
      .Site("Nauen")
      .Adm("D")
      .Position("523800N0125400E")
      .Remarks("DW");
}

struct FakeCity {
  int longitudeMin;
  int latitudeMin;
  int region;
};

/// Reference data from maps; region: every point east of 0 is region 3.
class FakeLookups : public ScheduleLookups {
 public:
  int CountryNumber(const char* code) const override {
    codesAsked.push_back(code);
    auto it = countries.find(code);
    return it == countries.end() ? 0 : it->second;
  }
  int LanguageNumber(char* name) const override {
    // As the language list's look-up: one trailing comma goes, in place.
    std::string_view text(name);
    if (!text.empty() && text.back() == ',') name[text.size() - 1] = '\0';
    auto it = languages.find(name);
    return it == languages.end() ? 0 : it->second;
  }
  int Region(int longitudeMin, int) const override { return longitudeMin > 0 ? 3 : 0; }
  bool HasCities() const override { return !cities.empty(); }
  void ApplyCity(FrqRecord& r) const override {
    auto it = cities.find(r.siteName);
    if (it == cities.end()) return;
    r.longitudeMin.set(static_cast<int16_t>(it->second.longitudeMin));
    r.latitudeMin.set(static_cast<int16_t>(it->second.latitudeMin));
    r.setRegion(static_cast<uint32_t>(it->second.region));
  }

  std::map<std::string, int> countries{{"d  ", 276}, {"g  ", 826}, {"rus", 643}};
  std::map<std::string, int> languages{{"English", 1}, {"German", 2}};
  std::map<std::string, FakeCity> cities;
  mutable std::vector<std::string> codesAsked;
};

}  // namespace zw::testing
