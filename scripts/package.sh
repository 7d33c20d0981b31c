#!/usr/bin/env bash
# Makes the packages into build/packages/ with CPack, then unpacks each and
# runs programs from it (tests/package_test.sh):
#   zandor-converters-VERSION-windows-x64.zip  the Windows programs (both builds' docs)
#   zandor-converters-VERSION-windows-x64.exe  NSIS installer (when makensis is there)
#   zandor-converters_VERSION_amd64.deb        the Linux programs
# ZW_SKIP_WINDOWS=1 makes the .deb only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/build.sh >/dev/null

out="$root/build/packages"
rm -rf "$out"
mkdir -p "$out"
make_packages() {  # make_packages BUILD_DIR
  local work="$out/.cpack-$(basename "$1")"
  (cd "$1" && cpack -B "$work" >/dev/null)
  find "$work" -maxdepth 1 -type f \( -name '*.zip' -o -name '*.exe' -o -name '*.deb' \) \
    -exec mv {} "$out/" \;
  rm -rf "$work"
}
make_packages build/linux
[ "${ZW_SKIP_WINDOWS:-0}" != 1 ] && make_packages build/windows
ls -1 "$out"

bash tests/package_test.sh "$out" "$root/examples/orbitune"
