#!/usr/bin/env bash
# Pictures of both converters' dialogs and of an about box, taken under Xvfb:
# build/screenshots/skedwise.png, towerwise.png, skedwise-about.png,
# towerwise-about.png, and skedwise-download-failed.png (the dialog after OK
# when the list cannot be fetched). Needs the Windows build (bash scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build/windows/bin"
out="$root/build/screenshots"

if [ -z "${ZW_SCREENSHOTS_IN_XVFB:-}" ]; then
  export ZW_SCREENSHOTS_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

# A prefix of its own whose programs all run in one Wine desktop window: Wine
# then draws the window frames and captions itself (Xvfb has no window
# manager). The desktop is chosen before the server starts, so that every
# program of the session lands on it; Marlett draws the caption buttons.
export WINEPREFIX="$root/build/wineprefix-screenshots"
source "$root/scripts/wine-env.sh"
mkdir -p "$out"
install="$(mktemp -d)"
mkdir -p "$install/Data/Skedwise/InputList"
wine_start
"$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null 2>&1
"$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 800x600 /f \
  >/dev/null 2>&1
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp -f /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
wine_stop
wine_start
trap 'wine_stop; rm -rf "$install"' EXIT

# One window, frame and caption included: the rectangle dialog_poke printed
# (desktop pixels), moved by where the Wine desktop lies on the X screen.
shoot() {
  local shot="$out/$1.png" rect="$2" origin
  [[ "$rect" =~ ^([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)$ ]] || {
    echo "screenshots: no window rectangle for $1 ('$rect')" >&2
    return 1
  }
  origin="$(xwininfo -name 'Default - Wine desktop' | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x "+" y }')"
  local w="${BASH_REMATCH[1]}" h="${BASH_REMATCH[2]}"
  local x=$((BASH_REMATCH[3] + ${origin%+*})) y=$((BASH_REMATCH[4] + ${origin#*+}))
  sleep 1
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
  echo "screenshots: $shot (${w}x${h})"
}

# Every converter of the registry.
programs="$(sed -n 's/^ZW_CONVERTER(\([a-z0-9_]*\),.*/\1/p' "$root/src/registry/converters.def")"
for program in $programs; do
  # No registry value: the working directory is the installation directory.
  (cd "$install" && "$WINE" "$bin/$program.exe" \
    </dev/null >/dev/null 2>&1) &
  converter=$!
  rect="$("$WINE" "$bin/dialog_poke.exe" wait </dev/null | tr -d '\r')"
  shoot "$program" "$rect"
  rect="$("$WINE" "$bin/dialog_poke.exe" about </dev/null | tr -d '\r')"
  shoot "$program-about" "$rect"
  "$WINE" "$bin/dialog_poke.exe" close </dev/null
  wait "$converter" || true
done

# A failed download: the list address names a port where nothing listens;
# after OK the dialog stays open with the failure.
failed="$install/failed"
mkdir -p "$failed/Data/Skedwise/InputList"
printf '[URL]\r\nYSKElist=http://127.0.0.1:9/ndxc/is/bib12.txt\r\n' >"$failed/Skedwise.ini"
(cd "$failed" && "$WINE" "$bin/skedwise.exe" </dev/null >/dev/null 2>&1) &
converter=$!
"$WINE" "$bin/dialog_poke.exe" wait </dev/null >/dev/null
rect="$("$WINE" "$bin/dialog_poke.exe" ok </dev/null | tr -d '\r')"
shoot skedwise-download-failed "$rect"
"$WINE" "$bin/dialog_poke.exe" close </dev/null
wait "$converter" || true
