# Sourced by the scripts that run Windows programs: a Wine prefix of the
# build's own, a persistent server, and a warmed-up prefix.
export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

wine_start() {
  mkdir -p "$WINEPREFIX"
  # Wine's background services inherit the caller's pipes: redirect them all.
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  "$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_stop() {
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
}
