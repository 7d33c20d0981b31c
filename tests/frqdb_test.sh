#!/usr/bin/env bash
# frqdb as a user runs it: on the databases that both converters write from
# the sample installation (the map: map_test.sh).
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
# A record whose end moved is one changed record, not one removed and one added.
python3 - "$sked" "$work/moved.bin" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
at = 348 * 5 + 327  # the fifth data record's schedule
s = struct.unpack_from("<I", data, at)[0]
end = (s >> 11) & 0x7FF
struct.pack_into("<I", data, at, (s & ~(0x7FF << 11)) | ((end - 30 if end >= 30 else end + 30) << 11))
open(sys.argv[2], "wb").write(data)
PY
"$bin/frqdb" diff "$sked" "$work/moved.bin" >"$work/out"
check "diff of a moved end time exits 1" test $? -eq 1
check "diff of a moved end time: one record changed, its end shown" python3 -c '
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
assert lines[-1].startswith("0 added, 0 removed, 1 changed, "), lines[-1]
assert len(lines) == 2 and lines[0].startswith("~ "), lines
assert re.search(r"; end \d\d:\d\d -> \d\d:\d\d", lines[0]), lines[0]' "$work/out"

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

# Local time from the system's zoneinfo files, as date(1) reads them: winter
# and summer, east and west of Greenwich, a half hour, the south.
if [ -d /usr/share/zoneinfo ]; then
  for epoch in 1386267889 1782000000; do
    for zone in Europe/Berlin America/New_York Asia/Kolkata Australia/Sydney; do
      at="$(SOURCE_DATE_EPOCH=$epoch "$bin/frqdb" now "$sked" --install-dir "$inst" --tz "$zone" --format json | sed -n 's/.*"at": "\(.*\)",/\1/p')"
      want="$(TZ="$zone" LC_ALL=C date -d "@$epoch" '+%a %H:%M %Z')"
      check "now --tz $zone at $epoch: $want" test "${at#*, }" = "$want ($zone)"
    done
  done
fi

finish
