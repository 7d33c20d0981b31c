#!/usr/bin/env python3
"""Writes the sample medium-wave list and the host's sample pool files of the
demo installation in examples/orbitune:

  Data/Skedwise/InputList/MWList.txt   the MW list, fixed columns, CR LF
  Data/FrqData00.dat, FrqData01.dat    host pool files: a 348-byte header
                                       record, then 348-byte records

The stations are listed once, in STATIONS below. A station marked "same" is
also put into the pool at its own place (Towerwise drops it with the pool
filter on); one marked "merge" gets a pool neighbour on its frequency a few
kilometres away under another name (Towerwise takes that record's presets and
site name). Standard library only; run from anywhere.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
INSTALL = os.path.join(HERE, "orbitune")

# kHz, start, end, days ("" = every day, else digits 1..7 in their places),
# country, station text, language, kW, remarks, latitude, longitude (None: the
# line stops before the coordinates), pool role (None, "same", "merge").
STATIONS = [
    # Europe
    (77, "0000", "0000", "", "D", "DCF77 Mainflingen", "", "50", "DCF77 time signal", 50.0156, 9.0108, None),
    (60, "0000", "0000", "", "G", "MSF Anthorn", "", "17", "Time signal MSF 60kHz", 54.9116, -3.2785, None),
    (147, "0000", "2400", "", "D", "DDH47 DWD Pinneberg", "", "20", "FSK 50Bd 85Hz DWD weather", 53.6733, 9.8083, "same"),
    (153, "0400", "2200", "", "ROU", "Radio Romania Antena Satelor", "ro", "200", "", 45.7575, 25.6064, None),
    (198, "0000", "2400", "", "G", "BBC Radio 4", "en", "500", "LW Droitwich", 52.2958, -2.1056, "same"),
    (225, "0000", "2400", "", "POL", "Polskie Radio Jedynka", "pl", "1000", "", 53.0200, 18.2600, None),
    (490, "0000", "2400", "", "G", "Niton Radio", "en", "1", "NAVTEX national (I)", 50.5860, -1.2990, None),
    (518, "0000", "2400", "", "D", "Pinneberg Radio", "en", "1", "NAVTEX international (S)", 53.6733, 9.8083, "merge"),
    (518, "0000", "2400", "", "G", "Niton Radio", "en", "1", "NAVTEX international (E)", 50.5860, -1.2990, None),
    (420, "0600", "1800", "12345", "D", "DHJ59 Marine Wilhelmshaven", "", "0.5", "CW beacon every 10 min", 53.5200, 8.1400, None),
    (531, "0500", "2300", "", "E", "RNE Radio 5 Todo Noticias", "es", "50", "", 40.3150, -3.4650, None),
    (585, "0000", "2400", "", "E", "RNE Radio Nacional Madrid", "es", "200", "", 40.3150, -3.4650, None),
    (648, "0400", "0100", "", "G", "BBC World Service", "en", "500", "via Orfordness", 52.1000, 1.5800, None),
    (693, "0000", "2400", "", "G", "BBC R5 Live", "en", "150", "", 52.2958, -2.1056, None),
    (729, "0000", "2400", "", "GRC", "ERT Proto Programma", "el", "150", "", 38.0540, 23.8200, None),
    (810, "0000", "2400", "", "G", "BBC Radio Scotland", "en", "100", "", 55.9736, -3.8300, None),
    (909, "0000", "2400", "", "G", "BBC R5 Live", "en", "150", "London area", 51.7283, -0.1767, "merge"),
    (1089, "0000", "2400", "", "G", "talkSPORT", "en", "400", "", 51.7283, -0.1767, "same"),
    (1215, "0000", "2400", "", "G", "Absolute Radio", "en", "125", "", 51.7283, -0.1767, None),
    (1296, "1700", "2200", "     67", "G", "BBC World Service", "en", "150", "DRM 10kHz test", 52.1000, 1.5800, None),
    (1422, "0400", "0300", "", "D", "Deutschlandfunk", "de", "1200", "", 49.3300, 6.9300, None),
    (1440, "0000", "2400", "", "LUX", "RTL Radio", "de", "1200", "", 50.0500, 6.0800, None),
    (1467, "1900", "0100", "", "F", "TWR Europe Roumoules", "en", "1000", "religious", 43.8300, 6.1500, None),
    (1530, "0400", "1930", "", "CVA", "Radio Vaticana", "it", "150", "", 42.0470, 12.3200, None),
    (1323, "0000", "2400", "", "AUT", "Radio Austria Intl Bisamberg", "de", "0.2", "", 48.3200, 16.3700, None),
    (639, "0000", "2400", "", "CZE", "Cesky Rozhlas Dvojka", "cs", "1500", "", 49.9500, 14.4200, None),
    (549, "0300", "2100", "", "UKR", "Ukrainske Radio Promin", "uk", "150", "", 50.4100, 30.3600, None),
    (1314, "0000", "2400", "", "ROU", "Radio Romania Actualitati", "ro", "200", "", 44.6000, 26.0500, None),
    (864, "0000", "2400", "", "BUL", "BNR Horizont", "bg", "250", "", 42.6200, 23.4500, None),
    (990, "0000", "2400", "", "D", "Deutschlandradio Kultur", "de", "300", "", 52.4500, 13.6200, None),
    (864, "0000", "2400", "", "F", "France Bleu Paris", "fr", "300", "Villebon", 48.7000, 2.2400, None),
    (702, "0300", "2300", "", "TUR", "TRT Radyo 1 Istanbul", "tr", "600", "", 41.1000, 28.8500, None),
    (1494, "0000", "2400", "", "RUS", "Radio Rossii", "ru", "25", "", 55.7000, 37.6000, None),
    (1386, "1800", "2200", "", "RUS", "Radio Kaliningrad", "ru", "100", "via Bolshakovo", None, None, None),
    # Middle East
    (621, "0300", "0100", "", "EGY", "ERTU General Programme", "ar", "1000", "", 30.0500, 31.3500, None),
    (549, "0230", "2130", "", "ARS", "BSKSA General Programme", "ar", "1200", "", 24.7500, 46.5500, None),
    (1548, "0000", "2400", "", "KWT", "Radio Sawa", "ar", "600", "", 29.1700, 47.6800, None),
    (765, "0000", "2400", "", "IRN", "IRIB Radio Iran", "fa", "400", "", 35.6000, 51.4500, None),
    # Asia
    (819, "0000", "1810", "", "IND", "AIR Delhi A", "hi", "200", "", 28.7300, 77.2000, None),
    (1368, "1230", "1730", "", "IND", "AIR FM Gold Delhi", "en", "100", "DRM Mode A", 28.7300, 77.2000, None),
    (639, "2100", "1800", "", "CHN", "China National Radio 1", "zh", "600", "", 39.9500, 116.3000, None),
    (594, "0000", "2400", "", "J", "NHK Radio 1 Tokyo", "ja", "300", "", 36.0500, 139.6000, None),
    (810, "0000", "2400", "", "J", "AFN Tokyo Eagle 810", "en", "50", "", 35.7500, 139.3500, None),
    (711, "2000", "1800", "", "KOR", "KBS Radio 1", "ko", "500", "", 37.5500, 126.8500, None),
    (594, "2100", "1600", "", "PHL", "DZBB, Super Radyo", "tl", "50", "", 14.7200, 120.9200, None),
    (1053, "0000", "2400", "", "TWN", "BCC News Network", "zh", "10", "", 25.0800, 121.5200, None),
    # Australia and New Zealand
    (873, "0000", "2400", "", "AUS", "2GB Sydney", "en", "5", "", -33.8400, 151.0700, None),
    (954, "0000", "2400", "", "AUS", "2UE Sydney", "en", "5", "", -33.8400, 151.1000, None),
    (693, "0000", "2400", "", "AUS", "3AW Melbourne", "en", "5", "", -37.7000, 144.9500, None),
    (567, "0000", "2400", "", "NZL", "RNZ National", "en", "50", "", -41.1000, 174.8300, None),
    # The Americas
    (770, "0000", "2400", "", "USA", "WABC, New York", "en", "50", "", 40.8800, -74.0800, "same"),
    (880, "0000", "2400", "", "USA", "WCBS, New York", "en", "50", "", 40.8600, -73.7900, None),
    (630, "1000", "0400", "1234567", "USA", "WMAL, Washington", "en", "10", "", 39.0500, -77.0500, None),
    (740, "0000", "2400", "", "CAN", "CFZM Zoomer Radio", "en", "50", "", 43.5000, -79.6300, None),
    (670, "1100", "0500", "", "CUB", "Radio Rebelde", "es", "50", "", 23.0300, -82.3000, None),
    (980, "0900", "0300", "", "B", "Radio Nacional Brasilia", "pt", "300", "", -15.7500, -47.9500, None),
    (870, "0000", "2400", "", "ARG", "LRA1 Radio Nacional", "es", "100", "", -34.7200, -58.2800, None),
    (702, "0000", "2400", "", "AFS", "Radio 702", "en", "25", "talk radio", -26.1800, 28.1000, None),
    (1170, "1000", "0200", "     67", "USA", "WWVA Wheeling", "en", "50", "weekend schedule", None, None, None),
    (1610, "0000", "2400", "", "USA", "TIS Airport Info", "en", "0.01", "U2 travellers info", None, None, None),
]

# Pool records that the list does not hold (the host knows more stations).
POOL_ONLY = [
    (1000, 0, 0, "", "Test Record Without Place", ""),  # no position: never enters the pool
    (6075, 48.2, 11.6, "D", "Deutsche Welle", "Ismaning"),
    (1179, 57.8, 12.0, "S", "Radio Sweden", "Solvesborg"),
]

RECORD_SIZE = 348


def line_of(s):
    khz, start, end, days, country, station, lang, kw, remarks, lat, lon, _ = s
    day_cols = [" "] * 7
    for d in days:
        if d != " ":
            day_cols[int(d) - 1] = d
    text = (f"{khz:7d}" + start + "-" + end + "".join(day_cols) + f"{country:<3.3}" + f"{station:<40.40}" +
            f"{lang:<2.2}" + f"{kw:>10.10}" + f"{remarks:<30.30}")
    if lat is None:
        return text.rstrip()
    return text + f"{lat:10.4f}" + f"{lon:11.4f}"


def minutes(lat, lon):
    """Record coordinates: longitude east positive, latitude north negative."""
    return int(lon * 60), int(lat * -60)


def grid(v):
    return (v + 3) & ~3


def distance_km(x1, y1, x2, y2):
    p1, p2 = math.radians(y1 / 60), math.radians(y2 / 60)
    l1, l2 = math.radians(x1 / 60), math.radians(x2 / 60)
    a = math.sin(p1) * math.sin(p2) + math.cos(p1) * math.cos(p2) * math.cos(l1 - l2)
    return 6378.137 * math.acos(min(1.0, a))


def text_field(s, width):
    b = s.encode("latin-1")[: width - 1]
    return b + b"\0" * (width - len(b))


def pool_record(khz, x, y, station, site, country_text, rx1=1000, rx2=9000, mode_high=0x3167, start=0, end=1440):
    r = bytearray(RECORD_SIZE)
    struct.pack_into("<IIII", r, 0, khz * 1000, 0, 0x5A414E44, 1380000000)
    struct.pack_into("<hh", r, 16, x, y)
    r[20:52] = text_field(station, 32)
    r[100:128] = text_field(site, 28)
    struct.pack_into("<I", r, 128, 0x99FF)
    struct.pack_into("<H", r, 232, 10000)
    r[236:240] = text_field(country_text, 4)
    struct.pack_into("<HHH", r, 240, rx1, rx2, 0)
    struct.pack_into("<I", r, 250, mode_high << 16)
    for off, v in ((274, 0x00780240), (278, 0x0320076C), (282, 0x041004B0), (286, 0x420500FA),
                   (294, 0x04B0002C), (298, 0x010400A0), (302, 0x06A404FB), (306, 0x02320000),
                   (315, 0x00000032), (319, 0x07D007D0)):
        struct.pack_into("<I", r, off, v)
    struct.pack_into("<I", r, 327, start | (end << 11) | (0x7F << 22))
    struct.pack_into("<I", r, 339, 0x100 | 1)  # converted, host database 1
    return bytes(r)


def pool_header(n):
    r = bytearray(RECORD_SIZE)
    title = f"FrqData{n:02X} Orbitune frequency pool (sample)".encode()
    r[20:20 + len(title)] = title
    return bytes(r)


def main():
    lines = ["frequency/kHz start-end days adm station                                 "
             "la        kW remarks                         latitude  longitude"]
    pool = [[], []]
    for s in STATIONS:
        lines.append(line_of(s))
        khz, start, end, days, country, station, lang, kw, remarks, lat, lon, role = s
        if role is None:
            continue
        x, y = minutes(lat, lon)
        # The list's own reading of the coordinates: decimal degrees x 60, cut.
        if role == "same":
            pool[0].append(pool_record(khz, x, y, station, "", country))
        else:
            # A neighbour 4 minutes of longitude west under another name: other
            # grid position, well within 5 km.
            nx = x - 4
            assert grid(nx) != grid(x) and distance_km(x, y, nx, y) < 5.0, station
            neighbour = {518: ("DWD Seewetter", "Pinneberg"), 909: ("BBC Radio Five Live", "Brookmans Park")}[khz]
            pool[1].append(pool_record(khz, nx, y, neighbour[0], neighbour[1], country, rx1=2500, rx2=6000,
                                       mode_high=0x4337))
    for khz, lat, lon, country, station, site in POOL_ONLY:
        x, y = minutes(lat, lon)
        pool[1].append(pool_record(khz, x, y, station, site, country))

    mw = os.path.join(INSTALL, "Data", "Skedwise", "InputList", "MWList.txt")
    os.makedirs(os.path.dirname(mw), exist_ok=True)
    with open(mw, "wb") as f:
        f.write("".join(l + "\r\n" for l in lines).encode("latin-1"))
    for n, records in enumerate(pool):
        path = os.path.join(INSTALL, "Data", f"FrqData{n:02X}.dat")
        with open(path, "wb") as f:
            f.write(pool_header(n) + b"".join(records))
    print(f"{mw}: {len(lines) - 1} stations; pool: {len(pool[0])} + {len(pool[1])} records")


if __name__ == "__main__":
    main()
