# Sourced by scripts that run Windows programs: a private virtual display and a private
# Wine prefix inside the build folder, torn down again by wine_down (also on exit).
#   wine_prefix BUILD_DIR  exports WINEPREFIX, WINE and friends; creates the prefix once
#   wine_up BUILD_DIR      the same, on a private virtual display (DISPLAY)
#   wine_down              stops the prefix's wineserver and the display

WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver64}
[[ -x $WINESERVER ]] || WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

wine_prefix() {
  local build_dir=$1
  export WINE WINESERVER
  export WINEPREFIX=${WINEPREFIX:-$build_dir/wineprefix}
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  export WINEARCH=win64
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    echo "wine: creating the prefix $WINEPREFIX" >&2
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINESERVER" -w
  fi
}

wine_up() {
  local build_dir=$1
  if [[ -z ${TARVO_XVFB_PID:-} ]]; then
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$fdfile" 2>/dev/null &
    TARVO_XVFB_PID=$!
    local i
    for i in $(seq 100); do [[ -s $fdfile ]] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    export TARVO_XVFB_PID
  fi
  wine_prefix "$build_dir"
  trap wine_down EXIT
}

wine_down() {
  if [[ -n ${WINEPREFIX:-} ]]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
  fi
  if [[ -n ${TARVO_XVFB_PID:-} ]]; then
    kill "$TARVO_XVFB_PID" >/dev/null 2>&1 || true
    wait "$TARVO_XVFB_PID" 2>/dev/null || true
    unset TARVO_XVFB_PID
  fi
}
