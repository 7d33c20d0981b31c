#!/usr/bin/env bash
# Builds both platforms and runs every test: the Linux tests natively, the
# Windows tests under Wine, the comparison of the two builds' databases, and
# the packages (made, unpacked and run).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/build.sh

status=0
echo "== Linux tests"
(cd build/linux && ctest --output-on-failure -j "${JOBS:-$(nproc)}") || status=1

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
