#!/usr/bin/env python3
"""Seed corpora of the fuzz targets, cut from the sample installation.

    python3 fuzz/make_seeds.py examples/orbitune OUT

writes OUT/<target>/<name> for every target; parts of one input are joined
with the marker line that fuzz_files.h names.
"""
import os
import sys

MARK = b"\n@@\n"


def main():
    sample, out = sys.argv[1], sys.argv[2]

    def read(*rel):
        with open(os.path.join(sample, *rel), "rb") as f:
            return f.read()

    def lines(data, n):
        return data.split(b"\n")[:n]

    def seed(target, name, *parts):
        d = os.path.join(out, target)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, name), "wb") as f:
            f.write(MARK.join(parts))

    inp = ("Data", "Skedwise", "InputList")
    sked = read(*inp, "YSKElist.txt")
    mw = read(*inp, "MWList.txt")
    adm = read(*inp, "ADM-List.txt")
    languages = read("Data", "LanguageList.txt")
    countries = read("Data", "CountryList.txt")
    wmo = read("Data", "WmoRegions.bin")
    cities = read("Data", "CityList.bin")
    city_map = read("CHARTDATA", "CityMap.bin")
    pool0, pool1 = read("Data", "FrqData00.dat"), read("Data", "FrqData01.dat")
    records = pool0[348:348 * 9]  # a few pool records as records to place

    seed("text_lines", "schedule", sked[:4000])
    seed("text_lines", "mw", mw[:4000])
    seed("text_lines", "crlf", b"ab\r\ncd\re\x1aignored\n" + b"x" * 300 + b"\n")
    for i, field in enumerate([b"  -42x", b"33.85", b"1.5e3", b"1.5e", b"2147483648", b"-0.000e-5",
                               b"179769313486231570814527423731704356798070e267", b"4.9e-324"]):
        seed("numbers", "n%d" % i, field)
    for i, line in enumerate(lines(mw, 40)):
        seed("numbers", "mw%d" % i, line[108:118])
    seed("code_list", "languages", languages, b"German\ndeu\nde\nEnglish,\n")
    seed("code_list", "countries", countries, b"Germany\nusa\nd  \n")
    seed("adm_list", "sample", adm, countries, b"d  usafrancan")
    # The map's land outlines: a small topology with a reversed arc, a
    # GeoJSON polygon, and Natural Earth's land when scripts/setup.sh put it in.
    seed("land_outline", "topology",
         b'{"type":"Topology","transform":{"scale":[0.5,0.25],"translate":[-180,-90]},'
         b'"arcs":[[[0,0],[20,0],[0,40]],[[0,0],[0,40],[20,0]]],'
         b'"objects":{"land":{"type":"MultiPolygon","arcs":[[[0,-2]]]}}}')
    seed("land_outline", "geojson",
         b'{"type":"FeatureCollection","features":[{"type":"Feature","geometry":'
         b'{"type":"Polygon","coordinates":[[[179,-16],[-179,-16],[-179,-17],[179,-17]]]}}]}')
    land = "/usr/local/lib/node_modules/world-atlas/land-110m.json"
    if os.path.exists(land):
        with open(land, "rb") as f:
            seed("land_outline", "land-110m", f.read())
    seed("wmo_regions", "sample", wmo, b"\x10\x02\xa0\xfc\x00\x00\x00\x00\x20\xfe\x40\xf3")
    seed("city_list", "sample", cities, records)
    seed("city_map", "sample", city_map, records)
    seed("pool", "sample", pool0, pool1, records)
    seed("schedule_line", "sample", b"bib12.txt", b"\n".join(lines(sked, 60)))
    seed("schedule_list", "sample", sked[:8000])
    rows = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "sked", "testdata")
    for name in ("rows.csv", "rows.json", "rows_titled.txt"):
        with open(os.path.join(rows, name), "rb") as f:
            seed("schedule_rows", name.replace(".", "-"), f.read())
    with open(os.path.join(rows, "rows_titled.txt"), "rb") as f:
        seed("schedule_list", "titled", f.read())
    seed("mw_line", "sample", b"\n".join(lines(mw, 60)))
    seed("mw_list", "pool-on", b"\x01" + mw[:8000])
    seed("mw_list", "pool-off", b"\x00" + mw[:8000])
    for i, line in enumerate(lines(mw, 20)):
        seed("station_field", "s%d" % i, line[26:66])
    seed("station_field", "comma", b"WABC, New York")
    seed("ini", "sample", b"[URL]\r\nYSKElist=http://lists.example/bib12.txt\r\n[Addresses]\r\n"
         b"NewsPage = \"http://news.example/\"\r\n; comment\r\n", b"URL", b"YSKElist", b"http://a.example/b13.txt")
    seed("install_dir", "sample", b"# user\nAccessDir = /opt/zandor/Orbitune \n", b"accessdir=/srv/orbitune\n")
    body = b"\n".join(lines(sked, 10)) + b"\n"
    seed("http", "ok", b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nContent-Type: text/plain\r\n\r\n" % len(body) + body)
    seed("http", "chunked", b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n")
    seed("http", "short", b"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly a part")
    seed("http", "moved", b"HTTP/1.1 301 Moved\r\nLocation: http://elsewhere.example/b12.txt\r\n\r\n")
    seed("http", "missing", b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
    seed("http", "busy", b"HTTP/1.1 503 Busy\r\n\r\n")
    seed("http", "interim", b"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc")


if __name__ == "__main__":
    main()
