// A small database for the tests of the record filter, now and export: a few
// records, each made to sit on one edge of the selection, and the country
// and language lists that name them. Texts are Windows-1252 as stored.
//
// Days are the lists' digits, 1 = Sunday .. 7 = Saturday.
//
//   station   kHz        UTC          days       where
//   MonEve    9500       22:00-24:00  2 Mon      -          ) one transmission
//   TueMorn   9500       00:00-02:00  3 Tue      -          ) across midnight
//   Across    7300       23:00-01:00  7 Sat      -          start after end
//   AllDay    6000       00:00-24:00  (none)     -          every day
//   NoTimes   1000       (schedule 0)            -
//   Edge31    9400       06:00-07:00  all        Paris      France, 343 km from London
//   Below31   9399.999   06:00-07:00  all        Moscow     643 (not in the list)
//   Top31     9900       06:00-07:00  23456      -          German (text), Côte d'Ivoire, region 1
//                                     Mon-Fri
//   Tower     603        00:00-24:00  all        St Albans  language number 2, 826, 29 km
//   SunNight  11700      21:30-22:30  1 Sun      -
//   Weekend   15400      08:00-09:00  17 Sat,Sun -          Farsi (text), at the top of the power field
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "frqdb/frq_record.h"
#include "frqdb_tool/db_file.h"
#include "sked/skedwise.h"

namespace zw::tool::testing {

/// days: the day digits as a list writes them ("17" Saturday and Sunday).
inline FrqRecord SmallRecord(const char* station, uint32_t hz, int start, int end, const char* days) {
  FrqRecord r;
  r.frequencyHz.set(hz);
  r.sourceTag.set(kSkedwiseTraits.sourceTag);
  std::strncpy(r.stationName, station, sizeof r.stationName - 1);
  r.setStartMinute(static_cast<uint32_t>(start));
  r.setEndMinute(static_cast<uint32_t>(end));
  for (const char* d = days; *d; ++d) r.setDay(*d - '0');
  r.flagWord.set(0x10C);  // converted, database 12
  return r;
}

inline std::vector<FrqRecord> SmallRecords() {
  std::vector<FrqRecord> v;
  v.push_back(SmallRecord("MonEve", 9500000, 1320, 1440, "2"));
  v.push_back(SmallRecord("TueMorn", 9500000, 0, 120, "3"));
  v.push_back(SmallRecord("Across", 7300000, 1380, 60, "7"));
  v.push_back(SmallRecord("AllDay", 6000000, 0, 1440, ""));
  FrqRecord none = SmallRecord("NoTimes", 1000000, 0, 0, "");
  none.schedule.set(0);
  v.push_back(none);
  FrqRecord paris = SmallRecord("Edge31", 9400000, 360, 420, "1234567");
  paris.latitudeMin.set(-2931);
  paris.longitudeMin.set(141);
  paris.setCountryNumber(250);
  paris.power.set(5000);
  std::strcpy(paris.siteName, "Paris \x80 \xE9");  // the euro sign and e acute as stored
  v.push_back(paris);
  FrqRecord moscow = SmallRecord("Below31", 9399999, 360, 420, "1234567");
  moscow.latitudeMin.set(-3345);
  moscow.longitudeMin.set(2256);
  moscow.setCountryNumber(643);
  v.push_back(moscow);
  FrqRecord top = SmallRecord("Top31", 9900000, 360, 420, "23456");
  std::strcpy(top.languageName, "German");
  top.setCountryNumber(384);
  top.setRegion(1);
  v.push_back(top);
  FrqRecord tower = SmallRecord("Tower", 603000, 0, 1440, "1234567");
  tower.languageWord.set(2u << 16 | 0x99FF);
  tower.latitudeMin.set(-3105);
  tower.longitudeMin.set(-15);
  tower.setCountryNumber(826);
  v.push_back(tower);
  v.push_back(SmallRecord("SunNight", 11700000, 1290, 1350, "1"));
  FrqRecord weekend = SmallRecord("Weekend", 15400000, 480, 540, "17");
  std::strcpy(weekend.languageName, "Farsi");
  weekend.power.set(0xFFFF);
  v.push_back(weekend);
  return v;
}

/// The file: a header record of Skedwise, then the records.
inline std::string SmallDatabaseBytes() {
  FrqRecord header;
  header.sourceTag.set(kSkedwiseTraits.sourceTag);
  std::string bytes(reinterpret_cast<const char*>(header.bytes()), FrqRecord::kSize);
  for (const FrqRecord& r : SmallRecords())
    bytes.append(reinterpret_cast<const char*>(r.bytes()), FrqRecord::kSize);
  return bytes;
}

inline DbFile SmallDatabase() {
  DbFile db;
  db.path = "small.bin";
  db.header.sourceTag.set(kSkedwiseTraits.sourceTag);
  db.records = SmallRecords();
  return db;
}

/// The lists of an installation, Windows-1252 ("C\xF4te" is Côte).
inline const char* SmallCountryList() {
  return "/ code3 code2 number name\n"
         "FRA FR 250 France\n"
         "CIV CI 384 C\xF4te d'Ivoire\n"
         "GBR GB 826 United Kingdom\n";
}
inline const char* SmallLanguageList() {
  return "/ code3 code2 number name\n"
         "eng en   1 English\n"
         "deu de   2 German\n"
         "fas fa   3 Persian\n";
}

}  // namespace zw::tool::testing
