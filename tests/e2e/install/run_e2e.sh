#!/usr/bin/env bash
# The install path end to end: the game's App Paths entry in the private prefix, the
# folder box after start-up, and OK into an existing folder, a missing one and none; into
# a folder the installer may not write (a read-only mount, when one can be had); and a
# long extraction during which the window must keep answering without taking input.
#   run_e2e.sh DRIVER INSTALLER MENU_ZIP WINE_ENV_SCRIPT SLOW_INSTALLER SCREENS_DIR
set -uo pipefail
driver=$1 installer=$2 menu_zip=$3 slow_installer=$5 screens=$6
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=$(cd "$(dirname "$installer")/.." && pwd)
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
# An empty game folder but for the game itself, which the installer looks for.
game_folder() { rm -rf "$1" && mkdir -p "$1" && printf 'the game' >"$1/nhl2009.exe"; }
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
game_folder "$drive_c/e2e_game"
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
game_folder "$drive_c/e2e_game"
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
game_folder "$drive_c/e2e_game"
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

# A folder without the game: the question comes before anything is written, names the
# folder and has No as its default, so that Enter leaves the folder as it was; Yes
# installs there.
nogame=$drive_c/e2e_no_game
rm -rf "$nogame" && mkdir -p "$nogame"
question="dialog: Not the NHL 09 folder? | There is no nhl2009.exe in this folder:\n\nC:\e2e_no_game\n\nThe add-ons belong in the NHL 09 game folder, the one that holds nhl2009.exe. Anywhere else their files stay unused, and their script stops with errors.\n\nInstall into this folder anyway?"
out=$("$WINE" explorer /desktop=e2e_question,1024x768 "$driver" question "$installer" 'C:\e2e_no_game' enter \
        "Z:${screens//\//\\}\\not_game_folder.bmp" 2>/dev/null | tr -d '\r')
check "no game: the question names the folder" "$question" "$(grep -m1 '^dialog:' <<<"$out")"
check "no game: No is the default button" "default: &No" "$(grep '^default:' <<<"$out")"
check "no game: No has the focus" "focus: &No" "$(grep '^focus:' <<<"$out")"
check "no game, Enter: no other dialog" "1" "$(grep -c '^dialog:' <<<"$out")"
check "no game, Enter: no script" "" "$(grep '^script:' <<<"$out")"
check "no game, Enter: nothing written" "" "$(ls -A "$nogame")"
convert "$screens/not_game_folder.bmp" "$screens/not_game_folder.png" 2>/dev/null && rm -f "$screens/not_game_folder.bmp"
out=$("$WINE" "$driver" question "$installer" 'C:\e2e_no_game' yes 2>/dev/null | tr -d '\r')
check "no game, Yes: installed" 'dialog: Thank you | Thanks for Addons install - Tarvo Addons' \
  "$(grep '^dialog:' <<<"$out" | tail -n1)"
check "no game, Yes: entry extracted" 'menu files' "$(tr -d '\r' <"$nogame/data/readme.txt" 2>/dev/null)"
rm -rf "$nogame"

# A game folder that refuses new files, as Program Files does without administrator
# rights. A read-only file system refuses root too; it needs root to mount, done by
# read_only_folder.sh here or beforehand.
ro_game=$build_dir/e2e-ro-game
ro_win="Z:${ro_game//\//\\}"
staged_menu() { find "$drive_c/users" -maxdepth 6 -name menu.zip 2>/dev/null; }
# Mounted beforehand (by root, for a run as another user): left for root to undo.
premounted=no
mountpoint -q "$ro_game" 2>/dev/null && premounted=yes
if bash "$here/read_only_folder.sh" mount "$ro_game"; then
  staged_menu | xargs -r rm -f
  expected="dialog: Administrator rights needed | The installer is not allowed to create files in the game folder:\n\n$ro_win\n\nFolders under Program Files can be changed only by programs that run as administrator, so the installer must run as administrator to install there.\n\nStart the installer again as administrator?"
  out=$("$WINE" explorer /desktop=e2e_admin,1024x768 "$driver" admin "$installer" "$ro_win" no \
          "Z:${screens//\//\\}\\admin_rights.bmp" 2>/dev/null | tr -d '\r')
  check "read-only folder: the message names the folder and the way out" "$expected" \
    "$(grep '^dialog:' <<<"$out")"
  check "read-only folder, declined: the installer stays" "installer: open" "$(grep '^installer:' <<<"$out")"
  check "read-only folder, declined: no other instance" "restarted: no" "$(grep '^restarted:' <<<"$out")"
  check "read-only folder: nothing staged" "" "$(staged_menu)"
  check "read-only folder: nothing written" "" "$(ls -A "$ro_game")"
  convert "$screens/admin_rights.bmp" "$screens/admin_rights.png" 2>/dev/null && rm -f "$screens/admin_rights.bmp"
  out=$("$WINE" "$driver" admin "$installer" "$ro_win" yes 2>/dev/null | tr -d '\r')
  check "read-only folder, accepted: this run ends" "installer: ended" "$(grep '^installer:' <<<"$out")"
  check "read-only folder, accepted: the installer starts again" "restarted: yes" \
    "$(grep '^restarted:' <<<"$out")"
  check "read-only folder, accepted: the new instance proposes the same folder" "restarted folder: $ro_win" \
    "$(grep '^restarted folder:' <<<"$out")"
  [[ $premounted == yes ]] || bash "$here/read_only_folder.sh" unmount "$ro_game"
else
  echo "skip read-only folder: no read-only mount could be had (mounting needs root;"
  echo "     run read_only_folder.sh mount $ro_game as root before the test)"
fi

# A long extraction: the window answers the system's hang test all through it, and a key
# and a click posted meanwhile wait until it is done.
slow_game=$drive_c/e2e_slow
game_folder "$slow_game"
started=$SECONDS
out=$("$WINE" "$driver" answering "$slow_installer" 'C:\e2e_slow' 'C:\e2e_slow\t00000.txt' \
        'C:\e2e_slow\.Install_Menu.bat' 2>/dev/null | tr -d '\r')
took=$((SECONDS - started))
check "long extraction: never reported hung" "hung: 0" "$(grep '^hung:' <<<"$out")"
check "long extraction: every message answered within 2 s" "unanswered: 0" "$(grep '^unanswered:' <<<"$out")"
check "long extraction: input posted while it ran" "input posted during extraction: yes" \
  "$(grep '^input posted' <<<"$out")"
check "long extraction: the posted key waited" "box during extraction: unchanged" \
  "$(grep '^box during' <<<"$out")"
check "long extraction: the posted click ran no second install" "installs: 1" "$(grep '^installs:' <<<"$out")"
check "long extraction: every entry written" 1501 \
  "$(ls -A "$slow_game" | grep -c -E '^(t[0-9]{5}\.txt|\.Install_Menu\.bat)$')"
echo "note: the long install took ${took} s with $(grep '^probes:' <<<"$out"); the hang test bites after 5 s"
rm -rf "$slow_game"

echo "$failures failure(s)"
[[ $failures -eq 0 ]]
