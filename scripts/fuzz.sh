#!/usr/bin/env bash
# Fuzzes every reader: builds the libFuzzer targets of fuzz/ with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer into build/fuzz, seeds them
# from the sample installation and runs each for SECONDS (JOBS at a time).
#
#   bash scripts/fuzz.sh SECONDS [TARGET...]    e.g. bash scripts/fuzz.sh 60 mw_list
#
# SECONDS 0 only runs the seeds. The corpus grows in build/fuzz/corpus/TARGET
# and is used again next time. Exit status 1 when a target found a fault: the
# input that reproduces it is named (build/fuzz/findings/), and running the
# target with that file as its argument shows the fault again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${1:?usage: fuzz.sh SECONDS [TARGET...]}"
shift
jobs="${JOBS:-3}"

packages=(clang libclang-rt-dev cmake ninja-build libgtest-dev libgmock-dev libcurl4-openssl-dev libmpfr-dev
  python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

out="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_FUZZ=ON >/dev/null
cmake --build "$out" -j "$jobs" --target fuzz_targets

rm -rf "$out/seeds"
python3 fuzz/make_seeds.py examples/orbitune "$out/seeds"
mkdir -p "$out/corpus" "$out/findings" "$out/logs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$out"/fuzz/*_fuzzer; do targets+=("$(basename "${f%_fuzzer}")"); done
fi

# One target: SECONDS of fuzzing over its corpus and seeds; a crash, a leak,
# a sanitizer report, a failed check or an input that takes over 10 s ends it.
run_one() {
  local t="$1" bin="$out/fuzz/$1_fuzzer"
  [ -x "$bin" ] || { echo "fuzz: no target $t" >"$out/logs/$t.log"; return 1; }
  mkdir -p "$out/corpus/$t"
  local budget=(-max_total_time="$seconds")
  [ "$seconds" = 0 ] && budget=(-runs=0)
  (cd "$out/logs" && "$bin" "${budget[@]}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$t-" "$out/corpus/$t" "$out/seeds/$t") >"$out/logs/$t.log" 2>&1
}

status=0
pids=()
names=()
flush() {
  local i
  for i in "${!pids[@]}"; do
    local t="${names[$i]}"
    if wait "${pids[$i]}"; then
      echo "fuzz: $t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$t.log" |
        awk '{print $2}') runs, no finding"
    else
      status=1
      local unit
      unit="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$out/logs/$t.log" | tail -1)"
      echo "fuzz: FINDING in $t (log $out/logs/$t.log)" >&2
      grep -E 'ERROR: |runtime error|fuzz: .*expected|SUMMARY' "$out/logs/$t.log" | head -5 >&2 || true
      if [ -n "$unit" ]; then
        echo "fuzz: reproduce with: $out/fuzz/${t}_fuzzer $unit" >&2
      fi
    fi
  done
  pids=()
  names=()
}
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  names+=("$t")
  [ ${#pids[@]} -ge "$jobs" ] && flush
done
flush
exit $status
