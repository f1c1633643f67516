#!/usr/bin/env bash
# The restore script under Wine's command interpreter, as the installer writes it on the
# Windows calls: in a game folder whose name holds "%", "!" and a letter beyond ASCII,
# for kept files named with them. Each copy as kept is put back; a damaged copy and a
# game file that came with an update of the game are not, and the script says which.
#   restore_script.sh SCRIPT_PLAN WINE_ENV_SCRIPT
set -uo pipefail
plan_exe=$1
# shellcheck source=/dev/null
source "$2"
own_session=0
if [[ -z ${TARVO_XVFB_PID:-} ]]; then
  wine_up "$(cd "$(dirname "$plan_exe")/.." && pwd)"
  own_session=1
fi
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }

game="$WINEPREFIX/drive_c/Games e2e/NHL 100% é!"
win='C:\Games e2e\NHL 100% é!'
rm -rf "$game" && mkdir -p "$game"/{fe,preload,gamedata}
names=("fe/local.viv" "fe/50%off!.viv" "preload/lokál.viv" "gamedata/damaged.viv" "gamedata/updated.viv")
wnames=()
for f in "${names[@]}"; do printf "game's own %s" "$f" >"$game/$f"; wnames+=("${f//\//\\}"); done
"$WINE" "$plan_exe" --keep "$win" "${wnames[@]}" >/dev/null 2>&1 || fail "the files were not kept"
# The script changes them, and the state it leaves is noted.
for f in "${names[@]}"; do printf "changed by the add-ons %s" "$f" >"$game/$f"; done
"$WINE" "$plan_exe" --note "$win" >/dev/null 2>&1
# Then a copy is damaged, and an update of the game brings a new file.
printf 'cut' >"$game/Addons backup/gamedata/damaged.viv"
printf 'the update of the game' >"$game/gamedata/updated.viv"
out=$(cd "$WINEPREFIX/drive_c" && echo | "$WINE" cmd /c "$win\\Addons backup\\Put back the game files.bat" 2>&1 | tr -d '\r')
for f in fe/local.viv "fe/50%off!.viv" "preload/lokál.viv"; do
  [[ $(cat "$game/$f") == "game's own $f" ]] && ok "put back: $f" || { fail "not put back: $f"; }
done
[[ $(cat "$game/gamedata/damaged.viv") == "changed by the add-ons gamedata/damaged.viv" ]] &&
  ok "the damaged copy was not put back" || fail "the damaged copy was put back"
[[ $(cat "$game/gamedata/updated.viv") == "the update of the game" ]] &&
  ok "the updated game file was left as it is" || fail "the updated game file was overwritten"
grep -q 'NOT put back, the kept copy is damaged: "gamedata\\damaged.viv"' <<<"$out" &&
  grep -q "NOT put back, the game's file came with an update of the game: \"gamedata\\\\updated.viv\"" <<<"$out" &&
  grep -q 'start this script as administrator' <<<"$out" && ok "the script said which and why" ||
  { fail "the script said:"; echo "$out" | head -20; }
rm -rf "$WINEPREFIX/drive_c/Games e2e"
((own_session)) && wine_down
echo "$failures failure(s)"
((failures == 0))
