#!/usr/bin/env bash
# Builds the Windows executable and starts it under Wine in a virtual desktop: on
# $DISPLAY when there is one, else on a private virtual display, where it takes a
# screenshot, says where it put it and stops the program again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows
exe=$root/build/windows/bin/TarvoMenu.exe

if [[ -n ${DISPLAY:-} ]]; then
  export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wineprefix}
  export WINEDEBUG=${WINEDEBUG:--all} WINEARCH=win64
  WINE=${WINE:-/usr/lib/wine/wine64}
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "run: creating the Wine prefix $WINEPREFIX" >&2
    "$WINE" wineboot -i >/dev/null 2>&1 || true
  fi
  exec "$WINE" explorer /desktop=TarvoMenu,1280x1024 "$exe"
fi

# shellcheck source=wine-env.sh
source scripts/wine-env.sh
wine_up "$root/build/windows"
"$WINE" explorer /desktop=TarvoMenu,1280x1024 "$exe" &
pid=$!
sleep 5
shot=$root/build/windows/run-screenshot.png
import -display "$DISPLAY" -window root "$shot"
echo "run: no display; TarvoMenu ran on a private virtual display. Screenshot: $shot"
"$WINESERVER" -k >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true
