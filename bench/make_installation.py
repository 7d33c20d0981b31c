#!/usr/bin/env python3
"""Writes a large generated installation for the benchmark and the build
comparison:

    python3 bench/make_installation.py --out DIR --n N [--seed S]

DIR gets the sample installation's code lists, ADM list and WMO regions
(copied from examples/orbitune) and, generated with N of each:

  Data/Skedwise/InputList/YSKElist.txt  N schedule lines (sorted by kHz, as
                                        the published list is)
  Data/Skedwise/InputList/MWList.txt    N medium-wave lines, in random order
  Data/CityList.bin, CHARTDATA/CityMap.bin   N cities
  Data/FrqData00.dat .. FrqData09.dat   N pool records over ten files

The shapes are the ones that make the searches and the sorted table work
hard: many stations on a few frequencies, dense clusters of cities and
stations, cities and stations sharing one position, cities in symmetric
pairs around a station (equal distances), places on both sides of the
180-degree meridian, repeated lines, lines that cross midnight, and pool
records at the same grid position as a station, a few kilometres away under
another name, or in symmetric pairs. The output depends only on N and the
seed. Standard library only.
"""

import argparse
import os
import random
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "examples", "orbitune")

RECORD_SIZE = 348
CITY_SIZE = 56
GRID_CELLS = 72

# Areas where the places lie: (weight, lat range, lon range, ITU/ADM codes with
# the country numbers they resolve to, WMO region).
AREAS = [
    (30, (36, 60), (-10, 40), [("d", "D", 276), ("g", "G", 826), ("f", "F", 250), ("i", "I", 380),
                                ("e", "E", 724), ("s", "S", 752)], 6),
    (16, (20, 45), (100, 145), [("j", "J", 392), ("chn", "CHN", 156)], 2),
    (8, (8, 30), (70, 90), [("ind", "IND", 356)], 2),
    (20, (25, 50), (-125, -70), [("usa", "USA", 840)], 4),
    (8, (-35, 0), (-70, -35), [("b", "B", 76)], 3),
    (6, (-30, 30), (-15, 45), [("afs", "AFS", 710)], 1),
    (8, (-45, -15), (115, 179.9), [("aus", "AUS", 36), ("nzl", "NZL", 554)], 5),
    # Both sides of the 180-degree meridian.
    (4, (-20, -10), (177, 179.95), [("fji", "FJI", 242)], 5),
    (4, (-20, -10), (-179.95, -177), [("fji", "FJI", 242)], 5),
]

SYLLABLES = ["ka", "ri", "mon", "to", "ber", "lin", "sa", "vo", "del", "nor", "ha", "ven", "ost", "ma",
             "dri", "pa", "lo", "gra", "chu", "tai", "wen", "zel", "bu", "ran", "kor", "ti", "ne", "qu"]
LANGUAGES_SW = ["English", "German", "French", "Arabic", "Chinese", "Spanish", "Russian", "Hausa",
                "Swahili", "Portuguese", "Japanese", "Korean", "Persian", "Hindi", "Urdu", "Turkish"]
LANGUAGE_CODES = ["en", "de", "fr", "es", "ru", "zh", "ja", "ar", "pt", "it", "  ", "xx"]
REMARKS = ["", "", "", "", "", "", "FSK 50Bd weather", "NAVTEX international", "DRM tests",
           "Time signal", "CW beacon", "U2 travellers info", "via relay", "religious"]

# Medium-wave channels: 9 kHz raster (LW and MW), 10 kHz raster (Americas),
# and the few on which a great many low-power stations share one frequency.
MW_CHANNELS = list(range(153, 280, 9)) + list(range(531, 1603, 9)) + list(range(530, 1701, 10)) + [518, 490]
MW_HOT = [1602, 1584, 1485, 1458, 1449, 1413, 1530, 1610, 518, 1700]
SW_BANDS = [(5900, 6200), (7200, 7600), (9400, 9900), (11600, 12100), (13570, 13870), (15100, 15800),
            (17480, 17900), (2300, 2500), (3200, 4000), (21450, 21850), (25670, 26100)]
SW_HOT = [6000, 9500, 11750, 15300, 7300, 5990]


class Place:
    __slots__ = ("x", "y", "area")

    def __init__(self, x, y, area):
        self.x, self.y, self.area = x, y, area


def clamp_xy(x, y):
    return max(-10800, min(10799, x)), max(-5399, min(5399, y))


def make_name(rng, i, width):
    n = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(1, 3))).capitalize()
    n = f"{n} {i:x}"
    if rng.random() < 0.05:
        n = (n + " " + "".join(rng.choice(SYLLABLES) for _ in range(8)))  # long: cut when used
    return n[:width]


class World:
    """Cluster centres with their spread; positions drawn from them."""

    def __init__(self, rng, n):
        self.rng = rng
        self.clusters = []  # (x, y, sigma in minutes, area index)
        weights = []
        k = max(12, n // 400)
        total = sum(a[0] for a in AREAS)
        for i in range(k):
            ai = rng.choices(range(len(AREAS)), weights=[a[0] for a in AREAS])[0]
            _, (la0, la1), (lo0, lo1), _, _ = AREAS[ai]
            lat, lon = rng.uniform(la0, la1), rng.uniform(lo0, lo1)
            # Mostly towns of a few kilometres, some regions of a degree or two.
            sigma = rng.choice([1.0, 2.0, 3.0, 5.0, 10.0, 30.0, 60.0, 120.0])
            self.clusters.append((int(lon * 60), int(-lat * 60), sigma, ai))
            weights.append(rng.paretovariate(1.2))
        s = 0.0
        self.cum = []
        for w in weights:
            s += w
            self.cum.append(s)
        del total

    def place(self):
        c = self.rng.choices(self.clusters, cum_weights=self.cum)[0]
        x = int(round(self.rng.gauss(c[0], c[2])))
        y = int(round(self.rng.gauss(c[1], c[2])))
        x, y = clamp_xy(x, y)
        return Place(x, y, c[3])


def city_key(name):
    raw = name.encode("latin-1")
    if raw[:1] in (b"'", b"`"):
        raw = raw[1:]
    return bytes(c - 32 if 97 <= c <= 122 else c for c in raw)


def cell_index(x, y):
    return (x + 10800) // 1800 * 6 + (y + 5400) // 1800


def make_cities(rng, world, n):
    """Returns (cities, tie centres). A city is (name, country, x, y, region, excluded)."""
    cities, ties = [], []
    names = []
    while len(cities) < n:
        r = rng.random()
        if r < 0.03 and cities:  # another place at exactly the same position
            c = rng.choice(cities)
            x, y, ai = c[2], c[3], c[6]
        elif r < 0.05:  # a symmetric group around a point: equal distances
            p = world.place()
            d = rng.choice([1, 2, 3, 5])
            ties.append((p.x, p.y, p.area))
            for dx, dy in ((0, -d), (0, d), (-d, 0), (d, 0)):
                if len(cities) >= n:
                    break
                x, y = clamp_xy(p.x + dx, p.y + dy)
                cities.append(city_row(rng, len(cities), names, x, y, p.area))
            continue
        else:
            p = world.place()
            x, y, ai = p.x, p.y, p.area
        cities.append(city_row(rng, len(cities), names, x, y, ai))
    return cities, ties


def city_row(rng, i, names, x, y, ai):
    codes = AREAS[ai][3]
    _, _, country = rng.choice(codes)
    if names and rng.random() < 0.02:
        name = rng.choice(names)  # the same name in another place
    else:
        name = make_name(rng, i, 35)
        if rng.random() < 0.005:
            name = rng.choice("'`") + name[:34]
        names.append(name)
    excluded = rng.random() < 0.005
    return (name, country, x, y, AREAS[ai][4], excluded, ai)


def city_entry(c):
    name = c[0].encode("latin-1")[:35].ljust(36, b"\0")
    return struct.pack("<4xhh4x36sII", c[2], c[3], name, (c[4] & 0xF) << 24,
                       (c[1] & 0x3FF) << 16 | (1 << 26 if c[5] else 0))


def write_cities(out, cities):
    ordered = sorted(cities, key=lambda c: (city_key(c[0]), c[1]))
    entries = [city_entry(c) for c in ordered]
    with open(os.path.join(out, "Data", "CityList.bin"), "wb") as f:
        f.write(b"".join(entries))
    cells = [[] for _ in range(GRID_CELLS)]
    for c, e in zip(ordered, entries):
        cells[cell_index(c[2], c[3])].append(e)
    offsets, counts = [], []
    position = 8 * GRID_CELLS
    for cell in cells:
        offsets.append(position)
        counts.append(len(cell))
        position += CITY_SIZE * len(cell)
    os.makedirs(os.path.join(out, "CHARTDATA"), exist_ok=True)
    with open(os.path.join(out, "CHARTDATA", "CityMap.bin"), "wb") as f:
        f.write(struct.pack(f"<{GRID_CELLS}i{GRID_CELLS}i", *offsets, *counts))
        for cell in cells:
            f.write(b"".join(cell))
    return ordered


# --- schedule list -----------------------------------------------------------

def coords_text(x, y):
    """DDDMMhDDMMv from minutes (x east positive, y north negative)."""
    lon, lat = abs(x), abs(y)
    return f"{lon // 60:03d}{lon % 60:02d}{'E' if x >= 0 else 'W'}{lat // 60:02d}{lat % 60:02d}{'S' if y > 0 else 'N'}"


def hhmm(m):
    return f"{m // 60 % 24:02d}{m % 60:02d}" if m != 1440 else "2400"


def schedule_line(khz, station, times, days, language, kw, site, country, coords, ident):
    return (f"{khz:>5} {station:<30.30}{times:<9.9} {days:<7.7} {language:<23.23}{kw:>5.5}    "
            f"{site:<22.22} {country:<3.3} {coords:<11.11} {ident:<15.15}").rstrip()


def make_schedule(rng, world, cities, n):
    broadcasters = [make_name(rng, i, 30).upper() for i in range(max(40, n // 25))]
    sites = []
    for i in range(max(30, n // 40)):
        p = world.place()
        itu, _, _ = rng.choice(AREAS[p.area][3])
        sites.append((make_name(rng, i, 22), itu, coords_text(p.x, p.y)))
    # Cities that the lines name without coordinates (found by name and country).
    named = [c for c in cities if not c[5]] or cities
    code_of = {num: itu for a in AREAS for itu, _, num in a[3]}
    lines = []
    for i in range(n):
        r = rng.random()
        if r < 0.04 and lines:
            lines.append(rng.choice(lines))  # a repeat
            continue
        if rng.random() < 0.2:
            khz = rng.choice(SW_HOT)
        else:
            lo, hi = rng.choice(SW_BANDS)
            khz = rng.randrange(lo, hi, 5)
        start = rng.randrange(0, 1440, 15)
        dur = rng.choice([30, 60, 60, 120, 180, 240])
        end = (start + dur) % 1440
        if rng.random() < 0.1:
            start, end = 0, 0
        days = "1234567" if rng.random() < 0.8 else "".join(
            str(d) if rng.random() < 0.5 else " " for d in range(1, 8))
        lang = rng.choice(LANGUAGES_SW)
        if rng.random() < 0.03:
            lang = lang + " (Digital)"
        s = rng.random()
        if s < 0.6:
            site, itu, coords = rng.choice(sites)
        elif s < 0.88:
            c = rng.choice(named)
            name = c[0].lstrip("'`")
            site = name[: rng.randint(max(1, len(name) - 4), len(name))][:22]
            itu, coords = code_of.get(c[1], "d"), ""
        elif s < 0.95:
            site, itu, coords = f"Nowhere {i:x}", "mng", ""
        else:
            site, itu, coords = "", "", ""
        station = rng.choice(broadcasters)
        line = schedule_line(khz, station, f"{hhmm(start)}-{hhmm(end)}", days, lang,
                             str(rng.choice([1, 10, 50, 100, 250, 500])), site, itu, coords,
                             f"ID{rng.randrange(1000)}")
        lines.append(line)
        if rng.random() < 0.03:  # the same broadcast from another site: equal keys
            other = rng.choice(sites)
            lines.append(schedule_line(khz, station, f"{hhmm(start)}-{hhmm(end)}", days, lang, "100",
                                       other[0], other[1], other[2], "ID"))
    lines = lines[:n]
    lines.sort(key=lambda l: int(l[:5]))
    header = ["YSKE   Shortwave Broadcast Schedule   B12   (generated)", "",
              "kHz   Broadcaster                   Time(UTC) Days    Language               kW"]
    return header + lines


# --- medium-wave list and pool ----------------------------------------------

def degrees_text(m, factor, width):
    """Decimal degrees that read back (x factor, cut toward zero) as m minutes."""
    v = (m + (0.5 if m >= 0 else -0.5)) / factor
    return f"{v:{width}.6f}"


def mw_line(khz, start, end, days, country, station, lang, kw, remarks, xy):
    text = (f"{khz:7d}{hhmm(start)}-{hhmm(end)}{days:<7.7}{country:<3.3}{station:<40.40}"
            f"{lang:<2.2}{kw:>10.10}{remarks:<30.30}")
    if xy is None:
        return text.rstrip()
    x, y = xy
    return text + degrees_text(y, -60.0, 10) + degrees_text(x, 60.0, 11)


def make_mw(rng, world, cities, ties, n):
    """Returns (lines, stations); a station is (khz, x, y, name, country code, country number)."""
    transmitters = [world.place() for _ in range(max(20, n // 8))]
    names = [make_name(rng, i, 36) for i in range(max(40, n // 6))]
    lines, stations = [], []
    while len(lines) < n:
        r = rng.random()
        if r < 0.04 and lines:
            lines.append(rng.choice(lines))
            continue
        khz = rng.choice(MW_HOT) if rng.random() < 0.3 else rng.choice(MW_CHANNELS)
        p = rng.random()
        if p < 0.3:
            t = rng.choice(transmitters)  # a site with several frequencies: equal positions
            x, y, ai = t.x, t.y, t.area
        elif p < 0.45:
            c = rng.choice(cities)  # exactly at a city
            x, y, ai = c[2], c[3], c[6]
        elif p < 0.5 and ties:
            x, y, ai = rng.choice(ties)  # midway between cities: equal distances
        elif p < 0.53:
            x, y, ai = None, None, 0  # no coordinates
        else:
            q = world.place()
            x, y, ai = q.x, q.y, q.area
        _, code, number = rng.choice(AREAS[ai][3])
        name = rng.choice(names)
        if rng.random() < 0.2:
            name = f"W{rng.randrange(1000):03d}, {name}"
        t = rng.random()
        if t < 0.6:
            start, end = 0, 1440
        elif t < 0.7:
            start, end = 0, 0
        else:
            start = rng.randrange(0, 1440, 30)
            end = (start + rng.choice([60, 120, 360, 600])) % 1440
        days = "" if rng.random() < 0.85 else "".join(
            str(d) if rng.random() < 0.6 else " " for d in range(1, 8))
        xy = None if x is None else (x, y)
        lines.append(mw_line(khz, start, end, days, code, name, rng.choice(LANGUAGE_CODES),
                             rng.choice(["0.1", "1", "5", "10", "50", "2,5", "100", "300"]),
                             rng.choice(REMARKS), xy))
        if x is not None:
            stations.append((khz, x, y, name, code, number))
        if rng.random() < 0.05:  # the same station again with an earlier start
            lines.append(mw_line(khz, max(0, start - 60), end, days, code, name, "en", "1", "", xy))
    lines = lines[:n]
    rng.shuffle(lines)
    header = ("frequency/kHz start-end days adm station                                 "
              "la        kW remarks                         latitude  longitude")
    return [header] + lines, stations


def text_field(s, width):
    b = s.encode("latin-1")[: width - 1]
    return b + b"\0" * (width - len(b))


def pool_template():
    r = bytearray(RECORD_SIZE)
    struct.pack_into("<III", r, 4, 0, 0x5A414E44, 1380000000)
    struct.pack_into("<I", r, 128, 0x99FF)
    struct.pack_into("<H", r, 232, 10000)
    for off, v in ((274, 0x00780240), (278, 0x0320076C), (282, 0x041004B0), (286, 0x420500FA),
                   (294, 0x04B0002C), (298, 0x010400A0), (302, 0x06A404FB), (306, 0x02320000),
                   (315, 0x00000032), (319, 0x07D007D0)):
        struct.pack_into("<I", r, off, v)
    struct.pack_into("<I", r, 339, 0x100 | 1)
    return bytes(r)


def pool_record(template, khz, x, y, station, site, country_text, country, rx1, rx2, start, end):
    r = bytearray(template)
    struct.pack_into("<I", r, 0, khz * 1000)
    struct.pack_into("<hh", r, 16, x, y)
    r[20:52] = text_field(station, 32)
    r[100:128] = text_field(site, 28)
    r[236:240] = text_field(country_text, 4)
    struct.pack_into("<HHH", r, 240, rx1, rx2, 0)
    struct.pack_into("<I", r, 250, (0x3167 << 16) | country)
    struct.pack_into("<I", r, 327, start | (end << 11) | (0x7F << 22))
    return bytes(r)


def make_pool(rng, world, stations, n):
    template = pool_template()
    records = []
    while len(records) < n:
        r = rng.random()
        if stations and r < 0.35:  # the station itself, at or next to its grid position
            khz, x, y, name, code, number = rng.choice(stations)
            x, y = clamp_xy(x + rng.randint(-2, 2), y + rng.randint(-2, 2))
            if rng.random() < 0.3:
                name = name.split(",")[-1].strip()[: rng.randint(0, 10)]  # a part of the name
        elif stations and r < 0.5:  # another station a few kilometres away
            khz, x, y, _, code, number = rng.choice(stations)
            x, y = clamp_xy(x + rng.choice([-5, -4, 4, 5]), y + rng.choice([-3, 0, 3]))
            name = make_name(rng, len(records), 30)
        elif stations and r < 0.58:  # a symmetric pair around a station: equal distances
            khz, x0, y0, _, code, number = rng.choice(stations)
            d = rng.choice([5, 6, 7])
            for dx, dy in ((-d, 0), (d, 0), (0, -d), (0, d)):
                x, y = clamp_xy(x0 + dx, y0 + dy)
                records.append(pool_record(template, khz, x, y, make_name(rng, len(records), 30),
                                           "Pair", code, number, 2500, 6000, 0, 1440))
            continue
        elif r < 0.59:
            khz, x, y, name, code, number = rng.choice(MW_CHANNELS), 0, 0, "No place", "D", 276
        else:
            p = world.place()
            khz, x, y = rng.choice(MW_CHANNELS), p.x, p.y
            _, code, number = rng.choice(AREAS[p.area][3])
            name = make_name(rng, len(records), 30)
        records.append(pool_record(template, khz, x, y, name, make_name(rng, len(records), 27), code,
                                   number, rng.choice([1000, 2500]), rng.choice([6000, 9000]), 0, 1440))
    return records[:n]


def write_text(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--n", type=int, required=True)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    out, n = args.out, args.n

    for rel in ("Data/LanguageList.txt", "Data/CountryList.txt", "Data/WmoRegions.bin",
                "Data/Skedwise/InputList/ADM-List.txt"):
        os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
        shutil.copyfile(os.path.join(SAMPLE, rel), os.path.join(out, rel))
    for name in ("FrqData0C.bin", "FrqData0D.bin"):
        if os.path.exists(os.path.join(out, "Data", name)):
            os.remove(os.path.join(out, "Data", name))

    rng = random.Random(args.seed)
    world = World(rng, n)
    cities, ties = make_cities(rng, world, n)
    cities = write_cities(out, cities)
    write_text(os.path.join(out, "Data", "Skedwise", "InputList", "YSKElist.txt"),
               make_schedule(rng, world, cities, n))
    mw, stations = make_mw(rng, world, cities, ties, n)
    write_text(os.path.join(out, "Data", "Skedwise", "InputList", "MWList.txt"), mw)
    pool = make_pool(rng, world, stations, n)
    for k in range(10):
        with open(os.path.join(out, "Data", f"FrqData{k:02X}.dat"), "wb") as f:
            header = bytearray(RECORD_SIZE)
            header[20:40] = text_field(f"FrqData{k:02X} pool", 20)
            f.write(bytes(header))
            f.write(b"".join(pool[k::10]))


if __name__ == "__main__":
    main()
