#!/usr/bin/env python3
"""Writes the sample installation's reference data from the tables in source/.

    python3 examples/make_reference_data.py [--out DIR]

Reads   source/languages.csv, countries.csv, adm_codes.csv, cities.csv,
        wmo_regions.csv
Writes  DIR/Data/LanguageList.txt, DIR/Data/CountryList.txt,
        DIR/Data/Skedwise/InputList/ADM-List.txt, DIR/Data/WmoRegions.bin,
        DIR/Data/CityList.bin, DIR/CHARTDATA/CityMap.bin
(DIR defaults to examples/orbitune). The output depends only on the tables,
so running it twice gives the same bytes. Standard library only.

Coordinates in the binary files are minutes of arc, x = longitude east
positive, y = latitude NORTH NEGATIVE; the tables hold degrees with north
and east positive.
"""

import argparse
import csv
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "source")
CRLF = "\r\n"
ENCODING = "cp1252"

CITY_SIZE = 56
CITY_NAME_BYTES = 36
GRID_CELLS = 72
REGION_BLOCK = 1120
REGION_COUNT = 7
REGION_MAX_POINTS = 32


def read_table(name):
    """Rows of a CSV table as dicts; lines starting with '#' are comments."""
    with open(os.path.join(SOURCE, name), newline="", encoding="utf-8") as f:
        lines = [line for line in f if line.strip() and not line.lstrip().startswith("#")]
    return list(csv.DictReader(lines))


def minutes(degrees):
    """Degrees to whole minutes of arc, rounded half away from zero."""
    m = degrees * 60.0
    return int(m + 0.5) if m >= 0 else -int(-m + 0.5)


def to_xy(lat_deg, lon_deg):
    return minutes(float(lon_deg)), -minutes(float(lat_deg))


def write_text(path, header, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(CRLF.join(header + lines).encode(ENCODING) + CRLF.encode())


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# --- code lists ------------------------------------------------------------
# "eng en   1 English": 0-2 code3, 4-5 code2, 7-9 number, 11-60 name.

LANGUAGE_CAPACITY = 500
COUNTRY_CAPACITY = 1000


def code_list_line(code3, code2, number, name, capacity, width_number="{:>3}"):
    # A number outside the list's capacity would land in entry 0.
    if not 0 < number < capacity:
        raise SystemExit(f"number {number} of {name!r} outside 1..{capacity - 1}")
    if len(name) > 50:
        raise SystemExit(f"name {name!r} longer than 50 characters")
    return f"{code3:<3.3} {code2:<2.2} {width_number.format(number)} {name}"


def languages():
    rows = read_table("languages.csv")
    seen = set()
    lines = []
    for r in rows:
        n = int(r["number"])
        if n in seen:
            raise SystemExit(f"language number {n} twice")
        seen.add(n)
        lines.append(code_list_line(r["code3"], r["code2"], n, r["name"], LANGUAGE_CAPACITY))
    header = ["/ Orbitune language list: code3 code2 number name"]
    return header, lines


def countries():
    rows = read_table("countries.csv")
    lines = []
    names = {}
    for r in rows:
        n = int(r["number"])
        names[r["name"]] = n
        lines.append(code_list_line(r["code3"], r["code2"], n, r["name"], COUNTRY_CAPACITY, "{:03d}"))
    header = ["/ Orbitune country list: ISO 3166-1 alpha-3, alpha-2, numeric, name"]
    return header, lines, names


# --- ADM list --------------------------------------------------------------
# "d   001 Germany": 0-2 code, 4-6 number, 8-53 country name.

def adm_list(country_names):
    rows = read_table("adm_codes.csv")
    if len(rows) > 255:
        raise SystemExit("more than 255 ADM codes: the look-up would miss some")
    lines = []
    for i, r in enumerate(rows, start=1):
        code, name = r["code"].strip().lower(), r["country"]
        if not 1 <= len(code) <= 3:
            raise SystemExit(f"ADM code {code!r} is not 1 to 3 letters")
        if name not in country_names:
            raise SystemExit(f"ADM {code!r}: {name!r} is not a name of countries.csv")
        if len(name) > 46:
            raise SystemExit(f"ADM {code!r}: name longer than 46 characters")
        lines.append(f"{code:<3} {i:03d} {name}")
    header = ["/ ADM codes of the schedule lists: code number country"]
    return header, lines


# --- WMO regions -----------------------------------------------------------

def wmo_regions():
    outlines = {n: [] for n in range(1, REGION_COUNT + 1)}
    for r in read_table("wmo_regions.csv"):
        outlines[int(r["region"])].append(to_xy(r["lat_deg"], r["lon_deg"]))
    for n, points in outlines.items():
        if not 3 <= len(points) <= REGION_MAX_POINTS:
            raise SystemExit(f"region {n}: {len(points)} points (3 to 32 allowed)")
    return [outlines[n] for n in range(1, REGION_COUNT + 1)]


def region_block(points):
    """One 1120-byte block: polygon 0 is the outline (index L = 0)."""
    block = bytearray(REGION_BLOCK)
    struct.pack_into("<i", block, 76, 0)
    struct.pack_into("<i", block, 80, len(points))
    for i, (x, y) in enumerate(points):
        struct.pack_into("<i", block, 96 + 4 * i, x)
        struct.pack_into("<i", block, 608 + 4 * i, y)
    return bytes(block)


def point_in_outline(points, x, y):
    """The converters' winding-number test (closing point added here)."""
    ring = points + [points[0]]
    w = 0
    for (x0, y0), (x1, y1) in zip(ring, ring[1:]):
        s = (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0)
        if y0 <= y:
            if y1 > y and s > 0:
                w += 1
        elif y1 <= y and s < 0:
            w -= 1
    return w != 0


def find_region(outlines, x, y):
    for n, points in enumerate(outlines, start=1):
        if point_in_outline(points, x, y):
            return n
    return 0


# --- cities ----------------------------------------------------------------

def city_key(name):
    """CompareCity's key: without a leading ' or `, ASCII upper-cased."""
    raw = name.encode(ENCODING)
    if raw[:1] in (b"'", b"`"):
        raw = raw[1:]
    return bytes(c - 32 if 97 <= c <= 122 else c for c in raw)


def cell_index(x, y):
    return (x + 10800) // 1800 * 6 + (y + 5400) // 1800


def cities(outlines):
    out = []
    for r in read_table("cities.csv"):
        name = r["name"]
        if len(name.encode(ENCODING)) >= CITY_NAME_BYTES:
            raise SystemExit(f"city name {name!r} longer than 35 bytes")
        country = int(r["country_number"])
        if not 0 <= country < 1024:
            raise SystemExit(f"{name}: country number {country} does not fit 10 bits")
        x, y = to_xy(r["lat_deg"], r["lon_deg"])
        if not (-10800 <= x < 10800 and -5400 <= y < 5400):
            raise SystemExit(f"{name}: position outside the map")
        excluded = (r.get("excluded") or "").strip() == "1"
        out.append({"name": name, "country": country, "x": x, "y": y,
                    "region": find_region(outlines, x, y), "excluded": excluded})
    out.sort(key=lambda c: (city_key(c["name"]), c["country"]))
    return out


def city_entry(c):
    name = c["name"].encode(ENCODING).ljust(CITY_NAME_BYTES, b"\0")
    region_word = (c["region"] & 0xF) << 24
    country_word = (c["country"] & 0x3FF) << 16 | (1 << 26 if c["excluded"] else 0)
    data = struct.pack("<4xhh4x36sII", c["x"], c["y"], name, region_word, country_word)
    assert len(data) == CITY_SIZE
    return data


def city_map(sorted_cities):
    cells = [[] for _ in range(GRID_CELLS)]
    for c in sorted_cities:
        cells[cell_index(c["x"], c["y"])].append(c)
    offsets, counts, body = [], [], b""
    position = 8 * GRID_CELLS
    for cell in cells:
        offsets.append(position)
        counts.append(len(cell))
        chunk = b"".join(city_entry(c) for c in cell)
        body += chunk
        position += len(chunk)
    return struct.pack(f"<{GRID_CELLS}i{GRID_CELLS}i", *offsets, *counts) + body


REGION_NAMES = ["none", "I Africa", "II Asia", "III South America",
                "IV North and Central America", "V South-West Pacific",
                "VI Europe", "VII Antarctica"]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(HERE, "orbitune"),
                    help="installation directory to write into")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    out = args.out

    header, lines = languages()
    write_text(os.path.join(out, "Data", "LanguageList.txt"), header, lines)
    header, lines, names = countries()
    write_text(os.path.join(out, "Data", "CountryList.txt"), header, lines)
    header, lines = adm_list(names)
    write_text(os.path.join(out, "Data", "Skedwise", "InputList", "ADM-List.txt"), header, lines)

    outlines = wmo_regions()
    write_bytes(os.path.join(out, "Data", "WmoRegions.bin"),
                b"".join(region_block(p) for p in outlines))

    sorted_cities = cities(outlines)
    write_bytes(os.path.join(out, "Data", "CityList.bin"),
                b"".join(city_entry(c) for c in sorted_cities))
    write_bytes(os.path.join(out, "CHARTDATA", "CityMap.bin"), city_map(sorted_cities))

    if not args.quiet:
        for c in sorted_cities:
            flag = "  (excluded)" if c["excluded"] else ""
            print(f"{c['name']:<24} {c['country']:>3}  x={c['x']:>6} y={c['y']:>6}  "
                  f"cell {cell_index(c['x'], c['y']):>2}  {REGION_NAMES[c['region']]}{flag}")
        print(f"{len(sorted_cities)} cities written to {out}", file=sys.stderr)


if __name__ == "__main__":
    main()
