#!/usr/bin/env bash
# The game's own files under Wine, through the real window, each with the box the player
# sees and what the restore script then does:
# - a pack that brings nhl2009.exe and a script that writes over sfx.abk: both kept
#   before the unpack, and put back;
# - the game updated after that install: the restore leaves the updated file alone and
#   says so; the next install keeps the updated file, with the older copy moved aside;
# - a kept copy damaged since: never put back;
# - a script line the installer cannot follow: refused before anything is written.
#   run_game_files.sh DRIVER GAME_FILES_INSTALLER UNREAD_INSTALLER WINE_ENV_SCRIPT SCREENS_DIR
set -uo pipefail
driver=$1 installer=$2 unread_installer=$3 screens=$5
# shellcheck source=/dev/null
source "$4"
# shellcheck source=/dev/null
source "$(dirname "${BASH_SOURCE[0]}")/../../support/wine_script.sh"
wine_session "$(cd "$(dirname "$installer")/.." && pwd)"
drive_c=$WINEPREFIX/drive_c

out=''  # the last run's output, of the driver or the restore script
check_context() {
  if [[ -n $out ]]; then sed 's/^/     last run: /' <<<"$out"; fi
}

game=$drive_c/e2e_game_files
backup="$game/Addons backup"
content() { tr -d '\r' <"$1" 2>/dev/null || echo "(missing)"; }
# Every file with its digest: "byte for byte as it was".
tree() { (cd "$1" && find . -printf '%y %p\n' | LC_ALL=C sort | while read -r kind path; do
  [[ $kind == f ]] && echo "$path $(sha256sum <"$path" | cut -c1-64)" || echo "$kind $path"; done); }
install() { out=$("$WINE" "$driver" install "$1" 'C:\e2e_game_files' 2>/dev/null | tr -d '\r'); }
# The restore as a double click in Explorer starts it; Enter for its closing pause.
restore() {
  out=$(cd "$drive_c" && echo | "$WINE" cmd /c 'C:\e2e_game_files\Addons backup\Put back the game files.bat' 2>&1 |
    tr -d '\r')
}

rm -rf "$game" && mkdir -p "$game"
printf 'the game' >"$game/nhl2009.exe"
printf "the game's sound bank" >"$game/sfx.abk"

echo "--- a pack that brings nhl2009.exe, a script that writes sfx.abk"
install "$installer"
check "thank-you box" 'dialog: Thank you | Thanks for Addons install - Tarvo Addons' "$(grep '^dialog:' <<<"$out")"
check "the pack's nhl2009.exe unpacked" "the add-ons' nhl2009.exe" "$(content "$game/nhl2009.exe")"
check "the script wrote sfx.abk" "the add-ons' sound bank" "$(content "$game/sfx.abk")"
check "the game's nhl2009.exe kept" 'the game' "$(content "$backup/top level/nhl2009.exe")"
check "the game's sfx.abk kept" "the game's sound bank" "$(content "$backup/top level/sfx.abk")"

echo "--- the restore"
restore
check "restore: nhl2009.exe back" 'the game' "$(content "$game/nhl2009.exe")"
check "restore: sfx.abk back" "the game's sound bank" "$(content "$game/sfx.abk")"
check "restore: it says so" 'All 2 kept game files are back in the game folder.' \
  "$(grep -m1 '^All .* back' <<<"$out")"

echo "--- the game updated after the install"
install "$installer"
check "second install: thank-you box" 'dialog: Thank you | Thanks for Addons install - Tarvo Addons' \
  "$(grep '^dialog:' <<<"$out")"
# The update writes a new game executable, of another size than the copy and than the
# add-ons' file: the restore script compares sizes.
printf 'the game, updated to 1.1' >"$game/nhl2009.exe"
restore
check "restore after the update: the updated nhl2009.exe left alone" 'the game, updated to 1.1' \
  "$(content "$game/nhl2009.exe")"
check "restore after the update: it names it" \
  '  NOT put back, the game'"'"'s file came with an update of the game: "top level\nhl2009.exe"' \
  "$(grep -m1 'NOT put back' <<<"$out")"
check "restore after the update: sfx.abk back" "the game's sound bank" "$(content "$game/sfx.abk")"
check "restore after the update: it does not say all is back" '' "$(grep '^All .* back' <<<"$out")"

echo "--- an install over the updated game"
install "$installer"
check "install over the update: thank-you box" 'dialog: Thank you | Thanks for Addons install - Tarvo Addons' \
  "$(grep '^dialog:' <<<"$out")"
check "install over the update: the updated nhl2009.exe kept" 'the game, updated to 1.1' \
  "$(content "$backup/top level/nhl2009.exe")"
check "install over the update: the older copy moved aside" 'the game' \
  "$(content "$backup/Copies from before a game update/top level/nhl2009.exe")"
restore
check "restore: the updated nhl2009.exe back" 'the game, updated to 1.1' "$(content "$game/nhl2009.exe")"
check "restore: it says all 2 are back" 'All 2 kept game files are back in the game folder.' \
  "$(grep -m1 '^All .* back' <<<"$out")"

echo "--- a kept copy damaged since"
install "$installer"
printf 'the game' >"$backup/top level/sfx.abk"
restore
check "damaged copy: not put back" "the add-ons' sound bank" "$(content "$game/sfx.abk")"
check "damaged copy: it says so" '  NOT put back, the kept copy is damaged: "top level\sfx.abk"' \
  "$(grep -m1 'NOT put back' <<<"$out")"
check "damaged copy: nhl2009.exe back all the same" 'the game, updated to 1.1' "$(content "$game/nhl2009.exe")"

echo "--- a script line the installer cannot follow"
rm -rf "$game" && mkdir -p "$game"
printf 'the game' >"$game/nhl2009.exe"
before=$(tree "$game")
out=$("$WINE" explorer /desktop=e2e_unread,1024x768 "$driver" question "$unread_installer" 'C:\e2e_game_files' enter \
  "$(win "$screens")\\script_not_understood.bmp" 2>/dev/null | tr -d '\r')
got=$(grep -m1 '^dialog:' <<<"$out")
check "unread line: the box names the line and what to write instead" 'Line 3: call more.bat\n("call" runs another' \
  "$(grep -o 'Line 3: call more\.bat\\n("call" runs another' <<<"$got")"
check "unread line: the box says nothing changed" 'Add-ons script not understood' \
  "$(grep -F 'Nothing was installed, and the game folder was not changed.' <<<"$got" | sed 's/^dialog: \([^|]*\) |.*/\1/')"
check "unread line: the game folder byte for byte as it was" "$before" "$(tree "$game")"
check "unread line: no script started" '' "$(grep '^script:' <<<"$out")"
convert "$screens/script_not_understood.bmp" "$screens/script_not_understood.png" 2>/dev/null &&
  rm -f "$screens/script_not_understood.bmp"

rm -rf "$game"
verdict
