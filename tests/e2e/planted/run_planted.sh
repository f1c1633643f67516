#!/usr/bin/env bash
# What another program of the player's can plant or change around the installer, as a
# security review would try it under Wine as an ordinary user:
# - DLLs of the names the installer loads outside the KnownDLLs (mpr.dll, oleacc.dll)
#   beside a copy of it in a downloads folder, with Wine told to prefer native DLLs of
#   those names: never loaded, at start-up nor when a screen reader asks for the About
#   button. A control program that imports them the ordinary way does load them there.
# - the staged archive's name in TEMP, taken by a hard link or a symbolic link to a file
#   elsewhere before the install: that file stays as it was;
# - a program that waits for the staged archive and tries again and again to put
#   another archive in its place: the game folder gets the installer's own files;
# - a pack folder with a link to a file outside it: pack_installer refuses it.
#   run_planted.sh PLANTED_DRIVER INSTALL_DRIVER E2E_INSTALLER TARVO_MENU PLANTED_DLL PROBE WINE_ENV_SCRIPT
#                  PACK_INSTALLER SMALL_PACK
set -uo pipefail
planted_driver=$1 install_driver=$2 installer=$3 tarvo_menu=$4 planted_dll=$5 probe=$6
pack_installer=$8 small_pack=$9
build_dir=$(cd "$(dirname "$installer")/.." && pwd)
# shellcheck source=/dev/null
source "$7"
# shellcheck source=/dev/null
source "$(dirname "${BASH_SOURCE[0]}")/../../support/wine_script.sh"
# The display and the server are the test run's when it gave them; only our own go.
wine_session "$build_dir"
work=$(mktemp -d "$build_dir/planted.XXXXXX")
trap 'rm -rf "$work"; end_wine_session' EXIT

# --- DLLs beside the installer -------------------------------------------------------
downloads=$work/Downloads
mkdir -p "$downloads"
cp "$tarvo_menu" "$downloads/TarvoMenu.exe"
cp "$probe" "$downloads/import_probe.exe"
for name in mpr oleacc; do cp "$planted_dll" "$downloads/$name.dll"; done
native_first="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}mpr,oleacc=n,b"
markers() { (cd "$downloads" && ls -- *.loaded 2>/dev/null | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' '); }

WINEDLLOVERRIDES=$native_first "$WINE" "$downloads/import_probe.exe" >/dev/null 2>&1
check "control: a program importing them loads the planted DLLs" "mpr.dll.loaded oleacc.dll.loaded " "$(markers)"
rm -f "$downloads"/*.loaded

out=$(WINEDLLOVERRIDES=$native_first "$WINE" "$planted_driver" object "$downloads/TarvoMenu.exe" 2>/dev/null | tr -d '\r')
check "installer: its window came" "window: yes" "$(grep '^window:' <<<"$out")"
check "installer: the About button answered the screen reader" "answered: yes" "$(grep '^answered:' <<<"$out")"
check "installer: closed" "ended: yes" "$(grep '^ended:' <<<"$out")"
check "installer: no planted DLL loaded" "" "$(markers)"

# --- The staged archive ----------------------------------------------------------------
temp_windows=$("$WINE" cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')
temp_unix=$("$WINE" winepath -u "$temp_windows" 2>/dev/null | tr -d '\r')
staged=$temp_unix/menu.zip
drive_c=$WINEPREFIX/drive_c
game=$drive_c/planted_game
fresh_game() { rm -rf "$game" && mkdir -p "$game" && printf 'the game' >"$game/nhl2009.exe"; }
install() { "$WINE" "$install_driver" install "$installer" 'C:\planted_game' 2>/dev/null | tr -d '\r'; }
thank_you='dialog: Thank you | Thanks for Addons install - Tarvo Addons'
installed() {  # installed WHAT: the installer's own files, nothing of the other archive
  check "$1: the installer's own files" "menu files" "$(tr -d '\r' <"$game/data/readme.txt" 2>/dev/null)"
  check "$1: nothing of the other archive" "" "$(ls "$game" | grep -i planted)"
}

# A hard link is removed as itself. A Unix symbolic link (which a program of the player
# outside Wine may make) is one Wine cannot remove as itself: its removal would remove the
# file it leads to, so the installer refuses the name and changes nothing.
victim=$work/victim.dat
for kind in hard symbolic; do
  fresh_game
  rm -f "$staged"
  printf "the victim's bytes" >"$victim"
  if [[ $kind == hard ]]; then ln "$victim" "$staged"; else ln -s "$victim" "$staged"; fi
  out=$(install)
  check "$kind link at the staged name: the file it led to is unchanged" "the victim's bytes" "$(cat "$victim")"
  if [[ $kind == hard ]]; then
    check "$kind link at the staged name: installed" "$thank_you" "$(grep -F 'dialog: Thank you' <<<"$out")"
    check "$kind link at the staged name: replaced by a file of its own" "regular file 1" \
      "$(stat -c '%F %h' "$staged" 2>/dev/null)"
    installed "$kind link at the staged name"
  else
    check "$kind link at the staged name: refused" 1 "$(grep -c 'Unable to create file' <<<"$out")"
    check "$kind link at the staged name: the game folder unchanged" "nhl2009.exe" "$(ls -A "$game")"
    check "$kind link at the staged name: the link left as it was" "$victim" "$(readlink "$staged")"
  fi
  rm -f "$staged"
done

# Another archive, of the same shape, whose script would leave a mark.
other=$work/other.zip
python3 - "$other" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr(".Install_Menu.bat", "@echo off\r\necho planted > planted.txt\r\n")
    z.writestr("data/readme.txt", "planted files\r\n")
    z.writestr("planted.txt", "planted\r\n")
PY
fresh_game
rm -f "$staged" "$work/stop"
watch_log=$work/watch.txt
"$WINE" "$planted_driver" watch "$temp_windows\\menu.zip" "Z:${other//\//\\}" "Z:${work//\//\\}\\stop" \
  >"$watch_log" 2>/dev/null &
watcher=$!
out=$(install)
touch "$work/stop"
wait "$watcher"
check "a program swapping the staged archive: installed" "$thank_you" "$(grep -F 'dialog: Thank you' <<<"$out")"
installed "a program swapping the staged archive"
tries=$(tr -d '\r' <"$watch_log" | grep '^tries:' | cut -d' ' -f2)
check "a program swapping the staged archive: it saw the file" yes "$([[ ${tries:-0} -gt 0 ]] && echo yes || echo no)"
echo "note: the swapping program: $(tr -d '\r' <"$watch_log" | tr '\n' ' ')(after the install the file is free again)"
sleep 2  # the script of the install, started and not waited for
rm -rf "$game"

# --- A link in a pack folder ------------------------------------------------------------
pack=$work/pack
cp -r "$small_pack" "$pack"
printf 'the maker'"'"'s key' >"$work/key.pem"
ln -s "$work/key.pem" "$pack/key.pem"
out=$("$WINE" "$pack_installer" "Z:${pack//\//\\}" --zip-only "Z:${work//\//\\}\\menu.zip" 2>&1 | tr -d '\r')
status=${PIPESTATUS[0]}
check "pack_installer: a link in the pack is refused" 1 "$(grep -c '"key.pem" is a link or a reparse point' <<<"$out")"
check "pack_installer: exit code" 1 "$status"
check "pack_installer: nothing written" "" "$(ls "$work" | grep -i 'menu\.zip')"

verdict
