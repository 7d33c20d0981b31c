#!/usr/bin/env bash
# Pictures of both converters' dialogs and of an about box, taken under Xvfb:
# build/screenshots/skedwise.png, towerwise.png, skedwise-about.png,
# towerwise-about.png. Needs the Windows build (bash scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build/windows/bin"
out="$root/build/screenshots"

if [ -z "${ZW_SCREENSHOTS_IN_XVFB:-}" ]; then
  export ZW_SCREENSHOTS_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

# A prefix of its own whose programs all run in one Wine desktop window: Wine
# then draws the window frames itself (Xvfb has no window manager).
export WINEPREFIX="$root/build/wineprefix-screenshots"
source "$root/scripts/wine-env.sh"
mkdir -p "$out"
install="$(mktemp -d)"
mkdir -p "$install/Data/Skedwise/InputList"
wine_start
"$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null 2>&1
"$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 800x600 /f \
  >/dev/null 2>&1
trap 'wine_stop; rm -rf "$install"' EXIT

# The Wine desktop, cut to the dialogs on it: a border of the desktop's own
# colour, then trimmed away.
shoot() {
  local shot="$out/$1.png" colour
  sleep 1
  import -window root "$shot"
  colour="$(convert "$shot" -format '%[pixel:p{799,599}]' info:)"
  convert "$shot" -crop 800x600+0+0 +repage -bordercolor "$colour" -border 1 -trim +repage "$shot"
  echo "screenshots: $shot"
}

for program in skedwise towerwise; do
  # No registry value: the working directory is the installation directory.
  (cd "$install" && "$WINE" "$bin/$program.exe" \
    </dev/null >/dev/null 2>&1) &
  converter=$!
  "$WINE" "$bin/dialog_poke.exe" wait </dev/null
  shoot "$program"
  "$WINE" "$bin/dialog_poke.exe" about </dev/null
  shoot "$program-about"
  "$WINE" "$bin/dialog_poke.exe" close </dev/null
  wait "$converter" || true
done
