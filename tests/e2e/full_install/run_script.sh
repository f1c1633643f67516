#!/usr/bin/env bash
# Runs the payload's post-install script the way the installer leaves it: the archive
# unpacked into a stand-in game folder (with the game's subfolders and the four audio
# files the game brings), the stand-in tools beside it, started by the command
# interpreter under Wine. Then checks that the tools were called with exactly the
# script's tool lines, in order, and what is left in the folder.
#   run_script.sh UNZIPPER ARCHIVE TOOLS_DIR SCRIPT WORK_DIR
set -euo pipefail
unzipper=$1 archive=$2 tools_dir=$3 script=$4 work=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

game="$work/game"
expected=$(tr -d '\r' <"$script" | grep -E '^(ImpBIG|genbhnhl) ' || true)

run_script() {
  rm -rf "$game"
  mkdir -p "$game"/{fe,preload,gamedata,db}
  for f in audpbpe.idx audrinke.idx streams.dat sfx.abk; do printf 'game file' >"$game/$f"; done
  "$unzipper" "$archive" "$game"
  cp "$tools_dir"/ImpBIG.exe "$tools_dir"/genbhnhl.exe "$game"/
  # The pause at the end reads one key from standard input.
  (cd "$game" && echo | "$here/../../../scripts/wine-run.sh" cmd /c .Install_Menu.bat >"$work/console.txt" 2>&1)
  actual=$(tr -d '\r' <"$game/tool_calls.log" 2>/dev/null || true)
}

# Under load Wine now and then fails to start one of the script's 900-odd tool
# processes, and its command interpreter reports that as "Can't recognize 'LINE' ...".
# True when that explains every difference: lines missing, none added or changed.
only_failed_starts() {
  local changes line
  changes=$(diff <(echo "$expected") <(echo "$actual") || true)
  grep -q '^>' <<<"$changes" && return 1
  while IFS= read -r line; do
    grep -aqF "Can't recognize '$line'" "$work/console.txt" || return 1
  done < <(sed -n 's/^< //p' <<<"$changes")
}

run_script
if [[ "$expected" != "$actual" ]] && only_failed_starts; then
  echo "note: Wine could not start these tool calls; the script runs once more:"
  diff <(echo "$expected") <(echo "$actual") | sed -n 's/^< /  /p' || true
  run_script
fi

fail=0
if [[ "$expected" != "$actual" ]]; then
  echo "FAIL: the tools were not called with the script's tool lines"
  diff <(echo "$expected") <(echo "$actual") | head -20
  fail=1
fi
leftover=$(cd "$game" && ls -A | grep -E '\.(big|fsh|bin|viv|bat)$' || true)
if [[ -n "$leftover" ]]; then
  echo "FAIL: left in the game folder:"; echo "$leftover"; fail=1
fi
for keep in '!READ ME!.txt' players.bh gamedata/aidata.viv; do
  [[ -f "$game/$keep" ]] || { echo "FAIL: $keep is missing"; fail=1; }
done
grep -q 'https://example.org/tarvo-addons' "$work/console.txt" ||
  { echo "FAIL: the console did not show the web page"; fail=1; }
if ((fail)); then
  echo "--- console (end)"; tail -20 "$work/console.txt"
  exit 1
fi
echo "the script ran: $(wc -l <"$game/tool_calls.log") tool calls as written, the folder cleaned up"
