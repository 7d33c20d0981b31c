#!/usr/bin/env bash
# Draws docs/images/sample-map.svg: both converters run on a copy of the
# sample installation, then frqdb maps what they wrote over the land outlines
# that scripts/setup.sh installs (Natural Earth's, from the npm package
# world-atlas).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
ZW_SKIP_WINDOWS=1 bash scripts/build.sh >/dev/null
land=/usr/local/lib/node_modules/world-atlas/land-110m.json
[ -s "$land" ] || { echo "sample-map: no $land (bash scripts/setup.sh installs it)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -R examples/orbitune "$work/orbitune"
build/linux/bin/skedwise --install-dir "$work/orbitune" --no-download --quiet
build/linux/bin/towerwise --install-dir "$work/orbitune" --quiet
build/linux/bin/frqdb map "$work/orbitune/Data/FrqData0C.bin" "$work/orbitune/Data/FrqData0D.bin" \
  --install-dir "$work/orbitune" --land "$land" -o docs/images/sample-map.svg
