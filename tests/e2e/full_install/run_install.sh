#!/usr/bin/env bash
# The whole install under Wine: the real installer with the real payload, started with
# the game's App Paths entry pointing into a stand-in game folder, OK pressed through
# its window, and the post-install script left to run in the console the installer opens
# for it, up to its closing pause, which the driver answers while the installer waits;
# the thank-you box comes only after the script's last tool call. With the stand-in
# tools in the game folder, whose inserts change the game's archives: the originals are
# kept before the script runs, kept once over a second install whose console is closed
# mid-way (the stopped-script box, no thanks), and put back by the restore script under
# Wine's command interpreter. And once without the tools: refused before anything is
# written, also with the tools on the search path, which an installer running as
# administrator (as Wine reports every process) does not use.
#   run_install.sh DRIVER INSTALLER ARCHIVE TOOLS_DIR SCRIPT WINE_ENV_SCRIPT SCREENS_DIR
set -uo pipefail
driver=$1 installer=$2 archive=$3 tools_dir=$4 script=$5 screens=$7
# shellcheck source=/dev/null
source "$6"
# shellcheck source=failed_starts.sh
source "$(dirname "${BASH_SOURCE[0]}")/failed_starts.sh"
own_session=0
if [[ -z ${TARVO_XVFB_PID:-} ]]; then
  wine_up "$(cd "$(dirname "$installer")/.." && pwd)"
  own_session=1
fi

key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\nhl2009.exe'
drive_c=$WINEPREFIX/drive_c
failures=0

fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }

# A game folder as the game leaves it: the game, its archive subfolders with a few
# stand-in archives, and the audio files the script expects but the payload does not bring.
make_game() {  # make_game DIR
  rm -rf "$1"
  mkdir -p "$1"/{fe,preload,gamedata,db}
  printf 'the game' >"$1/nhl2009.exe"
  for f in fe/local.viv fe/tlogoapt.viv preload/fboot.viv preload/gaudio.viv \
           gamedata/aidata.viv gamedata/players.viv db/db.viv; do
    printf "game's own %s" "$f" >"$1/$f"
  done
  for f in audpbpe.idx audrinke.idx streams.dat sfx.abk; do printf 'game file' >"$1/$f"; done
}

# Installs into the folder through the App Paths entry and, while the installer waits
# for its script, answers the script's pause (or, with "close AFTER", closes its console
# once the stand-in tools have logged AFTER more calls).
install() {  # install WINDOWS_FOLDER LOG_PREFIX [close AFTER]
  "$WINE" reg add "$key" /ve /t REG_SZ /d "$1\\nhl2009.exe" /f >/dev/null 2>&1
  # Wine's own complaints, from the installer and what it starts, for a failure's report.
  # Straight into a file: a filter in between would hold the script's line back until
  # the driver ends, and the driver waits for the script.
  WINEDEBUG=-all,err+all "$WINE" "$driver" install "$installer" 2>"$2.wine.txt" >"$2.install.raw" &
  local installing=$! script_pid= log calls_before
  log="$drive_c/${1#C:\\}/tool_calls.log"
  log=${log//\\//}
  calls_before=$(cat "$log" 2>/dev/null | wc -l)
  for _ in $(seq 1500); do
    script_pid=$(tr -d '\r' <"$2.install.raw" | sed -n 's/^script: //p')
    [[ -n $script_pid ]] || ! kill -0 "$installing" 2>/dev/null && break
    sleep 0.2
  done
  if [[ -n $script_pid && ${3:-} == close ]]; then
    for _ in $(seq 1500); do
      (($(cat "$log" 2>/dev/null | wc -l) >= calls_before + $4)) && break
      sleep 0.2
    done
    "$WINE" "$driver" close "$script_pid" 60 2>/dev/null | tr -d '\r' >"$2.pause.txt"
  elif [[ -n $script_pid ]]; then
    "$WINE" "$driver" pause "$script_pid" 600 2>/dev/null | tr -d '\r' >"$2.pause.txt"
  else
    : >"$2.pause.txt"
  fi
  wait "$installing"
  tr -d '\r' <"$2.install.raw" >"$2.install.txt"
  "$WINE" reg delete "$key" /f >/dev/null 2>&1
}

check_install() {  # check_install WINDOWS_FOLDER LOG_PREFIX
  local got
  got=$(grep '^folder:' "$2.install.txt")
  [[ $got == "folder: $1" ]] && ok "folder box shows $1" || fail "folder box: '$got', expected 'folder: $1'"
  got=$(grep '^dialog:' "$2.install.txt")
  [[ $got == 'dialog: Thank you | Thanks for Addons install - Tarvo Addons' ]] &&
    ok "thank-you dialog" || fail "dialogs: '$got'"
  grep -q '^script: ' "$2.install.txt" && ok "the installer started the script" ||
    fail "no command interpreter started by the installer"
  if grep -q '^script ended$' "$2.pause.txt"; then
    ok "the script reached its pause and ended after the key"
  else
    fail "the script did not run to its end:"; tail -15 "$2.pause.txt"
  fi
  grep -q '^console: https://example.org/tarvo-addons$' "$2.pause.txt" &&
    ok "the console showed the web page" || fail "the console did not show the web page"
  # The box waits for the script: every tool call is logged before it shows.
  got=$(grep '^script running at the box:' "$2.install.txt")
  [[ $got == 'script running at the box: no' ]] && ok "the box came after the script ended" || fail "$got"
  local calls
  calls=$(tr -d '\r' <"$3/tool_calls.log" 2>/dev/null | wc -l)
  got=$(grep '^tool calls before the box:' "$2.install.txt")
  [[ $got == "tool calls before the box: $calls" && $calls -gt 0 ]] &&
    ok "the box came after the last of the $calls tool calls" || fail "$got, of $calls in the end"
}

# What the console shows right after the echo of the script's last tool line: nothing
# from the stand-in tools, the command interpreter's refusal, naming it, without them.
after_last_tool() {  # after_last_tool LOG_PREFIX
  local last
  last=$(tr -d '\r' <"$script" | grep -E '^(ImpBIG|genbhnhl) ' | tail -n1)
  # The console keeps the whole script, where the same line may come more than once.
  WANT=">$last" awk 'index($0, ENVIRON["WANT"]) { at = NR; after = "" }
                     at && NR == at + 1 { after = $0 }
                     END { if (!at) print "(line not shown)"; else { sub(/^console: /, "", after); print after } }' \
    "$1.pause.txt"
}

check_folder() {  # check_folder DIR: what the script leaves, with or without the tools
  local game=$1 leftover
  leftover=$(cd "$game" && ls -A | grep -iE '\.(big|fsh|bin|viv|bat)$')
  [[ -z $leftover ]] && ok "loose files and the script removed" ||
    fail "left in the game folder: $(echo $leftover | head -c 300)"
  [[ -f "$game/!READ ME!.txt" ]] && ok "read-me stays" || fail "read-me missing"
  cmp -s <(unzip -p "$archive" aidata.viv) "$game/gamedata/aidata.viv" &&
    ok "gamedata\\aidata.viv is the payload's" || fail "gamedata\\aidata.viv is not the payload's"
}

work=$(mktemp -d)
# A console tall and wide enough to keep all the script says, a line per row, for the
# pause driver's report.
console_key='HKCU\Console'
"$WINE" reg add "$console_key" /v ScreenBufferSize /t REG_DWORD /d $((12000 << 16 | 200)) /f >/dev/null 2>&1
trap 'rm -rf "$work"; "$WINE" reg delete "$console_key" /v ScreenBufferSize /f >/dev/null 2>&1
      ((own_session)) && wine_down' EXIT

# With the tools: every tool line of the script runs, in order.
echo "--- with the stand-in tools"
game="$drive_c/Games e2e/NHL 09"
expected=$(tr -d '\r' <"$script" | grep -E '^(ImpBIG|genbhnhl) ')
make_game "$game"
cp "$tools_dir"/ImpBIG.exe "$tools_dir"/genbhnhl.exe "$game"/
install 'C:\Games e2e\NHL 09' "$work/tools"
actual=$(tr -d '\r' <"$game/tool_calls.log" 2>/dev/null)
check_install 'C:\Games e2e\NHL 09' "$work/tools" "$game"
changes=$(diff <(echo "$expected") <(echo "$actual"))
if [[ -n $expected && -z $changes ]]; then
  ok "the tools were called with the script's $(wc -l <<<"$expected") tool lines, in order"
elif failed_starts=$(wine_failed_starts "$changes" "$work/tools.pause.txt"); then
  ok "the tools were called with the script's tool lines, in order, except $(wc -l <<<"$failed_starts")" \
     "that Wine could not start (its command interpreter said so):"
  sed 's/^/       /' <<<"$failed_starts"
  echo "     what Wine said on the way:"
  grep -avE "fixme:|winebrowser" "$work/tools.wine.txt" | sort | uniq -c | sort -rn | head -5
else
  fail "the tool calls differ from the script's tool lines:"
  head -10 <<<"$changes"
  echo "what Wine, its command interpreter and the stand-ins said:"
  grep -ahvE "fixme:|winebrowser|^console: |^(folder|dialog|script):" "$work"/tools.*.txt | head -10
  grep -ahE "stand-in|Can't recognize" "$work/tools.pause.txt" | head -10
fi
got=$(after_last_tool "$work/tools")
[[ $got != *ImpBIG* && $got != "(line not shown)" ]] && ok "no refusal after the last tool line" ||
  fail "the console after the last tool line: '$got'"
check_folder "$game"
[[ -f $game/players.bh && -f $game/db.bh ]] && ok "header files stay" || fail "header files missing"

# The archives the script changes, of those the stand-in game has: kept as they were,
# while the stand-in ImpBIG changed the game's own.
changed_archives=(fe/local.viv fe/tlogoapt.viv preload/fboot.viv preload/gaudio.viv gamedata/aidata.viv)
kept="$game/Addons backup"
check_kept() {  # check_kept WHEN
  local f bad=
  for f in "${changed_archives[@]}"; do
    [[ $(cat "$kept/$f" 2>/dev/null) == "game's own $f" ]] || bad+=" $f"
  done
  [[ -z $bad ]] && ok "$1: the kept copies are the game's originals" || fail "$1: kept copies wrong or missing:$bad"
}
check_kept "first install"
left=$(cd "$kept" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
[[ $left == "./Install state.txt ./Put back the game files.bat ./README.txt ./fe/local.viv ./fe/tlogoapt.viv ./gamedata/aidata.viv ./preload/fboot.viv ./preload/gaudio.viv " ]] &&
  ok "the backup folder holds the five, the note, the restore script and the read-me" || fail "backup folder: $left"
grep -q "changed by /r fe\\\\local.viv" "$game/fe/local.viv" && ok "the stand-in ImpBIG changed fe\\local.viv" ||
  fail "fe\\local.viv was not changed: $(head -c 200 "$game/fe/local.viv")"

# A second install, its console closed after 100 tool calls: the stopped-script box with
# the way back, no thanks; the kept copies stay the originals, not the changed archives.
echo "--- again, over the changed archives, the script's console closed mid-way"
calls_first=$(wc -l <"$game/tool_calls.log")
install 'C:\Games e2e\NHL 09' "$work/again" close 100
got=$(grep '^script ended$' "$work/again.pause.txt")
[[ -n $got ]] && ok "the console was closed and the script ended ($(grep '^exit:' "$work/again.pause.txt"))" ||
  fail "the console was not closed: $(head -3 "$work/again.pause.txt")"
got=$(grep -m1 '^dialog:' "$work/again.install.txt")
[[ $got == "dialog: Add-ons not fully installed | The add-ons' script was stopped before its end:"* ]] &&
  ok "the stopped-script box" || fail "dialog: $got"
grep -q '^C:\\Games e2e\\NHL 09\\Addons backup$' "$work/again.install.txt" &&
  grep -q 'double-click "Put back the game files.bat" in$' "$work/again.install.txt" &&
  ok "it names the restore script and the kept copies' folder" ||
  fail "no way back in the box: $(grep -A8 '^dialog:' "$work/again.install.txt")"
[[ $(grep -c '^dialog:' "$work/again.install.txt") -eq 1 ]] && ok "no thank-you box" ||
  fail "dialogs: $(grep '^dialog:' "$work/again.install.txt")"
calls_again=$(($(wc -l <"$game/tool_calls.log") - calls_first))
((calls_again >= 100 && calls_again < $(wc -l <<<"$expected"))) &&
  ok "the script stopped mid-way, after $calls_again of its tool calls" || fail "$calls_again tool calls"
[[ -f $game/.Install_Menu.bat ]] && ok "the stopped script was never deleted" || fail "the script is gone"
check_kept "second install"

# Going back: the restore script, started from elsewhere, as a double click would.
echo "--- the restore script under Wine's command interpreter"
restore_out=$(cd "$drive_c" && echo | "$WINE" cmd /c 'C:\Games e2e\NHL 09\Addons backup\Put back the game files.bat' 2>&1 | tr -d '\r')
bad=
for f in "${changed_archives[@]}"; do
  [[ $(cat "$game/$f") == "game's own $f" ]] || bad+=" $f"
done
[[ -z $bad ]] && ok "the restore script put back every kept archive" || { fail "not put back:$bad"; echo "$restore_out" | head; }
grep -q '^All 5 kept game files are back in the game folder.$' <<<"$restore_out" &&
  ok "the restore script said so" || { fail "the restore script said:"; echo "$restore_out" | head; }

# A backup folder this user may not write, with a game file still to keep: the script
# does not start, the message says why, and the game's archive stays as it is.
echo "--- a backup folder the installer may not write"
rm -f "$kept/fe/local.viv"
chmod a-w "$kept/fe"
# The whole game folder as it was, byte for byte: the refusal comes before the unpack.
tree() { (cd "$1" && find . -printf '%y %p\n' | LC_ALL=C sort | while read -r kind path; do
  [[ $kind == f ]] && echo "$path $(sha256sum <"$path" | cut -c1-64)" || echo "$kind $path"; done); }
before=$(tree "$game")
[[ $(id -u) -eq 0 ]] && echo "note: run as root, Wine writes into read-only folders; run as an ordinary user"
out=$("$WINE" explorer /desktop=e2e_kept,1024x768 "$driver" question "$installer" 'C:\Games e2e\NHL 09' enter \
        "Z:${screens//\//\\}\\kept_failed.bmp" 2>/dev/null | tr -d '\r')
chmod u+w "$kept/fe"
[[ $(tree "$game") == "$before" ]] && ok "the game folder is byte for byte as it was" ||
  fail "the game folder changed: $(diff <(echo "$before") <(tree "$game") | head -5)"
got=$(grep -m1 '^dialog:' <<<"$out")
[[ $got == 'dialog: Game files not kept | '*'C:\Games e2e\NHL 09\Addons backup\n\n'*'The installer may not write in that folder.'*'Nothing has been unpacked, the script has not been started, and no game file has changed.'* ]] &&
  ok "the message says the backup folder refused the copy" || fail "message: $got"
[[ -z $(grep '^script:' <<<"$out") ]] && ok "no script started" || fail "a script was started"
[[ $(cat "$game/fe/local.viv") == "game's own fe/local.viv" ]] && ok "fe\\local.viv unchanged" || fail "fe\\local.viv changed"
[[ -z $(find "$kept" -name '*.keeping') ]] && ok "no half copy left" || fail "left: $(find "$kept" -name '*.keeping')"
convert "$screens/kept_failed.bmp" "$screens/kept_failed.png" 2>/dev/null && rm -f "$screens/kept_failed.bmp"

# A game installed by hand, as the pack's read-me describes: its read-me and its script
# at the top level, and no copies kept. The installer says so before anything is
# written; No (the default, Enter) leaves the folder as it was, Yes installs and the
# backup's read-me says the copies are not the original game.
echo "--- a hand-installed game"
hand="$drive_c/Games e2e/NHL 09 hand"
make_game "$hand"
cp "$tools_dir"/ImpBIG.exe "$tools_dir"/genbhnhl.exe "$hand"/
unzip -q -o "$archive" '!READ ME!.txt' .Install_Menu.bat -d "$hand"
before=$(tree "$hand")
out=$("$WINE" explorer /desktop=e2e_hand,1024x768 "$driver" question "$installer" 'C:\Games e2e\NHL 09 hand' enter \
        "Z:${screens//\//\\}\\hand_installed.bmp" 2>/dev/null | tr -d '\r')
got=$(grep -m1 '^dialog:' <<<"$out")
[[ $got == 'dialog: Game already changed | '*'"!READ ME!.txt"'*'would not be the original game'* ]] &&
  ok "the installer says the game was changed already" || fail "message: $got"
grep -q '^default: &No$' <<<"$out" && ok "No is the default" || fail "default: $(grep '^default:' <<<"$out")"
[[ $(tree "$hand") == "$before" ]] && ok "No leaves the game folder byte for byte as it was" ||
  fail "the game folder changed: $(diff <(echo "$before") <(tree "$hand") | head -5)"
[[ -z $(grep '^script:' <<<"$out") ]] && ok "no script started" || fail "a script was started"
convert "$screens/hand_installed.bmp" "$screens/hand_installed.png" 2>/dev/null && rm -f "$screens/hand_installed.bmp"
# Not on a desktop of its own: that would wait for the script's console. The copies and
# the read-me are there before the script starts, so its console is closed at once: the
# sample's 911 tool calls are the first install's to test.
"$WINE" "$driver" question "$installer" 'C:\Games e2e\NHL 09 hand' yes \
  "Z:${screens//\//\\}\\hand_installed_yes.bmp" >"$screens/hand_yes.raw" 2>/dev/null &
questioning=$! script_pid=
for _ in $(seq 1500); do
  script_pid=$(tr -d '\r' <"$screens/hand_yes.raw" | sed -n 's/^script: //p')
  [[ -n $script_pid ]] || ! kill -0 "$questioning" 2>/dev/null && break
  sleep 0.2
done
[[ -n $script_pid ]] && "$WINE" "$driver" close "$script_pid" 60 >/dev/null 2>&1
wait "$questioning"
out=$(tr -d '\r' <"$screens/hand_yes.raw")
rm -f "$screens/hand_yes.raw" "$screens/hand_installed_yes.bmp"
grep -q 'not of the original game' "$hand/Addons backup/README.txt" 2>/dev/null &&
  ok "Yes installs, and the backup's read-me says the copies are not the original game" ||
  fail "after Yes: $(grep '^dialog:' <<<"$out" | tail -1); README: $(head -c 300 "$hand/Addons backup/README.txt" 2>&1)"

# Without the tools: refused before anything is written, the tools named; also with the
# stand-ins on the search path, which an installer running as administrator (as Wine
# reports every process) does not take tools from.
echo "--- without the tools"
for tool in ImpBIG genbhnhl; do
  found=$(find "$drive_c/windows" -maxdepth 2 -iname "$tool.*" | head -n1)
  [[ -z $found ]] || fail "$found would be found on the search path"
done
bare="$drive_c/Games e2e/NHL 09 bare"
make_game "$bare"
planted="$drive_c/Games e2e/user tools"
mkdir -p "$planted" && cp "$tools_dir"/ImpBIG.exe "$tools_dir"/genbhnhl.exe "$planted"/
# Every file and folder inside, with its size and time; the folder's own time moves with
# the write test that comes before anything else.
listing() { (cd "$1" && find . -mindepth 1 -exec ls -ld --time-style=+%s.%N {} + | LC_ALL=C sort); }
before=$(listing "$bare")
WINEPATH='C:\Games e2e\user tools' install 'C:\Games e2e\NHL 09 bare' "$work/bare"
got=$(grep -m1 '^dialog:' "$work/bare.install.txt")
[[ $got == "dialog: Game tools missing | The add-ons' script merges the add-ons into the game's files with these tools of the game, which are not in the game folder:" ]] &&
  ok "the missing-tools message" || fail "dialog: $got"
[[ $(grep -cE '^    (ImpBIG|genbhnhl)$' "$work/bare.install.txt") -eq 2 ]] && ok "it names both tools" ||
  fail "tools named: $(grep -A6 '^dialog:' "$work/bare.install.txt")"
grep -q "uses only the tools in the game folder" "$work/bare.install.txt" && ok "it says the search path is not used" ||
  fail "no word of the search path"
[[ -z $(grep '^script:' "$work/bare.install.txt") ]] && ok "no script started" || fail "a script was started"
after=$(listing "$bare")
[[ $before == "$after" ]] && ok "nothing written into the game folder" ||
  fail "the game folder changed: $(diff <(echo "$before") <(echo "$after") | head -5)"
[[ ! -e $planted/tool_calls.log && ! -e $bare/tool_calls.log ]] && ok "no tool ran" || fail "a tool ran"

rm -rf "$drive_c/Games e2e"
echo "$failures failure(s)"
[[ $failures -eq 0 ]]
