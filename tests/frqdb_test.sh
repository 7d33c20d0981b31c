#!/usr/bin/env bash
# frqdb as a user runs it: on the databases that both converters write from
# the sample installation, and the map drawn to pixels (rsvg-convert) with
# transmitters checked where the lists put them.
set -uo pipefail
bin="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1386267889 XDG_CONFIG_HOME="$work/cfg"
inst="$work/orbitune"
cp -R "$here/../examples/orbitune" "$inst"
"$bin/skedwise" --install-dir "$inst" --no-download --quiet
"$bin/towerwise" --install-dir "$inst" --quiet
sked="$inst/Data/FrqData0C.bin" tower="$inst/Data/FrqData0D.bin"

check "frqdb --help exits 0" bash -c "'$bin/frqdb' --help | grep -q '^usage: frqdb dump FILE'"
check "frqdb without a command exits 2" bash -c "'$bin/frqdb' 2>/dev/null; test \$? -eq 2"
"$bin/frqdb" dump "$inst/Data/CountryList.txt" >"$work/out" 2>"$work/err"
check "a text file: exit 2" test $? -eq 2
check "a text file: not a database" grep -q "not a database" "$work/err"
check "a text file: nothing on standard output" test ! -s "$work/out"
"$bin/frqdb" diff "$sked" "$sked" >"$work/out"
check "diff of a file with itself exits 0" test $? -eq 0
"$bin/frqdb" diff "$sked" "$tower" >"$work/out"
check "diff of the two databases exits 1" test $? -eq 1
"$bin/frqdb" dump "$tower" --format json >"$work/tower.json"
check "dump json: one object per record" \
  test "$(grep -c '"frequencyKhz": ' "$work/tower.json")" -eq $(($(stat -c %s "$tower") / 348 - 1))

check "dump json is valid JSON with every record" python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
assert d["header"]["databaseNumber"] == 13
assert len(d["records"]) == int(sys.argv[2])
assert all(r["convertedFlag"] == 1 for r in d["records"])' "$work/tower.json" $(($(stat -c %s "$tower") / 348 - 1))
"$bin/frqdb" dump "$sked" --format csv >"$work/sked.csv"
check "dump csv: every row has every column" python3 -c '
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="latin-1")))
assert rows[0][0] == "record" and rows[1][0] == "header"
assert len(rows) == int(sys.argv[2]) + 2
assert all(len(r) == len(rows[0]) for r in rows)' "$work/sked.csv" $(($(stat -c %s "$sked") / 348 - 1))

# The map, drawn: 4 pixels per degree from 180 W and 90 N.
"$bin/frqdb" map "$sked" "$tower" --install-dir "$inst" -o "$work/map.svg" >/dev/null
check "map exits 0" test $? -eq 0
rsvg-convert "$work/map.svg" -o "$work/map.png"
check "map renders" test -s "$work/map.png"
pixel() {  # pixel X Y: the colour as #RRGGBB
  convert "$work/map.png" -crop "1x1+$1+$2" txt:- | grep -o '#[0-9A-F]\{6\}' | head -1
}
# place  x  y  region colour (Europe, Africa, North and Central America, South-West Pacific)
while read -r place x y colour; do
  check "map: $place in its region's colour" test "$(pixel "$x" "$y")" = "$colour"
done <<'TABLE'
Nauen               771 149 #8C564B
Ascension           662 391 #D62728
Bauta               389 268 #1F77B4
Sydney(MW)          1324 495 #9467BD
TABLE
# Nauen 012 54E 52 38N, Ascension 014 22W 07 54S, Bauta 082 33W 22 57N (schedule
# list); Sydney -33.84 151.07 (MW list). Far from any transmitter: the sea.
check "map: open sea in the South Pacific has no dot" test "$(pixel 160 520)" = "#EEF4F8"

finish
