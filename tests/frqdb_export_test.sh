#!/usr/bin/env bash
# frqdb now and export on the databases that both converters write from the
# sample installation; the csv and geojson files read back with Python's csv
# and json modules, as the programs that load them read them.
set -uo pipefail
bin="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1386267889 XDG_CONFIG_HOME="$work/cfg"  # Thursday 18:24:49 UTC
inst="$work/orbitune"
cp -R "$here/../examples/orbitune" "$inst"
"$bin/skedwise" --install-dir "$inst" --no-download --quiet
"$bin/towerwise" --install-dir "$inst" --quiet
sked="$inst/Data/FrqData0C.bin" tower="$inst/Data/FrqData0D.bin"

# now: the installation's two databases when no file is named.
"$bin/frqdb" now --install-dir "$inst" --at 18:00 --band 31m >"$work/now" 2>"$work/err"
check "now exits 0" test $? -eq 0
# The sample list's own title names season B12, which ended before the run's date.
check "now: the season of the schedule database" \
  grep -Pqz 'schedule database of 05\.Dec\.2013, less than a day old\nlist season B12 \(ended on 30\.Mar\.2013\)\n' "$work/now"
check "now: only the ended season on standard error" test "$(cat "$work/err")" = \
  "frqdb now: warning: the schedule database's list season B12 ended on 30.Mar.2013; the current season is B13; skedwise fetches a newer list"
check "now: the day of SOURCE_DATE_EPOCH" grep -q '^Thu 18:00 UTC: [0-9]* broadcasts on the air$' "$work/now"
check "now: lines of at most 80 characters, standard output being no terminal" python3 -c '
import sys
assert max(len(l) for l in open(sys.argv[1], encoding="utf-8").read().splitlines()) <= 80' "$work/now"
check "now: all in 31 m, on at 18:00, by frequency" python3 -c '
import sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()[4:]
assert lines, "nothing on the air"
khz = [float(l.split()[0]) for l in lines]
assert khz == sorted(khz) and all(9400 <= k <= 9900 for k in khz), khz
for l in lines:
    start, end = l.split()[1].split("-")
    assert start <= "18:00" < end, l' "$work/now"
"$bin/frqdb" stats "$sked" --install-dir "$inst" >"$work/stats" 2>"$work/err"
check "stats: the season of the schedule database" \
  grep -Pqz 'schedule database of 05\.Dec\.2013, less than a day old\nlist season B12 \(ended on 30\.Mar\.2013\)\n' "$work/stats"
check "stats: the ended season warned of" grep -q "^frqdb stats: warning: the schedule database's list season B12 ended" "$work/err"
"$bin/frqdb" stats "$tower" --install-dir "$inst" >"$work/stats" 2>"$work/err"
check "stats: no season for the medium-wave database" bash -c "! grep -q season '$work/stats' '$work/err'"
check "now: Radio Mayak on 9450 kHz, its country by code where the name does not fit" \
  grep -q "^9450 14:00-20:00 daily Radio Mayak .* RUS .*Moscow .* 2:00$" "$work/now"

"$bin/frqdb" export "$sked" "$tower" --install-dir "$inst" --to csv -o "$work/all.csv" >/dev/null
check "export csv exits 0" test $? -eq 0
check "export csv: every record, UTF-8, names beside the numbers" python3 -c '
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], newline="", encoding="utf-8")))
assert len(rows) == int(sys.argv[2]), len(rows)
dw = [r for r in rows if r["frequencyKhz"] == "6005" and r["siteName"] == "Nauen"]
assert len(dw) == 1, dw
dw = dw[0]
assert dw["stationName"] == "Deutsche Welle" and dw["countryNumber"] == "276", dw
assert dw["country"] == "Germany" and dw["language"] == "German", dw
assert (dw["start"], dw["end"], dw["powerKw"]) == ("04:00", "05:00", "500"), dw
assert (float(dw["latitude"]), float(dw["longitude"])) == (52.6333, 12.9), dw
khz = [float(r["frequencyKhz"]) for r in rows]
assert khz == sorted(khz)' "$work/all.csv" $(( $(stat -c %s "$sked") / 348 + $(stat -c %s "$tower") / 348 - 2 ))

"$bin/frqdb" export "$sked" "$tower" --install-dir "$inst" --to geojson -o "$work/all.geojson" \
  --near 51.5,-0.12 --within 1000 >/dev/null
check "export geojson exits 0" test $? -eq 0
check "export geojson: a FeatureCollection of points [lon, lat] within 1000 km" python3 -c '
import json, math, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["type"] == "FeatureCollection" and d["features"], d.keys()
def km(lat, lon):
    r = math.radians
    h = (math.sin(r(lat - 51.5) / 2) ** 2 +
         math.cos(r(51.5)) * math.cos(r(lat)) * math.sin(r(lon + 0.12) / 2) ** 2)
    return 2 * 6371.0088 * math.asin(math.sqrt(h))
names = set()
for f in d["features"]:
    assert f["type"] == "Feature" and f["geometry"]["type"] == "Point", f
    lon, lat = f["geometry"]["coordinates"]
    assert -180 <= lon <= 180 and -90 <= lat <= 90
    p = f["properties"]
    assert abs(km(lat, lon) - p["km"]) < 0.1 and p["km"] <= 1000, (lat, lon, p)
    names.add((p["stationName"], p["frequencyKhz"], lon, lat))
assert ("Deutsche Welle", 6005, 12.9, 52.6333) in names, sorted(names)[:5]' "$work/all.geojson"

# -o -: the file on standard output and nothing else; without FILE the
# installation's two databases, as with now.
(cd "$work" && "$bin/frqdb" export --install-dir "$inst" --to csv -o - >"$work/stdout.csv" 2>"$work/err")
check "export -o - exits 0" test $? -eq 0
check "export -o -: the same bytes as the file of both databases" cmp "$work/stdout.csv" "$work/all.csv"
check "export -o -: no file named -" test ! -e "$work/-"
check "export -o -: nothing on standard error" test ! -s "$work/err"

"$bin/frqdb" export "$sked" --to gpx -o "$work/x.gpx" 2>"$work/err"
check "export: an unknown format exits 2" test $? -eq 2
check "export: an unknown format names the known ones" grep -qF -- "--to 'gpx': unknown format (csv, geojson" "$work/err"
check "export: an unknown format writes nothing" test ! -e "$work/x.gpx"

finish
