#!/usr/bin/env bash
# Builds both platforms and runs every test: the Linux tests natively and
# again under the address and undefined-behaviour sanitizers (build/asan), the
# tests that spread work over threads under the thread sanitizer (build/tsan),
# the fuzz targets on their seeds (build/fuzz), the Windows tests under Wine, the
# comparison of the two builds' databases, and the packages (made, unpacked
# and run).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/build.sh

status=0
echo "== Linux tests"
(cd build/linux && ctest --output-on-failure -j "${JOBS:-$(nproc)}") || status=1

if [ "${ZW_SKIP_SANITIZERS:-0}" != 1 ]; then
  # The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer:
  # any report ends its test as a failure. -O1 keeps the build quick.
  echo "== Linux tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
  # GCC leaves float-cast-overflow (a double too large for its int) out of "undefined".
  sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
  sanitize+=" -fno-omit-frame-pointer"
  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="-O1 $sanitize" -DCMAKE_CXX_FLAGS="-O1 $sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
  cmake --build build/asan -j "${JOBS:-$(nproc)}"
  (cd build/asan &&
    ASAN_OPTIONS=abort_on_error=0:detect_leaks=1:strict_string_checks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "${JOBS:-$(nproc)}") || status=1
fi

if [ "${ZW_SKIP_SANITIZERS:-0}" != 1 ]; then
  # The list parsers, the pool load and the sort run on several threads: the
  # tests that drive them (and the whole runs of the fault sweep) once more
  # under ThreadSanitizer, where a data race fails the test.
  echo "== Thread tests (ThreadSanitizer)"
  tsan="-fsanitize=thread -g"
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="-O1 $tsan" -DCMAKE_CXX_FLAGS="-O1 $tsan" -DCMAKE_EXE_LINKER_FLAGS="$tsan" >/dev/null
  cmake --build build/tsan -j "${JOBS:-$(nproc)}" --target threads_test frqdb_test convert_test sked_test mwlist_test shell_test
  (cd build/tsan/bin && export TSAN_OPTIONS=halt_on_error=1 &&
    ./threads_test &&
    ./frqdb_test --gtest_filter='TableBuilder.*:DatabaseWriter.*' &&
    ./convert_test &&
    ./sked_test --gtest_filter='ParallelParse*' &&
    ./mwlist_test --gtest_filter='LoadFrqPool.*:PoolFilterDifferential.*:ParallelParse*' &&
    ./shell_test --gtest_filter='*FaultSweep*:*ThreadStartSweep*:*RunThreads*:*RunStop*') || status=1
fi

if [ "${ZW_SKIP_FUZZ:-0}" != 1 ]; then
  # The fuzz targets build and take every seed (no random inputs, so the run
  # is the same every time); longer fuzzing is scripts/fuzz.sh SECONDS.
  echo "== Fuzz targets on their seeds"
  bash scripts/fuzz.sh 0 || status=1
fi

if [ "${ZW_SKIP_WINDOWS:-0}" != 1 ]; then
  echo "== Windows tests (Wine)"
  # The Wine server and its desktop start inside the Xvfb session, so that the
  # dialog tests have a display.
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    root="$1"
    source "$root/scripts/wine-env.sh"
    wine_start
    trap wine_stop EXIT
    cd "$root/build/windows" && ctest --output-on-failure' _ "$root" || status=1
fi
echo "== Packages"
bash scripts/package.sh || status=1
exit $status
