#!/usr/bin/env bash
# frqdb map as a user sees it, on the databases that both converters write from
# the sample installation: drawn to pixels by rsvg-convert (transmitters in
# their region's colour, the land from the outline file, the open sea), and
# loaded in headless Chromium, whose DOM must hold one dot per place of the
# positioned records, its title naming each record there.
#   map_test.sh BIN_DIR [LAND_FILE]
set -uo pipefail
bin="$(cd "$1" && pwd)"
land="${2:-/usr/local/lib/node_modules/world-atlas/land-110m.json}"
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
positioned=0
for db in "$sked" "$tower"; do
  n="$("$bin/frqdb" stats "$db" --install-dir "$inst" | sed -n 's/^with a position: \([0-9]*\).*/\1/p')"
  positioned=$((positioned + n))
done
check "the sample has positioned records" test "$positioned" -gt 100
# The places: the positions of the records that have one (a record without
# one has empty coordinates in the CSV).
places="$("$bin/frqdb" export "$sked" "$tower" --install-dir "$inst" --to csv -o - | python3 -c '
import csv, sys
print(len({(r["latitude"], r["longitude"]) for r in csv.DictReader(sys.stdin) if r["latitude"] != ""}))')"
check "the sample's records share places ($places places)" test "$places" -lt "$positioned"

check "the land outline file is installed (bash scripts/setup.sh)" test -s "$land"
"$bin/frqdb" map "$sked" "$tower" --install-dir "$inst" --land "$land" -o "$work/map.svg" \
  >/dev/null 2>"$work/err"
check "map exits 0" test $? -eq 0
check "map with its land file warns of nothing" test ! -s "$work/err"
check "map is well-formed XML" python3 -c 'import sys, xml.etree.ElementTree as t; t.parse(sys.argv[1])' \
  "$work/map.svg"

# The map, drawn: 4 pixels per degree from 180 W and 90 N.
rsvg-convert "$work/map.svg" -o "$work/map.png"
check "map renders" test -s "$work/map.png"
pixel() {  # pixel PNG X Y: the colour as #RRGGBB
  convert "$1" -crop "1x1+$2+$3" txt:- | grep -o '#[0-9A-F]\{6\}' | head -1
}
# place  x  y  colour: dots in their region's colour (Europe, Africa, North and
# Central America, South-West Pacific), land where no region outline reaches,
# and the sea.
while read -r place x y colour; do
  check "map: $place is $colour" test "$(pixel "$work/map.png" "$x" "$y")" = "$colour"
done <<'TABLE'
Nauen                      771 149 #8C564B
Ascension                  662 391 #D62728
Bauta                      389 268 #1F77B4
Sydney(MW)                 1324 495 #9467BD
inland-Greenland(40W,72N)  560 72  #DDD6C1
inland-Greenland(45W,75N)  540 60  #DDD6C1
South-Pacific(140W,40S)    160 520 #EEF4F8
TABLE
# Nauen 012 54E 52 38N, Ascension 014 22W 07 54S, Bauta 082 33W 22 57N (schedule
# list); Sydney -33.84 151.07 (MW list). Greenland is far from every region's
# outline and every transmitter.

# --near: the listener's place drawn at 13.4 E 52.5 N, over the dots; without
# it, no such mark.
"$bin/frqdb" map "$sked" --install-dir "$inst" --land "$land" --near 52.5,13.4 -o "$work/near.svg" >/dev/null
check "map --near draws the listener's place" \
  grep -q '<g class="listener"><title>your place, 52.50, 13.40</title><circle cx="773.60" cy="150.00"' "$work/near.svg"
check "map --near: the place after the dots" python3 -c '
import sys; s = open(sys.argv[1]).read(); assert s.index("class=\"listener\"") > s.rindex("r=\"3.5\"")' "$work/near.svg"
check "map without --near: no listener" bash -c "! grep -q 'class=\"listener\"' '$work/map.svg'"

# Without its land file the map is drawn as before, with one warning.
"$bin/frqdb" map "$sked" --install-dir "$inst" --land "$work/no-such.json" -o "$work/bare.svg" \
  >/dev/null 2>"$work/err"
check "map without the land file exits 0" test $? -eq 0
check "map without the land file: one warning" \
  test "$(grep -c 'warning: no land outlines' "$work/err")" -eq 1
rsvg-convert "$work/bare.svg" -o "$work/bare.png"
check "map without the land file: Greenland is sea" \
  test "$(pixel "$work/bare.png" 560 72)" = "#EEF4F8"

# In the browser: the SVG read by Chromium's XML parser into a page, whose
# script writes what the DOM holds into the page; --dump-dom prints it.
python3 - "$work/map.svg" "$work/page.html" <<'PY'
import json, sys
svg = open(sys.argv[1], encoding="utf-8").read()
text = json.dumps(svg).replace("</", "<\\/")
open(sys.argv[2], "w", encoding="utf-8").write("""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>map</title></head><body>
<pre id="report">no script ran</pre>
<script>
const doc = new DOMParser().parseFromString(%s, "image/svg+xml");
const lines = [];
if (doc.getElementsByTagName("parsererror").length) {
  lines.push("parse error: " + doc.getElementsByTagName("parsererror")[0].textContent);
} else {
  const svg = document.body.appendChild(document.importNode(doc.documentElement, true));
  const dots = svg.querySelectorAll("g.transmitters circle");
  lines.push("dots " + dots.length);
  lines.push("land " + svg.querySelectorAll("path.land").length);
  for (const dot of dots) {
    const title = dot.querySelector(":scope > title");
    lines.push("title " + (title ? title.textContent : ""));
  }
}
document.getElementById("report").textContent = lines.join("\\n");
</script></body></html>
""" % text)
PY
browser=()
for b in chromium chromium-browser; do
  if command -v "$b" >/dev/null; then browser=("$b"); break; fi
done
check "chromium is installed (bash scripts/setup.sh)" test ${#browser[@]} -gt 0
if [ ${#browser[@]} -gt 0 ]; then
  browser+=(--headless --disable-gpu --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --user-data-dir="$work/chromium")
  [ "$(id -u)" -eq 0 ] && browser+=(--no-sandbox)
  timeout 120 "${browser[@]}" --dump-dom "file://$work/page.html" >"$work/dom.html" 2>"$work/chromium.log"
  check "chromium loads the page" test -s "$work/dom.html"
  check "chromium: one dot per place, its title a line for each record there" python3 - "$work/dom.html" \
    "$positioned" "$places" <<'PY'
import html, re, sys
dom = open(sys.argv[1], encoding="utf-8").read()
m = re.search(r'<pre id="report">(.*?)</pre>', dom, re.S)
assert m, "no report in the page"
report = html.unescape(m.group(1))
dots = report.split("\ntitle ")
head, dots = dots[0].split("\n"), dots[1:]
assert head[0] == "dots " + sys.argv[3], head[0]
assert head[1] == "land 1", head[1]
assert len(dots) == int(sys.argv[3])
titles = [t for dot in dots for t in dot.split("\n")]
assert len(titles) == int(sys.argv[2]), len(titles)
assert all(re.match(r".+ \d+(\.\d+)? kHz, \d\d:\d\d-\d\d:\d\d (daily|[A-Z][a-z]([-,][A-Z][a-z])*)(,|$)", t) for t in titles), \
  [t for t in titles if not re.match(r".+ kHz, ", t)][:3]
# The list line "6005 DEUTSCHE WELLE 0400-0500 1234567 German 500 Nauen", and
# a station whose name the list writes in Windows-1252 (0xD6).
for want in ("Deutsche Welle, 6005 kHz, 04:00-05:00 daily, Nauen, Germany",
             "Radio \u00d6stereich International, 6155 kHz, 05:00-07:00 daily, Moosbrunn, Austria"):
  assert want in titles, want
PY
fi

finish
