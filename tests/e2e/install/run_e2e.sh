#!/usr/bin/env bash
# The install path end to end: the game's App Paths entry in the private prefix, the
# folder box after start-up, and OK into an existing folder, a missing one and none; into
# a folder on a write-protected medium (a read-only mount, when one can be had); a second
# start; and a long extraction during which the window must keep answering without
# taking input or letting the session end.
# The wait for the post-install script: the box comes once it has ended, and a script
# stopped at its pause gets the stopped-script box instead of the thanks.
#   run_e2e.sh DRIVER INSTALLER MENU_ZIP WINE_ENV_SCRIPT SLOW_INSTALLER SCREENS_DIR PAUSE_INSTALLER PAUSE_ZIP
set -uo pipefail
driver=$1 installer=$2 menu_zip=$3 slow_installer=$5 screens=$6 pause_installer=$7 pause_zip=$8
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=$(cd "$(dirname "$installer")/.." && pwd)
# shellcheck source=/dev/null
source "$4"
# shellcheck source=/dev/null
source "$here/../../support/wine_script.sh"
wine_session "$build_dir"

key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\nhl2009.exe'
drive_c=$WINEPREFIX/drive_c

out=''  # the last driver run's output, shown with a failed check that reads it
check_context() {
  if [[ -n $out ]]; then sed 's/^/     last driver run: /' <<<"$out"; fi
}

entry() {  # entry none | entry TYPE DATA
  # Under load Wine now and then fails to start a process: reg's own failure is said as
  # such, not left to look like an installer that ignored the entry (or, for a removal
  # that did not happen, like an installer that kept reading an old one).
  local attempt
  for attempt in 1 2 3; do
    "$WINE" reg delete "$key" /f >/dev/null 2>&1
    "$WINE" reg query "$key" >/dev/null 2>&1 || break
    echo "note: reg delete failed (attempt $attempt)"
  done
  [[ $1 == none ]] && return
  for attempt in 1 2 3; do
    "$WINE" reg add "$key" /ve /t "$1" /d "$2" /f >/dev/null 2>&1 && return
    echo "note: reg add failed (attempt $attempt)"
  done
  fail "setting the entry $1 $2"
}

# The driver prints a line as soon as it runs, so a run with no output at all never ran:
# under load Wine now and then ends a process it starts before its first line (an
# explorer desktop gone at once). Such a run started nothing of the installer's: it is
# said, as Wine's, and run once more; a run that printed anything is never repeated.
driver_out() {  # driver_out WHAT COMMAND...
  local what=$1 out attempt
  shift
  for attempt in 1 2; do
    out=$("$@" 2>/dev/null | tr -d '\r')
    [[ -n $out ]] && break
    echo "note: Wine started nothing for $what (attempt $attempt)" >&2
  done
  printf '%s\n' "$out"
}
run() { driver_out "$1" "$WINE" "$driver" "$@" "$installer"; }
# The driver on a desktop of its own.
on_desktop() {  # on_desktop NAME DRIVER_ARGS...
  local name=$1
  shift
  driver_out "the desktop $name" "$WINE" explorer /desktop="$name",1024x768 "$driver" "$@"
}
# An empty game folder but for the game itself, which the installer looks for.
game_folder() { rm -rf "$1" && mkdir -p "$1" && printf 'the game' >"$1/nhl2009.exe"; }
run_install() { driver_out "an install into $1" "$WINE" "$driver" install "$installer" "$1"; }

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

# OK into an existing folder. After the thank-you box the maker's page opens. Wine reports
# every process as elevated, so here the installer takes the way an instance started
# again as administrator takes: through the desktop's shell, which has no fallback. The
# prefix's handler of web addresses notes what it is given instead of starting a browser.
web_key='HKLM\Software\Classes\https\shell\open\command'
web_saved=$("$WINE" reg query "$web_key" /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *(Default) *REG_SZ *//p')
web_opened=$drive_c/e2e_web_opened.txt
rm -f "$web_opened"
"$WINE" reg add "$web_key" /ve /t REG_SZ /d 'C:\windows\system32\cmd.exe /c echo %1>>C:\e2e_web_opened.txt' /f >/dev/null 2>&1
game_folder "$drive_c/e2e_game"
out=$(run_install 'C:\e2e_game\')
for _ in $(seq 50); do [[ -s $web_opened ]] && break; sleep 0.2; done
sleep 1  # a second opening would come right after the first
check "install: the maker's page opened once" 'https://example.org/tarvo-addons' \
  "$(tr -d '\r' <"$web_opened" 2>/dev/null)"
[[ -n $web_saved ]] && "$WINE" reg add "$web_key" /ve /t REG_SZ /d "$web_saved" /f >/dev/null 2>&1
rm -f "$web_opened"
check "install: thank-you dialog" 'dialog: Thank you | Thanks for Addons install - Tarvo Addons' \
  "$(grep '^dialog:' <<<"$out")"
# An installer still there holds its instance lock: the next start would end at once.
check "install: the installer ends when its window is closed" '' "$(grep '^installer did not end' <<<"$out")"
check "install: entry extracted" 'menu files' "$(tr -d '\r' <"$drive_c/e2e_game/data/readme.txt" 2>/dev/null)"
staged=$(find "$drive_c/users" -maxdepth 6 -name menu.zip 2>/dev/null | head -n1)
check "install: staged archive equals the resource" same \
  "$(cmp -s "$staged" "$menu_zip" && echo same || echo "differs ($staged)")"
for _ in $(seq 50); do [[ -s $drive_c/e2e_game/script_ran.txt ]] && break; sleep 0.2; done
check "install: script ran in the game folder" 'ran in the game folder' \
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
check "leftovers: the new script ran" 'ran in the game folder' \
  "$(tr -d '\r' <"$drive_c/e2e_game/script_ran.txt" 2>/dev/null)"
check "leftovers: the stale script did not" 'absent' \
  "$([[ -e $drive_c/e2e_game/stale_ran.txt ]] && echo present || echo absent)"
check "leftovers: no temporary file left" '' "$(ls -A "$drive_c/e2e_game" | grep -E '^~tv')"

# A payload file that this user may not write: the installer finds it when it keeps the
# game files the unpack replaces, before anything is unpacked, and says so; the file
# kept, nothing unpacked and no script started.
game_folder "$drive_c/e2e_game"
printf 'kept read me\r\n' >"$drive_c/e2e_game/!READ ME!.txt"
chmod a-w "$drive_c/e2e_game/!READ ME!.txt"
[[ $(id -u) -eq 0 ]] && echo "note: run as root, Wine writes over read-only files; run as an ordinary user"
out=$(run_install 'C:\e2e_game')
# The driver reports the box's first paragraph.
check "read-only: refused before the unpack" \
  "dialog: Game files not kept | Before the add-ons are unpacked and their script changes the game's own files, the installer keeps a copy of each of them in" \
  "$(grep -m1 '^dialog:' <<<"$out")"
check "read-only: file kept" 'kept read me' "$(tr -d '\r' <"$drive_c/e2e_game/!READ ME!.txt" 2>/dev/null)"
check "read-only: nothing unpacked" 'absent' \
  "$([[ -e $drive_c/e2e_game/data/readme.txt ]] && echo present || echo absent)"
check "read-only: no script started" '' "$(grep '^script:' <<<"$out")"
check "read-only: no temporary file left" '' "$(ls -A "$drive_c/e2e_game" | grep -E '^~tv')"
chmod u+w "$drive_c/e2e_game/!READ ME!.txt"

# A damaged download: one byte of the payload inside a copy of the installer flipped. The
# player is told, and the game folder stays as it was.
rm -rf "$drive_c/e2e_game" && mkdir -p "$drive_c/e2e_game"
printf 'kept read me\r\n' >"$drive_c/e2e_game/!READ ME!.txt"
damaged=$(dirname "$installer")/tarvo_menu_e2e_damaged.exe
python3 - "$installer" "$menu_zip" "$damaged" <<'PY'
import sys
exe = bytearray(open(sys.argv[1], 'rb').read())
menu = open(sys.argv[2], 'rb').read()
at = exe.find(menu)
assert at > 0 and exe.find(menu, at + 1) < 0, 'the payload is not in the installer once'
exe[at + len(menu) // 2] ^= 0x01
open(sys.argv[3], 'wb').write(exe)
PY
out=$(on_desktop e2e_damaged install "$damaged" 'C:\e2e_game' \
        "Z:${screens//\//\\}\\damaged_installer.bmp")
check "damaged installer: told so" 'dialog: Damaged installer | This installer is damaged: the add-on files inside it (menu.zip) are not the ones its maker packed. The download was probably cut short or changed on the way.' \
  "$(grep '^dialog:' <<<"$out")"
check "damaged installer: what to do" 'Nothing was installed and the game folder was not changed. Download the installer again and start the new copy.' \
  "$(grep '^Nothing was installed' <<<"$out")"
check "damaged installer: the game folder unchanged" '!READ ME!.txt' "$(ls -A "$drive_c/e2e_game")"
check "damaged installer: the read-me kept" 'kept read me' "$(tr -d '\r' <"$drive_c/e2e_game/!READ ME!.txt")"
check "damaged installer: no script started" '' "$(grep '^script:' <<<"$out")"
convert "$screens/damaged_installer.bmp" "$screens/damaged_installer.png" 2>/dev/null && rm -f "$screens/damaged_installer.bmp"
rm -f "$damaged"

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
out=$(on_desktop e2e_question question "$installer" 'C:\e2e_no_game' enter \
        "Z:${screens//\//\\}\\not_game_folder.bmp")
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
  # A write-protected medium: restarting as administrator cannot help, so no offer, only
  # the plain message. Wine reports the read-only mount as "access denied" on a volume it
  # does not call read-only, to a process it calls elevated: the message for a folder
  # refused even to an administrator, which offers nothing either.
  cannot="dialog: Game folder cannot be written | The installer cannot create files in the game folder:\n\n$ro_win\n\n"
  protected="The disk or medium it is on is write-protected, so nothing can be written there, not even by an administrator. Nothing was installed."
  refused="The installer runs as administrator already, and the system refuses it all the same: the folder's permissions or a security program forbid changes there. Nothing was installed."
  out=$(on_desktop e2e_admin admin "$installer" "$ro_win" no \
          "Z:${screens//\//\\}\\write_protected.bmp")
  shown=$(grep -m1 '^dialog:' <<<"$out")
  case $shown in
    "$cannot$protected" | "$cannot$refused") shown="the plain message" ;;
  esac
  check "read-only folder: the plain message names the folder and why" "the plain message" "$shown"
  check "read-only folder: one message, no offer" "dialogs: 1" "$(grep '^dialogs:' <<<"$out")"
  check "read-only folder: the installer stays" "installer: open" "$(grep '^installer:' <<<"$out")"
  check "read-only folder: no other instance" "restarted: no" "$(grep '^restarted:' <<<"$out")"
  check "read-only folder: nothing staged" "" "$(staged_menu)"
  check "read-only folder: nothing written" "" "$(ls -A "$ro_game")"
  convert "$screens/write_protected.bmp" "$screens/write_protected.png" 2>/dev/null && rm -f "$screens/write_protected.bmp"
  # The instance the offer starts (given --folder) never offers again: even where Wine
  # calls the volume writable, it says that the restarted installer may not write there.
  restarted="The installer was started again as administrator, and even so the system refuses it: the folder's permissions or a security program forbid changes there. Nothing was installed.\n\nTo install, allow changes to the folder (its Properties, Security tab) or in the security program, then start the installer again, or choose another game folder."
  out=$(on_desktop e2e_restarted restarted "$installer" "$ro_win" \
          "Z:${screens//\//\\}\\restarted_refused.bmp")
  check "restarted instance, read-only folder: proposes the folder handed on" "folder: $ro_win" \
    "$(grep -m1 '^folder:' <<<"$out")"
  shown=$(grep -m1 '^dialog:' <<<"$out")
  case $shown in
    "$cannot$protected" | "$cannot$restarted") shown="the plain message" ;;
  esac
  check "restarted instance, read-only folder: the plain message" "the plain message" "$shown"
  check "restarted instance, read-only folder: one message, no offer" "dialogs: 1" "$(grep '^dialogs:' <<<"$out")"
  check "restarted instance, read-only folder: no other instance" "restarted: no" "$(grep '^restarted:' <<<"$out")"
  check "restarted instance, read-only folder: nothing written" "" "$(ls -A "$ro_game")"
  convert "$screens/restarted_refused.bmp" "$screens/restarted_refused.png" 2>/dev/null &&
    rm -f "$screens/restarted_refused.bmp"
  [[ $premounted == yes ]] || bash "$here/read_only_folder.sh" unmount "$ro_game"
else
  echo "skip read-only folder: no read-only mount could be had (mounting needs root;"
  echo "     run read_only_folder.sh mount $ro_game as root before the test)"
fi

# While the install runs no control of the main window acts: a click on Browse or About,
# a key into the folder box, OK again and Enter, all waiting for the message pass after
# staging, start nothing and change nothing.
rest_game=$drive_c/e2e_rest
game_folder "$rest_game"
out=$(on_desktop e2e_rest resting "$installer" 'C:\e2e_rest')
check "install running: only the thank-you box opens" "window: #32770 | Thank you" "$(grep '^window:' <<<"$out")"
check "install running: one install" "installs: 1" "$(grep '^installs:' <<<"$out")"
check "install running: the folder box unchanged" "folder box after the install: unchanged" \
  "$(grep '^folder box after' <<<"$out")"
check "install running: installed" 'menu files' "$(tr -d '\r' <"$rest_game/data/readme.txt" 2>/dev/null)"
rm -rf "$rest_game"

# One installer at a time: a second start brings the running one forward and ends.
out=$(on_desktop e2e_second second "$installer")
check "second start: ends at once" "second: exit 0" "$(grep '^second: exit' <<<"$out")"
check "second start: shows nothing" "second: windows 0" "$(grep '^second: windows' <<<"$out")"
check "second start: the minimized first one is restored" "first: restored yes" "$(grep '^first: restored' <<<"$out")"
check "second start: the first one comes to the front" "first: in front yes" "$(grep '^first: in front' <<<"$out")"
# The instance started again as administrator waits until the one that started it ends.
out=$(on_desktop e2e_handed handed "$installer" 'C:\Handed Game')
check "restarted instance: waits while the first runs" "handed: waits yes" "$(grep '^handed: waits' <<<"$out")"
check "restarted instance: then proposes the folder handed on" 'handed folder: C:\Handed Game' \
  "$(grep '^handed folder:' <<<"$out")"

# The script waits for a key, and the installer for the script: meanwhile the window
# answers the system's hang test, a shutdown is refused and keys and clicks reach
# nothing. Answered, the script finishes before the thank-you box and the maker's page;
# its console closed, or the interpreter ended by another program, it gets the box that
# says it was stopped, and neither the thanks nor the page.
"$WINE" reg add "$web_key" /ve /t REG_SZ /d 'C:\windows\system32\cmd.exe /c echo %1>>C:\e2e_web_opened.txt' /f >/dev/null 2>&1
pause_game=$drive_c/e2e_pause
stopped='dialog: Add-ons not fully installed | The add-ons'"'"' script was stopped before its end: its window was closed, or it was ended by Ctrl+C or by another program. The game'"'"'s files may be half-changed, and the game may not start or may show the add-ons only in part.'
for how in answer close kill; do
  game_folder "$pause_game"
  mkdir -p "$pause_game/gamedata" && printf 'players' >"$pause_game/gamedata/players.viv"
  cp "$(dirname "$driver")/game_tools/genbhnhl.exe" "$pause_game/"
  rm -f "$web_opened"
  out=$(on_desktop e2e_wait_$how waiting "$pause_installer" 'C:\e2e_pause' \
          'C:\e2e_pause\script_waits.txt' $how "Z:${screens//\//\\}\\script_$how.bmp")
  check "script $how: never reported hung while it waited" "hung: 0" "$(grep '^hung:' <<<"$out")"
  check "script $how: every message answered within 2 s" "unanswered: 0" "$(grep '^unanswered:' <<<"$out")"
  check "script $how: no box while it waited" "dialog while the script waited: no" \
    "$(grep '^dialog while' <<<"$out")"
  check "script $how: a shutdown meanwhile is refused" "end of session during the script: refused" \
    "$(grep '^end of session during' <<<"$out")"
  check "script $how: the box only after its end" "script ended before the box: yes" \
    "$(grep '^script ended before' <<<"$out")"
  check "script $how: the key posted meanwhile is dropped" "folder box after the dialogs: unchanged" \
    "$(grep '^folder box after' <<<"$out")"
  check "script $how: the session may end after it" "end of session after: allowed" \
    "$(grep '^end of session after' <<<"$out")"
  sleep 1  # a page opened would come right after the box
  if [[ $how == answer ]]; then
    check "script answered: Enter and Space typed meanwhile leave the box open" "result box after typed keys: open" \
      "$(grep '^result box after' <<<"$out")"
    check "script answered: thanked once" "dialog: Thank you | Thanks for Addons install - Tarvo Addons" \
      "$(grep '^dialog:' <<<"$out")"
    check "script answered: the posted click ran no second install" "installs: 1" "$(grep '^installs:' <<<"$out")"
    check "script answered: it finished and deleted itself" "finished absent" \
      "$(tr -d '\r' <"$pause_game/script_done.txt" 2>/dev/null) $([[ -e $pause_game/.Install_Menu.bat ]] && echo present || echo absent)"
    # Wine reports every process as elevated: the script's search path is the game
    # folder and System32 only, none of the player's folders.
    check "script answered: its search path" 'C:\e2e_pause;C:\windows\system32' \
      "$(tr -d '\r' <"$pause_game/tool_path.txt" 2>/dev/null)"
    for _ in $(seq 50); do [[ -s $web_opened ]] && break; sleep 0.2; done
    check "script answered: the maker's page opened" 'https://example.org/tarvo-addons' \
      "$(tr -d '\r' <"$web_opened" 2>/dev/null)"
  else
    check "script $how: the stopped-script box" "$stopped" "$(grep '^dialog:' <<<"$out")"
    check "script $how: how to go back" "No game file needed a copy before the script. Press OK again to run the install again, and let the script run to its end." \
      "$(grep '^No game file' <<<"$out")"
    check "script $how: no thanks" "installs: 0" "$(grep '^installs:' <<<"$out")"
    check "script $how: stopped at its pause" "absent present" \
      "$([[ -e $pause_game/script_done.txt ]] && echo present || echo absent) $([[ -e $pause_game/.Install_Menu.bat ]] && echo present || echo absent)"
    check "script $how: no web page" "" "$(tr -d '\r' <"$web_opened" 2>/dev/null)"
  fi
  convert "$screens/script_$how.bmp" "$screens/script_$how.png" 2>/dev/null && rm -f "$screens/script_$how.bmp"
done
[[ -n $web_saved ]] && "$WINE" reg add "$web_key" /ve /t REG_SZ /d "$web_saved" /f >/dev/null 2>&1
rm -rf "$pause_game" "$web_opened"

# A script the command interpreter cannot read (saved as UTF-16, or with a UTF-8 mark),
# in a copy of the installer whose payload is swapped for one of the same size: refused
# before anything is written.
for form in utf16 bom; do
  odd=$(dirname "$pause_installer")/tarvo_menu_e2e_$form.exe
  python3 - "$pause_installer" "$pause_zip" "$odd" "$form" <<'PY'
import io, sys, zipfile
exe = bytearray(open(sys.argv[1], 'rb').read())
menu = open(sys.argv[2], 'rb').read()
at = exe.find(menu)
assert at > 0 and exe.find(menu, at + 1) < 0, 'the payload is not in the installer once'
script = b'@echo off\r\necho ran> script_ran.txt\r\n'
script = b'\xff\xfe' + script.decode().encode('utf-16-le') if sys.argv[4] == 'utf16' else b'\xef\xbb\xbf' + script
out = io.BytesIO()
with zipfile.ZipFile(out, 'w') as archive:
    archive.writestr('.Install_Menu.bat', script)
    archive.writestr('data.txt', b'menu files\r\n')
    archive.comment = b''
size = len(out.getvalue())
assert size <= len(menu), 'the new payload is larger'
# The archive comment pads it to the size of the one it replaces.
out = io.BytesIO()
with zipfile.ZipFile(out, 'w') as archive:
    archive.writestr('.Install_Menu.bat', script)
    archive.writestr('data.txt', b'menu files\r\n')
    archive.comment = b' ' * (len(menu) - size)
exe[at:at + len(menu)] = out.getvalue()
open(sys.argv[3], 'wb').write(exe)
PY
  game_folder "$pause_game"
  out=$(on_desktop e2e_$form install "$odd" 'C:\e2e_pause' \
          "Z:${screens//\//\\}\\script_$form.bmp")
  [[ $form == utf16 ]] && says='is saved as UTF-16 ("Unicode"), which the Windows command interpreter cannot read: none of its commands would run.' ||
    says='begins with a UTF-8 byte-order mark, which the Windows command interpreter takes as part of its first command, so that command would fail.'
  check "$form script: refused at install time" "dialog: Add-ons' script cannot run | The add-ons' script \".Install_Menu.bat\" inside this installer $says" \
    "$(grep '^dialog:' <<<"$out")"
  check "$form script: nothing written" "nhl2009.exe" "$(ls -A "$pause_game")"
  check "$form script: no script started" "" "$(grep '^script:' <<<"$out")"
  convert "$screens/script_$form.bmp" "$screens/script_$form.png" 2>/dev/null && rm -f "$screens/script_$form.bmp"
  rm -f "$odd"
done
rm -rf "$pause_game"

# A long extraction: the window answers the system's hang test all through it, and a key
# and a click posted meanwhile wait until it is done; keys typed meanwhile reach neither
# the window nor the box after it; a shutdown meanwhile is refused; a second start ends.
slow_game=$drive_c/e2e_slow
game_folder "$slow_game"
started=$SECONDS
out=$(on_desktop e2e_answering answering "$slow_installer" 'C:\e2e_slow' \
        'C:\e2e_slow\t00000.txt' 'C:\e2e_slow\.Install_Menu.bat')
took=$((SECONDS - started))
check "long extraction: never reported hung" "hung: 0" "$(grep '^hung:' <<<"$out")"
check "long extraction: every message answered within 2 s" "unanswered: 0" "$(grep '^unanswered:' <<<"$out")"
check "long extraction: input posted while it ran" "input posted during extraction: yes" \
  "$(grep '^input posted' <<<"$out")"
check "long extraction: the posted key waited" "box during extraction: unchanged" \
  "$(grep '^box during' <<<"$out")"
check "long extraction: the posted click ran no second install" "installs: 1" "$(grep '^installs:' <<<"$out")"
check "long extraction: the key posted meanwhile is dropped before the box" "folder box after the dialogs: unchanged" \
  "$(grep '^folder box after' <<<"$out")"
check "long extraction: Enter and Space typed while it ran" "keys typed during extraction: yes" \
  "$(grep '^keys typed during' <<<"$out")"
check "long extraction: Enter and Space typed meanwhile leave the box open" "result box after typed keys: open" \
  "$(grep '^result box after' <<<"$out")"
check "long extraction: the session may end before it" "end of session before: allowed" \
  "$(grep '^end of session before' <<<"$out")"
check "long extraction: a shutdown meanwhile is refused" "end of session during extraction: refused" \
  "$(grep '^end of session during' <<<"$out")"
check "long extraction: the session may end after it" "end of session after: allowed" \
  "$(grep '^end of session after' <<<"$out")"
check "long extraction: a second start meanwhile ends" "second instance during extraction: ended" \
  "$(grep '^second instance during' <<<"$out")"
check "long extraction: every entry written" 5001 \
  "$(ls -A "$slow_game" | grep -c -E '^(t[0-9]{5}\.txt|\.Install_Menu\.bat)$')"
echo "note: the long install took ${took} s with $(grep '^probes:' <<<"$out"), $(grep '^session questions' <<<"$out");" \
  "the hang test bites after 5 s"
rm -rf "$slow_game"

verdict
