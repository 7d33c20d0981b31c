#!/usr/bin/env bash
# Unpacks every package in the folder and runs programs from it: the .deb's
# programs natively, the ZIP's and the installer's under Wine (the installer
# installed silently into a chosen folder and removed by its uninstaller).
# Each package converts the sample installation and reads the result back.
set -uo pipefail
packages="$(cd "$1" && pwd)"
sample="$(cd "$2" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
source "$here/lib.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1386267889 XDG_CONFIG_HOME="$work/cfg"

deb=$(ls "$packages"/*.deb 2>/dev/null | head -1)
check "a .deb was made" test -n "$deb"
if [ -n "$deb" ]; then
  dpkg-deb -x "$deb" "$work/deb"
  usr="$work/deb/usr"
  doc=share/doc/zandor-converters
  for f in bin/skedwise bin/towerwise bin/frqdb $doc/docs/user-guide.md $doc/docs/formats.md \
    $doc/docs/frqdb.md $doc/docs/images/sample-map.svg $doc/copyright $doc/changelog.gz \
    share/man/man1/skedwise.1.gz share/man/man1/towerwise.1.gz share/man/man1/frqdb.1.gz \
    share/zandor-converters/land-110m.json share/zandor-converters/sample/Data/CountryList.txt \
    share/zandor-converters/sample/Data/Skedwise/InputList/MWList.txt; do
    check "deb holds $f" test -f "$usr/$f"
  done
  check "deb: the copyright file says the land outline is public domain" \
    grep -q "^Files: usr/share/zandor-converters/land-110m.json" "$usr/$doc/copyright"
  check "deb: it recommends tzdata, whose zones frqdb now --tz reads" \
    bash -c "dpkg-deb -f '$deb' Recommends | grep -qw tzdata"
  check "deb: the description names now and export" \
    bash -c "dpkg-deb -f '$deb' Description | tr '\n' ' ' | grep -q 'frqdb now.*frqdb export'"
  # The guide is for those who installed a package: it names no build tree.
  check "deb: the user guide names no build tree" bash -c "! grep -nE 'build/|scripts/' '$usr/$doc/docs/user-guide.md'"
  check "deb: the manual page is made from --help" \
    bash -c "zcat '$usr/share/man/man1/skedwise.1.gz' | grep -qF 'current season'"
  # Debian's own checks of the package: no error and no warning.
  if command -v lintian >/dev/null; then
    lintian "$deb" >"$work/lintian" 2>&1
    check "deb: lintian finds no error or warning" bash -c "! grep -qE '^(E|W):' '$work/lintian'"
    grep -E '^(E|W):' "$work/lintian" >&2
  else
    check "lintian is installed (scripts/setup.sh installs it)" false
  fi
  check "deb: frqdb --help" bash -c "'$usr/bin/frqdb' --help | grep -q '^usage: frqdb'"
  check "deb: skedwise --help" bash -c "'$usr/bin/skedwise' --help | grep -q '^usage: skedwise'"
  # A package user's first try: the packaged sample copied, converted and mapped
  # with the packaged land outline (found from the program's own folder).
  cp -R "$usr/share/zandor-converters/sample" "$work/deb-inst"
  check "deb: towerwise converts the packaged sample" "$usr/bin/towerwise" --install-dir "$work/deb-inst" --quiet
  check "deb: frqdb reads what it wrote" \
    bash -c "'$usr/bin/frqdb' stats '$work/deb-inst/Data/FrqData0D.bin' | grep -q ' records;'"
  "$usr/bin/frqdb" map "$work/deb-inst/Data/FrqData0D.bin" --install-dir "$work/deb-inst" \
    -o "$work/deb-map.svg" >"$work/deb-map.out" 2>"$work/deb-map.err"
  check "deb: frqdb map draws the packaged land outline" bash -c "test ! -s '$work/deb-map.err' &&
    grep -qF 'the land from $usr/bin/../share/zandor-converters/land-110m.json' '$work/deb-map.out' &&
    grep -q '<path class=\"land\"' '$work/deb-map.svg'"
fi

zip=$(ls "$packages"/*.zip 2>/dev/null | head -1)
installer=$(ls "$packages"/*.exe 2>/dev/null | head -1)
[ -z "$zip" ] && [ -z "$installer" ] && { finish; exit; }

# The Windows packages under Wine, in a display of their own when there is none.
if [ -z "${DISPLAY:-}" ] && [ -z "${ZW_PACKAGE_TEST_IN_XVFB:-}" ]; then
  status=0
  ZW_PACKAGE_TEST_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$0" "$packages" "$sample" || status=$?
  exit $status
fi
export WINEPREFIX="$root/build/wineprefix-packages"
source "$root/scripts/wine-env.sh"
wine_start
trap 'wine_stop; rm -rf "$work"' EXIT
winpath() { echo "Z:${1//\//\\}"; }
windows_programs="skedwise.exe towerwise.exe skedwise-cli.exe towerwise-cli.exe frqdb.exe"

run_from() {  # run_from DIR LABEL: the console programs in DIR on a copy of its sample
  local dir="$1" label="$2" inst="$work/$2-inst"
  cp -R "$dir/sample" "$inst"
  # The first program that a fresh Wine prefix starts may meet the prefix
  # still being set up: one run first, whose outcome does not count.
  "$WINE" "$dir/frqdb.exe" --version </dev/null >/dev/null 2>&1 || true
  check "$label: frqdb.exe --help" \
    bash -c "'$WINE' '$dir/frqdb.exe' --help </dev/null 2>/dev/null | grep -q '^usage: frqdb'"
  check "$label: towerwise-cli.exe converts the sample" \
    "$WINE" "$dir/towerwise-cli.exe" --install-dir "$(winpath "$inst")" --quiet </dev/null
  check "$label: frqdb.exe reads what it wrote" bash -c \
    "'$WINE' '$dir/frqdb.exe' stats '$(winpath "$inst")\\Data\\FrqData0D.bin' </dev/null | grep -q ' records;'"
  "$WINE" "$dir/frqdb.exe" map "$(winpath "$inst")\\Data\\FrqData0D.bin" --install-dir "$(winpath "$inst")" \
    -o "$(winpath "$work/$label-map.svg")" </dev/null 2>"$work/$label-map.err" | tr -d '\r' >"$work/$label-map.out"
  # (the program's folder as Windows names it: C:\... for the installer's)
  check "$label: frqdb.exe map draws the land outline beside it" bash -c "
    grep -q 'the land from [A-Z]:\\\\.*\\\\land-110m\\.json\$' '$work/$label-map.out' &&
    grep -q '<path class=\"land\"' '$work/$label-map.svg'"
  check_zones "$dir" "$label" "$inst"
}

refused_with_berlin() {  # refused_with_berlin EXIT MESSAGE
  local want="^frqdb now: --tz 'Europe/Berln': no such zone in [A-Z]:.*zoneinfo; did you mean Europe/Berlin"
  [ "$1" -eq 2 ] && [[ "$2" =~ $want ]]
}
check_zones() {  # check_zones DIR LABEL INST: the zoneinfo folder beside frqdb.exe and --tz from it
  local dir="$1" label="$2" inst="$3" zones="$1/zoneinfo"
  # The regions' zones and UTC, a few hundred small files, each a zoneinfo
  # file (no links, no tables, no posix/ or right/ copies of the same).
  local count kb others
  count=$(find "$zones" -type f 2>/dev/null | wc -l)
  kb=$(du -sk --apparent-size "$zones" 2>/dev/null | cut -f1)
  others=$(find "$zones" -mindepth 1 -maxdepth 1 ! -name UTC \
    ! -regex '.*/\(Africa\|America\|Antarctica\|Arctic\|Asia\|Atlantic\|Australia\|Europe\|Indian\|Pacific\|Etc\)' 2>/dev/null)
  check "$label: zoneinfo beside frqdb.exe holds 300 to 800 zones ($count) in at most 2 MB (${kb:-?} kB)" \
    test "$count" -ge 300 -a "$count" -le 800 -a "${kb:-0}" -gt 0 -a "${kb:-0}" -le 2048
  check "$label: zoneinfo holds the regions and UTC only (${others:-nothing else})" test -z "$others"
  check "$label: every file in zoneinfo is a zoneinfo file, none a link" bash -c "
    test -z \"\$(find '$zones' -type l)\" &&
    find '$zones' -type f -exec head -c 4 {} \\; -exec echo \\; | grep -cvx TZif | grep -qx 0"
  # Winter and summer in Berlin, from the zones beside the program (TZDIR unset):
  # the local times beside UTC, under the zone's abbreviation.
  local at want title
  for at in "1386267889 Thu 18:24 UTC, Thu 19:24 CET (Europe/Berlin)" \
    "1751392800 Tue 18:00 UTC, Tue 20:00 CEST (Europe/Berlin)"; do
    want="${at#* }"
    env -u TZDIR SOURCE_DATE_EPOCH="${at%% *}" "$WINE" "$dir/frqdb.exe" now --install-dir "$(winpath "$inst")" \
      --tz Europe/Berlin </dev/null 2>"$work/$label-tz.err" | tr -d '\r' >"$work/$label-tz.out"
    title=$(head -1 "$work/$label-tz.out")
    check "$label: frqdb.exe now --tz Europe/Berlin at ${at%% *}: '$title'" test "${title%%: *}" = "$want"
    check "$label: frqdb.exe now --tz Europe/Berlin at ${at%% *} shows local times beside UTC, says nothing else" \
      bash -c "test ! -s '$work/$label-tz.err' && grep -q '^ *kHz UTC  *CES*T  *days' '$work/$label-tz.out' &&
        grep -qE '^ *[0-9]+ ([0-9]{2}:[0-9]{2}-[0-9]{2}:[0-9]{2} ){2}' '$work/$label-tz.out'"
  done
  # A zone not there: refused with the closest names from the folder beside it.
  env -u TZDIR "$WINE" "$dir/frqdb.exe" now --install-dir "$(winpath "$inst")" --tz Europe/Berln \
    </dev/null >/dev/null 2>"$work/$label-tz.err"
  local rc=$?
  local refusal
  refusal=$(tr -d '\r' <"$work/$label-tz.err")
  check "$label: frqdb.exe now --tz Europe/Berln is refused (exit $rc): '$refusal'" refused_with_berlin "$rc" "$refusal"
}

check "a ZIP was made" test -n "$zip"
if [ -n "$zip" ]; then
  unzip -q "$zip" -d "$work/zip"
  top="$work/zip/$(basename "$zip" .zip)"
  for f in $windows_programs docs/user-guide.md docs/formats.md docs/frqdb.md docs/images/sample-map.svg \
    land-110m.json sample/Data/CountryList.txt sample/Data/Skedwise/InputList/MWList.txt copyright.txt \
    zoneinfo/Europe/Berlin zoneinfo/UTC; do
    check "zip holds $f" test -f "$top/$f"
  done
  check "zip: copyright.txt says the tz database is public domain" bash -c \
    "tr -d '\r' <'$top/copyright.txt' | grep -A5 -x 'Files: zoneinfo/\*' | grep -q '^License: tz-public-domain'"
  check "zip: copyright.txt says the land outline is public domain" \
    grep -q "^Files: land-110m.json" "$top/copyright.txt"
  run_from "$top" zip
fi

if command -v makensis >/dev/null; then
  check "an installer was made" test -n "$installer"
fi
if [ -n "$installer" ]; then
  target="$WINEPREFIX/drive_c/ZwPackageTest"
  rm -rf "$target"
  # /D= comes last and unquoted (a blank in it would make Wine quote it).
  "$WINE" "$installer" /S /D=C:\\ZwPackageTest </dev/null >/dev/null 2>&1
  check "installer: exit 0" test $? -eq 0
  for f in $windows_programs docs/user-guide.md docs/formats.md land-110m.json sample/Data/CountryList.txt \
    copyright.txt zoneinfo/Europe/Berlin Uninstall.exe; do
    check "installer put $f into the chosen folder" test -f "$target/$f"
  done
  # "Apps & features" shows the programs' icon: DisplayIcon names the .exe.
  icon=$("$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s </dev/null 2>/dev/null |
    tr -d '\r' | grep -i 'DisplayIcon' | grep -i 'ZwPackageTest' | head -1 | sed 's/.*REG_SZ *//')
  check "installer: DisplayIcon is the program's icon ('$icon')" test "$icon" = 'C:\ZwPackageTest\skedwise.exe'
  run_from "$target" installer
  # _?= keeps the uninstaller in place, so that it runs to its end before Wine returns.
  "$WINE" "$target/Uninstall.exe" /S "_?=C:\\ZwPackageTest" </dev/null >/dev/null 2>&1
  check "uninstaller: exit 0" test $? -eq 0
  for f in $windows_programs docs/user-guide.md zoneinfo; do
    check "uninstaller removed $f" test ! -e "$target/$f"
  done
  rm -rf "$target"
fi
finish
