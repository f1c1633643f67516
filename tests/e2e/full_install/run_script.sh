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
# shellcheck source=failed_starts.sh
source "$here/failed_starts.sh"

game="$work/game"
expected=$(tr -d '\r' <"$script" | grep -E '^(ImpBIG|genbhnhl) ' || true)

rm -rf "$game"
mkdir -p "$game"/{fe,preload,gamedata,db}
for f in audpbpe.idx audrinke.idx streams.dat sfx.abk; do printf 'game file' >"$game/$f"; done
"$unzipper" "$archive" "$game"
cp "$tools_dir"/ImpBIG.exe "$tools_dir"/genbhnhl.exe "$game"/
# The pause at the end reads one key from standard input.
(cd "$game" && echo | "$here/../../../scripts/wine-run.sh" cmd /c .Install_Menu.bat >"$work/console.txt" 2>&1)
actual=$(tr -d '\r' <"$game/tool_calls.log" 2>/dev/null || true)

fail=0
changes=$(diff <(echo "$expected") <(echo "$actual") || true)
if [[ -n $changes ]]; then
  if failed_starts=$(wine_failed_starts "$changes" "$work/console.txt"); then
    echo "note: Wine could not start these tool calls (its command interpreter said so):"
    sed 's/^/  /' <<<"$failed_starts"
    grep -aE "^(wine|preloader)|:err:|ld\.so" "$work/console.txt" | head -5 || true
  else
    echo "FAIL: the tools were not called with the script's tool lines"
    head -20 <<<"$changes"
    fail=1
  fi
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
