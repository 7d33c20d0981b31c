#!/usr/bin/env bash
# Runs both converters on the sample installation in examples/orbitune (a copy
# of it under build/demo, so the repository stays as it is).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

ZW_SKIP_WINDOWS=1 bash scripts/build.sh >/dev/null

demo="$root/build/demo/orbitune"
rm -rf "$root/build/demo"
mkdir -p "$root/build/demo"
cp -R examples/orbitune "$demo"

build/linux/bin/skedwise --install-dir "$demo" --no-download
build/linux/bin/towerwise --install-dir "$demo"
echo "databases: $demo/Data/FrqData0C.bin $demo/Data/FrqData0D.bin"
