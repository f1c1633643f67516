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

# shellcheck source=wine-env.sh
source scripts/wine-env.sh
if [[ -n ${DISPLAY:-} ]]; then
  wine_prefix "$root/build/windows"
  exec "$WINE" explorer /desktop=TarvoMenu,1280x1024 "$exe"
fi

wine_up "$root/build/windows"
"$WINE" explorer /desktop=TarvoMenu,1280x1024 "$exe" &
pid=$!
# Wait for the window: the screen stops being one flat colour once it is drawn.
shot=$root/build/windows/run-screenshot.png
for _ in $(seq 60); do
  sleep 1
  import -display "$DISPLAY" -window root "$shot"
  spread=$(convert "$shot" -format '%[fx:standard_deviation]' info: 2>/dev/null || echo 0)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' && break
done
sleep 2  # let it finish drawing
import -display "$DISPLAY" -window root "$shot"
echo "run: no display; TarvoMenu ran on a private virtual display. Screenshot: $shot"
"$WINESERVER" -k >/dev/null 2>&1 || true
wait "$pid" 2>/dev/null || true
