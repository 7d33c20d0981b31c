#!/usr/bin/env bash
# Builds both platforms: build/linux (native) and build/windows (MinGW-w64).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${JOBS:-$(nproc)}"

bash scripts/setup.sh

cmake -S . -B build/linux -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/linux -j "$jobs"

if [ "${ZW_SKIP_WINDOWS:-0}" != 1 ]; then
  cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DZW_LINUX_BIN_DIR="$root/build/linux/bin" >/dev/null
  cmake --build build/windows -j "$jobs"
fi
