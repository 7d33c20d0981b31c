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
cp -R "$sample" "$work/linux"
cp -R "$sample" "$work/windows"
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }

for prog in skedwise towerwise; do
  extra=()
  [ $prog = skedwise ] && extra=(--no-download)
  "$linux_bin/$prog" --install-dir "$work/linux" "${extra[@]}" --report "$work/linux/$prog.csv" --quiet
  check "$prog (Linux) runs" test $? -eq 0
  "$WINE" "$windows_bin/$prog-cli.exe" --install-dir "$(winpath "$work/windows")" "${extra[@]}" \
    --report "$(winpath "$work/windows/$prog.csv")" --quiet </dev/null
  check "$prog (Windows) runs" test $? -eq 0
done

for f in Data/FrqData0C.bin Data/FrqData0D.bin Data/Skedwise/InputList/YSKEMissingLocations.txt \
  skedwise.csv towerwise.csv; do
  if [ -f "$work/linux/$f" ] || [ -f "$work/windows/$f" ]; then
    check "$f is identical" cmp "$work/linux/$f" "$work/windows/$f"
  fi
done
check "databases are not empty" test -s "$work/linux/Data/FrqData0C.bin"
check "line reports are there" test -s "$work/linux/skedwise.csv" -a -s "$work/windows/towerwise.csv"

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
