#!/usr/bin/env bash
# The Linux and the Windows build convert the same installation to the same
# bytes: both databases and the missing-locations report.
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
# databases and reports must be the same bytes.
compare() {
  local name="$1" inst="$2"
  rm -rf "$work/linux" "$work/windows"
  cp -R "$inst" "$work/linux"
  cp -R "$inst" "$work/windows"
  for prog in skedwise towerwise; do
    extra=()
    [ $prog = skedwise ] && extra=(--no-download)
    "$linux_bin/$prog" --install-dir "$work/linux" "${extra[@]}" --quiet
    check "$name: $prog (Linux) runs" test $? -eq 0
    "$WINE" "$windows_bin/$prog-cli.exe" --install-dir "$(winpath "$work/windows")" "${extra[@]}" \
      --quiet </dev/null
    check "$name: $prog (Windows) runs" test $? -eq 0
  done
  for f in Data/FrqData0C.bin Data/FrqData0D.bin Data/Skedwise/InputList/YSKEMissingLocations.txt; do
    if [ -f "$work/linux/$f" ] || [ -f "$work/windows/$f" ]; then
      check "$name: $f is identical" cmp "$work/linux/$f" "$work/windows/$f"
    fi
  done
  check "$name: databases are not empty" test -s "$work/linux/Data/FrqData0C.bin"
}

compare "sample" "$sample"
# A generated installation of 10,000 schedule lines, MW lines, cities and
# pool records, with many equal positions and equal distances.
python3 "$here/../bench/make_installation.py" --out "$work/generated" --n 10000
check "installation generated" test -s "$work/generated/Data/Skedwise/InputList/MWList.txt"
compare "generated" "$work/generated"

finish
