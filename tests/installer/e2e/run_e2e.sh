#!/usr/bin/env bash
# The install path end to end: the game's App Paths entry in the private prefix, the
# folder box after start-up, and OK into an existing folder, a missing one and none.
#   run_e2e.sh DRIVER INSTALLER MENU_ZIP WINE_ENV_SCRIPT
set -uo pipefail
driver=$1 installer=$2 menu_zip=$3
# shellcheck source=/dev/null
source "$4"
if [[ -z ${TARVO_XVFB_PID:-} ]]; then
  wine_up "$(cd "$(dirname "$installer")/.." && pwd)"
fi

key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\nhl2009.exe'
failures=0
drive_c=$WINEPREFIX/drive_c

check() {  # check WHAT EXPECTED ACTUAL
  if [[ $2 == "$3" ]]; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    echo "     expected: $2"
    echo "     actual:   $3"
    failures=$((failures + 1))
  fi
}

entry() {  # entry none | entry TYPE DATA
  "$WINE" reg delete "$key" /f >/dev/null 2>&1
  [[ $1 == none ]] && return
  "$WINE" reg add "$key" /ve /t "$1" /d "$2" /f >/dev/null 2>&1
}

run() { "$WINE" "$driver" "$@" "$installer" 2>/dev/null | tr -d '\r'; }
run_install() { "$WINE" "$driver" install "$installer" "$1" 2>/dev/null | tr -d '\r'; }

# The folder box after start-up for each state of the entry.
entry none
check "no entry" 'folder: H:\Origin\NHL 09' "$(run folder)"
entry REG_SZ ''
check "empty default value" 'folder: ' "$(run folder)"
entry REG_SZ 'C:\Games\NHL 09\nhl2009.exe'
check "executable path" 'folder: C:\Games\NHL 09' "$(run folder)"
entry REG_SZ 'C:\Games\NHL 09\NHL2009.EXE'
check "executable in capitals" 'folder: C:\Games\NHL 09\NHL2009.EXE' "$(run folder)"
entry REG_SZ '"C:\Games\NHL 09\nhl2009.exe"'
check "quoted" 'folder: "C:\Games\NHL 09"' "$(run folder)"
entry REG_EXPAND_SZ '%ProgramFiles%\NHL 09\nhl2009.exe'
check "expandable, not expanded" 'folder: %ProgramFiles%\NHL 09' "$(run folder)"
entry REG_SZ 'C:\Hry é\nhl2009.exe'
check "accented folder" 'folder: C:\Hry é' "$(run folder)"
entry REG_DWORD 1
out=$(run folder)
check "number: error shown" 'dialog: tarvo_menu_e2e | Invalid registry data type: "".' \
  "$(grep -m1 '^dialog:' <<<"$out" | sed 's| / .*||; s|\(\.\)\s*Press OK.*|\1|')"
check "number: box keeps the default" 'folder: H:\Origin\NHL 09' "$(grep '^folder:' <<<"$out")"
entry none

# OK into an existing folder.
rm -rf "$drive_c/e2e_game" && mkdir -p "$drive_c/e2e_game"
out=$(run_install 'C:\e2e_game\')
check "install: thank-you dialog" 'dialog: Thank you | Thanks for Addons install - Tarvo Addons' \
  "$(grep '^dialog:' <<<"$out")"
check "install: entry extracted" 'menu files' "$(tr -d '\r' <"$drive_c/e2e_game/data/readme.txt" 2>/dev/null)"
staged=$(find "$drive_c/users" -maxdepth 6 -name menu.zip 2>/dev/null | head -n1)
check "install: staged archive equals the resource" same \
  "$(cmp -s "$staged" "$menu_zip" && echo same || echo "differs ($staged)")"
for _ in $(seq 50); do [[ -s $drive_c/e2e_game/script_ran.txt ]] && break; sleep 0.2; done
check "install: script ran in the game folder" 'C:\e2e_game' \
  "$(tr -d '\r' <"$drive_c/e2e_game/script_ran.txt" 2>/dev/null)"

# OK over what an earlier install left: its script (closed before its end, so never
# deleted; a dot-file, which Wine reports as hidden) and its read-me. Both are replaced.
rm -rf "$drive_c/e2e_game" && mkdir -p "$drive_c/e2e_game"
printf '@echo off\r\necho stale script > stale_ran.txt\r\n' >"$drive_c/e2e_game/.Install_Menu.bat"
printf 'old read me\r\n' >"$drive_c/e2e_game/!READ ME!.txt"
out=$(run_install 'C:\e2e_game')
check "leftovers: thank-you dialog" 'dialog: Thank you | Thanks for Addons install - Tarvo Addons' \
  "$(grep '^dialog:' <<<"$out")"
check "leftovers: read-me replaced" 'read me' "$(tr -d '\r' <"$drive_c/e2e_game/!READ ME!.txt" 2>/dev/null)"
for _ in $(seq 50); do [[ -s $drive_c/e2e_game/script_ran.txt ]] && break; sleep 0.2; done
check "leftovers: the new script ran" 'C:\e2e_game' \
  "$(tr -d '\r' <"$drive_c/e2e_game/script_ran.txt" 2>/dev/null)"
check "leftovers: the stale script did not" 'absent' \
  "$([[ -e $drive_c/e2e_game/stale_ran.txt ]] && echo present || echo absent)"

# A payload file that this user may not write: refused in the exception display, the
# file kept, the extraction stopped there and no script started.
rm -rf "$drive_c/e2e_game" && mkdir -p "$drive_c/e2e_game"
printf 'kept read me\r\n' >"$drive_c/e2e_game/!READ ME!.txt"
chmod a-w "$drive_c/e2e_game/!READ ME!.txt"
[[ $(id -u) -eq 0 ]] && echo "note: run as root, Wine writes over read-only files; run as an ordinary user"
out=$(run_install 'C:\e2e_game')
check "read-only: refused in the exception display" \
  'dialog: tarvo_menu_e2e | Unable to create file "C:\e2e_game\!READ ME!.txt".' \
  "$(grep -m1 '^dialog:' <<<"$out" | sed 's| / .*||; s|\(\.\)\s*Press OK.*|\1|')"
check "read-only: file kept" 'kept read me' "$(tr -d '\r' <"$drive_c/e2e_game/!READ ME!.txt" 2>/dev/null)"
check "read-only: extraction stopped there" 'absent' \
  "$([[ -e $drive_c/e2e_game/data/readme.txt ]] && echo present || echo absent)"
check "read-only: no script started" '' "$(grep '^script:' <<<"$out")"
chmod u+w "$drive_c/e2e_game/!READ ME!.txt"

# OK into a missing folder, and with nothing in the box.
check "missing folder" 'dialog: Warging | Directory C:\no_such_game not exist!' \
  "$(run_install 'C:\no_such_game' | grep '^dialog:')"
check "empty folder text" 'dialog: Warging | Directory  not exist!' \
  "$(run_install '' | grep '^dialog:')"

rm -rf "$drive_c/e2e_game"
echo "$failures failure(s)"
[[ $failures -eq 0 ]]
