#!/usr/bin/env bash
# Runs one Windows program under Wine. Inside a test run (wine_up done by the caller)
# it reuses that display and prefix; alone, it brings up its own and tears them down.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=wine-env.sh
source "$here/wine-env.sh"

if [[ -n ${TARVO_XVFB_PID:-} && -n ${WINEPREFIX:-} ]]; then
  exec "$WINE" "$@"
fi
wine_up "${TARVO_WINE_BUILD_DIR:-$here/../build/windows}"
"$WINE" "$@"  # its status is the script's: the EXIT trap that tears down keeps it
