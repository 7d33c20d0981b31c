#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages). Idempotent:
# when everything is there it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  googletest libgtest-dev libgmock-dev
  libcurl4-openssl-dev libmpfr-dev
  g++-mingw-w64-x86-64 gcc-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  wine64 fonts-wine xvfb xauth x11-apps imagemagick librsvg2-bin nsis
  help2man lintian
  nlohmann-json3-dev
  python3 openssl ca-certificates tzdata
  nlohmann-json3-dev chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# The land under frqdb's map: Natural Earth's 1:110m land polygons (public
# domain) as TopoJSON, from the npm package world-atlas, installed where
# frqdb map looks for them by default.
land=/usr/local/lib/node_modules/world-atlas/land-110m.json
if [ ! -s "$land" ]; then
  echo "setup: installing world-atlas (npm)"
  if ! command -v npm >/dev/null; then  # Debian's, unless a nodejs with its own npm is there
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
      npm >/dev/null
  fi
  "${sudo_cmd[@]}" npm install --global --prefix /usr/local --no-fund --no-audit --silent \
    world-atlas@2.0.2
fi
