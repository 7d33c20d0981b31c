#!/usr/bin/env bash
# The Linux and the Windows build convert the same installation to the same
# bytes: both databases, the missing-locations report and the line reports.
set -uo pipefail
linux_bin="$(cd "$1" && pwd)"
windows_bin="$(cd "$2" && pwd)"
sample="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
WINE=/usr/lib/wine/wine64

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1386267889 TZ=UTC WINEDEBUG=-all
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }

# compare NAME DIR: both builds convert a copy of installation DIR; their
# databases, missing-locations reports and line reports must be the same bytes.
compare() {
  local name="$1" inst="$2"
  rm -rf "$work/linux" "$work/windows"
  cp -R "$inst" "$work/linux"
  cp -R "$inst" "$work/windows"
  for prog in skedwise towerwise; do
    extra=()
    [ $prog = skedwise ] && extra=(--no-download)
    "$linux_bin/$prog" --install-dir "$work/linux" "${extra[@]}" --report "$work/linux/$prog.csv" --quiet
    check "$name: $prog (Linux) runs" test $? -eq 0
    "$WINE" "$windows_bin/$prog-cli.exe" --install-dir "$(winpath "$work/windows")" "${extra[@]}" \
      --report "$(winpath "$work/windows/$prog.csv")" --quiet </dev/null
    check "$name: $prog (Windows) runs" test $? -eq 0
  done
  for f in Data/FrqData0C.bin Data/FrqData0D.bin Data/Skedwise/InputList/YSKEMissingLocations.txt \
    skedwise.csv towerwise.csv; do
    if [ -f "$work/linux/$f" ] || [ -f "$work/windows/$f" ]; then
      check "$name: $f is identical" cmp "$work/linux/$f" "$work/windows/$f"
    fi
  done
  check "$name: databases are not empty" test -s "$work/linux/Data/FrqData0C.bin"
  check "$name: line reports are there" test -s "$work/linux/skedwise.csv" -a -s "$work/windows/towerwise.csv"
}

# A generated installation of 10,000 schedule lines, MW lines, cities and
# pool records, with many equal positions and equal distances.
python3 "$here/../bench/make_installation.py" --out "$work/generated" --n 10000
check "installation generated" test -s "$work/generated/Data/Skedwise/InputList/MWList.txt"
compare "generated" "$work/generated"
compare "sample" "$sample"

# The schedule list in its three forms (the same rows written as fixed
# columns, comma-separated values and JSON) gives the same database on both
# builds.
rows="$here/../src/sked/testdata"
for form in txt csv json; do
  rm -rf "$work/form"
  cp -R "$sample" "$work/form"
  cp "$rows/rows.$form" "$work/form/Data/Skedwise/InputList/YSKElist.txt"
  compare "list as $form" "$work/form"
  cp "$work/linux/Data/FrqData0C.bin" "$work/rows-$form.bin"
done
check "the comma-separated list gives the fixed-column list's database" cmp "$work/rows-txt.bin" "$work/rows-csv.bin"
check "the JSON list gives the fixed-column list's database" cmp "$work/rows-txt.bin" "$work/rows-json.bin"

# The Windows build keeps and restores as the Linux build does: a restore
# swaps the kept database with the one in use, each a file of its own, and
# refuses a kept file that is not whole records.
rm -rf "$work/restore"
cp -R "$sample" "$work/restore"
tw() { "$WINE" "$windows_bin/towerwise-cli.exe" --install-dir "$(winpath "$work/restore")" "$@" </dev/null; }
db="$work/restore/Data/FrqData0D.bin"
kept="$work/restore/Data/Skedwise/Previous/FrqData0D.bin"
tw --quiet && cp "$db" "$work/first.bin"
tw --no-pool-filter --quiet && cp "$db" "$work/second.bin"
check "Windows: the replaced database is kept" cmp -s "$kept" "$work/first.bin"
tw --restore-previous --quiet
check "Windows: a restore puts the first database back" cmp -s "$db" "$work/first.bin"
check "Windows: and keeps the one it replaced" cmp -s "$kept" "$work/second.bin"
check "Windows: the restored database is a file of its own" test "$(stat -c %i "$db")" != "$(stat -c %i "$kept")"
tw --restore-previous --quiet
check "Windows: a second restore gives back what was there" cmp -s "$db" "$work/second.bin"
check "Windows: no temporary file is left" test -z "$(find "$work/restore" -name '*.tmp*' -o -name '*.switch')"
head -c 1000 "$work/first.bin" >"$kept"
tw --restore-previous 2>"$work/err"
check "Windows: a cut kept file is refused" test $? -eq 1
check "Windows: and said" grep -q "is no database file (1000 bytes, not whole records of 348 bytes); nothing was restored" "$work/err"
check "Windows: and nothing is changed" cmp -s "$db" "$work/second.bin"
cp "$work/first.bin" "$work/outside.bin"
rm "$kept" && ln -s "$work/outside.bin" "$kept"
tw --restore-previous 2>"$work/err"
check "Windows: a kept file that is a symbolic link is refused" test $? -eq 1
check "Windows: and said" grep -q "FrqData0D.bin is a symbolic link; only files of the installation's own are restored; nothing was restored" "$work/err"
check "Windows: and the link stays a link" test -L "$kept"

# frqdb shows the same database alike on both builds (standard output less the
# console's carriage returns; the map file byte for byte). The file is named
# from its folder, so that the paths in the output agree.
cd "$work/linux/Data"
for args in "dump --format text" "dump --format csv" "dump --format json" stats; do
  "$linux_bin/frqdb" $args FrqData0D.bin >"$work/frqdb-linux.txt"
  "$WINE" "$windows_bin/frqdb.exe" $args FrqData0D.bin </dev/null | tr -d '\r' >"$work/frqdb-windows.txt"
  check "frqdb $args: the same output" cmp "$work/frqdb-linux.txt" "$work/frqdb-windows.txt"
done
"$linux_bin/frqdb" map FrqData0D.bin --install-dir .. -o "$work/linux.svg" >/dev/null
"$WINE" "$windows_bin/frqdb.exe" map FrqData0D.bin --install-dir .. -o "$(winpath "$work/windows.svg")" \
  </dev/null >/dev/null
check "frqdb map: the same picture" cmp "$work/linux.svg" "$work/windows.svg"
cd - >/dev/null

finish
