#!/usr/bin/env bash
# Times both converters on generated installations of n schedule lines, n MW
# lines, n cities and n pool records, each against its own floor measured in
# the same run (reading the files that the program reads and writing as many
# bytes as it writes, flushed to the disk), with peak memory; for the Linux
# build and the Windows build under Wine, whose databases must be the same
# bytes.
#
#   bash bench/run.sh [--no-windows] [SIZES...]     (default 10000 30000 100000 300000 1000000)
#
# LINUX_BIN / WINDOWS_BIN name other program folders (default build/linux/bin,
# build/windows/bin); BENCH_DIR the folder of the installations (build/bench);
# BENCH_REPEAT=R runs everything R times and keeps each one's fastest run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
windows=1
sizes=()
for a in "$@"; do
  case "$a" in
    --no-windows) windows=0 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) sizes+=("$a") ;;
  esac
done
[ ${#sizes[@]} -eq 0 ] && sizes=(10000 30000 100000 300000 1000000)
linux_bin="$(cd "${LINUX_BIN:-$root/build/linux/bin}" && pwd)"
windows_bin="${WINDOWS_BIN:-$root/build/windows/bin}"
work="${BENCH_DIR:-$root/build/bench}"
mkdir -p "$work"
export SOURCE_DATE_EPOCH=1386267889 TZ=UTC

floor="$work/floor"
if [ ! -x "$floor" ] || [ "$root/bench/floor.cc" -nt "$floor" ]; then
  g++ -O2 -o "$floor" "$root/bench/floor.cc"
fi

if [ $windows = 1 ]; then
  [ -x "$windows_bin/skedwise-cli.exe" ] || { echo "no Windows build in $windows_bin (--no-windows?)" >&2; exit 1; }
  windows_bin="$(cd "$windows_bin" && pwd)"
  source "$root/scripts/wine-env.sh"
  wine_start
  trap wine_stop EXIT
fi

generator="$root/bench/make_installation.py"
stamp_of() { md5sum "$generator" | cut -c1-12; }

repeat="${BENCH_REPEAT:-1}"

# timed LABEL CMD...: runs CMD (repeat times), leaves "seconds maxrss_kb" of
# the fastest run in $work/t.LABEL.
timed() {
  local label="$1"
  shift
  rm -f "$work/t.$label"
  for ((k = 0; k < repeat; k++)); do
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/rss.$label" "$@" </dev/null >/dev/null 2>"$work/err.$label" || {
      echo "$label failed:" >&2
      cat "$work/err.$label" >&2
      return 1
    }
    t1=$(date +%s%N)
    echo "$(awk -v d=$((t1 - t0)) 'BEGIN { printf "%.3f", d / 1e9 }') $(cat "$work/rss.$label")" >"$work/t.$label.run"
    if [ ! -f "$work/t.$label" ] || awk -v a="$(cut -d' ' -f1 "$work/t.$label.run")" \
        -v b="$(cut -d' ' -f1 "$work/t.$label")" 'BEGIN { exit !(a < b) }'; then
      mv "$work/t.$label.run" "$work/t.$label"
    fi
  done
}
secs() { cut -d' ' -f1 "$work/t.$1"; }
mb() { echo $(( $(cut -d' ' -f2 "$work/t.$1") / 1024 )); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }'; }
# verdict VALUE LIMIT: "met" when VALUE <= LIMIT.
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b ? "met" : "NOT met") }'; }

# The targets at 10^6 lines: Skedwise within 3x its floor, Towerwise within
# 5x its floor and at most 600 MB at its peak; the lines saying whether each
# holds follow the table.
target_n=1000000
sked_target=3
tower_target=5
tower_peak_mb=600
targets=()

outputs=(Data/FrqData0C.bin Data/FrqData0D.bin Data/Skedwise/InputList/YSKEMissingLocations.txt)

# The files each program reads, under the installation.
sked_inputs=(Data/Skedwise/InputList/YSKElist.txt Data/Skedwise/InputList/ADM-List.txt Data/LanguageList.txt
             Data/CountryList.txt Data/WmoRegions.bin Data/CityList.bin)
tower_inputs=(Data/Skedwise/InputList/MWList.txt Data/Skedwise/InputList/ADM-List.txt Data/LanguageList.txt
              Data/CountryList.txt Data/WmoRegions.bin CHARTDATA/CityMap.bin
              Data/FrqData00.dat Data/FrqData01.dat Data/FrqData02.dat Data/FrqData03.dat Data/FrqData04.dat
              Data/FrqData05.dat Data/FrqData06.dat Data/FrqData07.dat Data/FrqData08.dat Data/FrqData09.dat)
bytes_of() { local t=0; for f in "$@"; do t=$((t + $(stat -c %s "$f"))); done; echo "$t"; }
# floor_of LABEL INST OUTPUT_BYTES INPUTS...
floor_of() {
  local label="$1" inst="$2" bytes="$3"
  shift 3
  local files=()
  for f in "$@"; do files+=("$inst/$f"); done
  timed "$label" "$floor" "$inst/Data/floor.tmp" "$bytes" "${files[@]}"
  rm -f "$inst/Data/floor.tmp"
}

printf '%-8s | %-22s | %-6s | %-22s | %-6s' n "Skedwise s (x floor) MB" floor "Towerwise s (x floor) MB" floor
[ $windows = 1 ] && printf ' | %-24s | %-24s | %s' "Wine Skedwise s (x Lx) MB" "Wine Towerwise s (x Lx) MB" bytes
printf '\n'
for n in "${sizes[@]}"; do
  inst="$work/inst-$n"
  if [ "$(cat "$inst/.stamp" 2>/dev/null)" != "$(stamp_of)" ]; then
    rm -rf "$inst"
    python3 "$generator" --out "$inst" --n "$n"
    stamp_of >"$inst/.stamp"
  fi
  timed sked "$linux_bin/skedwise" --install-dir "$inst" --no-download --quiet
  timed tower "$linux_bin/towerwise" --install-dir "$inst" --quiet
  # Each floor writes what its program wrote.
  floor_of floor-sked "$inst" "$(bytes_of "$inst/${outputs[0]}" "$inst/${outputs[2]}")" "${sked_inputs[@]}"
  floor_of floor-tower "$inst" "$(bytes_of "$inst/${outputs[1]}")" "${tower_inputs[@]}"
  printf '%-8s | %-22s | %-6s | %-22s | %-6s' "$n" \
    "$(secs sked) ($(ratio "$(secs sked)" "$(secs floor-sked)")x) $(mb sked)" "$(secs floor-sked)" \
    "$(secs tower) ($(ratio "$(secs tower)" "$(secs floor-tower)")x) $(mb tower)" "$(secs floor-tower)"
  if [ "$n" = "$target_n" ]; then
    sr="$(ratio "$(secs sked)" "$(secs floor-sked)")"
    tr="$(ratio "$(secs tower)" "$(secs floor-tower)")"
    targets+=("at $n: Skedwise ${sr}x its floor (target within ${sked_target}x: $(verdict "$sr" "$sked_target")), peak $(mb sked) MB")
    targets+=("at $n: Towerwise ${tr}x its floor (target within ${tower_target}x: $(verdict "$tr" "$tower_target")), peak $(mb tower) MB (target at most ${tower_peak_mb} MB: $(verdict "$(mb tower)" "$tower_peak_mb"))")
  fi
  if [ $windows = 1 ]; then
    saved="$work/linux-out-$n"
    rm -rf "$saved"
    for o in "${outputs[@]}"; do mkdir -p "$saved/$(dirname "$o")"; cp "$inst/$o" "$saved/$o"; done
    winst="Z:$(echo "$inst" | tr / '\\')"
    timed wsked "$WINE" "$windows_bin/skedwise-cli.exe" --install-dir "$winst" --no-download --quiet
    timed wtower "$WINE" "$windows_bin/towerwise-cli.exe" --install-dir "$winst" --quiet
    same=same
    for o in "${outputs[@]}"; do cmp -s "$saved/$o" "$inst/$o" || same="DIFFER ($o)"; done
    printf ' | %-24s | %-24s | %s' \
      "$(secs wsked) ($(ratio "$(secs wsked)" "$(secs sked)")x) $(mb wsked)" \
      "$(secs wtower) ($(ratio "$(secs wtower)" "$(secs tower)")x) $(mb wtower)" "$same"
    if [ "$n" = "$target_n" ]; then
      wsr="$(ratio "$(secs wsked)" "$(secs floor-sked)")"
      wtr="$(ratio "$(secs wtower)" "$(secs floor-tower)")"
      targets+=("at $n under Wine: Skedwise ${wsr}x the Linux floor (target within ${sked_target}x: $(verdict "$wsr" "$sked_target")), Towerwise ${wtr}x (target within ${tower_target}x: $(verdict "$wtr" "$tower_target")); databases $same")
    fi
  fi
  printf '\n'
done
for line in "${targets[@]}"; do echo "$line"; done
