#!/usr/bin/env bash
# Peak memory of Skedwise over a schedule list of one station whose remarks
# field is very long, in each of the list's forms: fixed columns (the line
# read piece by piece), comma-separated and JSON (each row read whole). The
# row forms should need little more than the list's own size.
#
#   bash bench/field_memory.sh [FIELD_MIB]      (default 100)
#
# SKEDWISE names another program (default build/linux/bin/skedwise);
# BENCH_DIR the folder of the installation (build/bench).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
case "${1:-}" in -h|--help) sed -n '2,10p' "$0"; exit 0 ;; esac
mib="${1:-100}"
skedwise="${SKEDWISE:-$root/build/linux/bin/skedwise}"
work="${BENCH_DIR:-$root/build/bench}"
inst="$work/inst-field"
mkdir -p "$work"
export SOURCE_DATE_EPOCH=1386267889 TZ=UTC
[ -x "$skedwise" ] || { echo "no program at $skedwise" >&2; exit 1; }
[ -d "$inst/Data" ] || python3 "$root/bench/make_installation.py" --out "$inst" --n 10
list="$inst/Data/Skedwise/InputList/YSKElist.txt"

# write_list FORM: the list of one station, its remarks field $mib MiB long.
write_list() {
  python3 - "$1" "$mib" "$list" <<'EOF'
import sys
form, mib, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
field = b"x" * (mib << 20)
with open(path, "wb") as f:
    if form == "fixed":
        line = b" 6005 DEUTSCHE WELLE                0400-0500 1234567 German                   500    Nauen                  d   01254E5238N "
        f.write(line + field + b"\r\n")
    elif form == "csv":
        f.write(b"frequency,time,days,stationName,remarks\r\n6005,0400-0500,1234567,DEUTSCHE WELLE,")
        f.write(field + b"\r\n")
    else:
        f.write(b'[{"frequency": 6005, "time": "0400-0500", "days": "1234567", "stationName": "DEUTSCHE WELLE", "remarks": "')
        f.write(field + b'"}]\n')
EOF
}

printf '%-16s | %9s | %9s | %s\n' form "list MiB" "peak MiB" "peak / list"
for form in fixed csv json; do
  write_list "$form"
  size=$(stat -c %s "$list")
  /usr/bin/time -f "%M" -o "$work/rss.field" "$skedwise" --install-dir "$inst" --no-download --quiet \
    </dev/null >/dev/null 2>"$work/err.field" || { echo "$form failed:" >&2; cat "$work/err.field" >&2; exit 1; }
  peak=$(( $(tail -1 "$work/rss.field") / 1024 ))
  awk -v f="$form" -v s="$size" -v p="$peak" \
    'BEGIN { printf "%-16s | %9.0f | %9d | %.2f\n", f, s / 1048576, p, p / (s / 1048576) }'
done
rm -f "$list"
