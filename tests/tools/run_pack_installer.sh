#!/usr/bin/env bash
# pack_installer under Wine: an installer made from the small pack carries exactly the
# build packer's archive of it as MENU and the template's other resources unchanged,
# installs that pack through its window and runs its script; and every refusal or
# failed write leaves the template as it was and no file behind.
#   run_pack_installer.sh PACK_INSTALLER TEMPLATE NATIVE_PACKER RESOURCE_DUMP DRIVER
#                         TOOLS_DIR SMALL_PACK WINE_ENV_SCRIPT
set -uo pipefail
program=$1 template=$2 packer=$3 dump=$4 driver=$5 tools_dir=$6 small_pack=$7
# shellcheck source=/dev/null
source "$8"
# shellcheck source=/dev/null
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_script.sh"
wine_session "$(cd "$(dirname "$program")/.." && pwd)"
drive_c=$WINEPREFIX/drive_c
work=$(mktemp -d)
mounted=
cleanup() {
  [[ -n $mounted ]] && umount "$mounted"
  rm -rf "$work" "$drive_c/pack_game"
  end_wine_session
}
trap cleanup EXIT
run() { "$WINE" "$program" "$@" 2>"$work/stderr" | tr -d '\r' >"$work/stdout"; echo "${PIPESTATUS[0]}" >"$work/status"; }
status() { cat "$work/status"; }
leftovers() { find "$1" -maxdepth 1 \( -name '*.part' -o -name '*.unfinished*' \) | head -n3; }

# Times with a fraction of a second: the NTFS blocks keep it on both sides.
pack=$work/pack
cp -r "$small_pack" "$pack"
touch -d '2026-05-01 10:00:00.123456789' "$pack"/* "$pack"/.Install_Menu.bat
"$packer" "$pack" "$work/expected.zip" >/dev/null || fail "the native packer refused the small pack"
template_sum=$(sha256sum <"$template")

echo "--- a new installer from the small pack"
out=$work/out
mkdir -p "$out"
run "$(win "$pack")" "$(win "$out")\\NewSeason.exe"
[[ $(status) == 0 ]] && ok "exit code 0" || { fail "exit code $(status):"; cat "$work/stderr"; }
[[ $(wc -l <"$work/stdout") == 1 ]] && grep -qE '^pack_installer: 5 entries, 607 bytes packed into [0-9]+ \(archive [0-9]+ bytes\), .*NewSeason.exe$' "$work/stdout" &&
  ok "one summary line: $(cat "$work/stdout")" || fail "standard output: $(cat "$work/stdout")"
grep -q '^pack_installer: packing ' "$work/stderr" && ok "progress on standard error" || fail "no progress line"
got=$("$WINE" "$dump" "$(win "$template")" "$(win "$out")\\NewSeason.exe" "$(win "$work")\\menu.bin" 2>/dev/null | tr -d '\r')
[[ $(tail -n1 <<<"$got") == same* ]] && ok "every other resource as in the template ($(tail -n1 <<<"$got"))" ||
  fail "resources differ from the template: $got"
cmp -s "$work/menu.bin" "$work/expected.zip" && ok "MENU is the native packer's archive, byte for byte" ||
  fail "MENU differs from the native packer's archive"
[[ $(cat "$work/menu.bin.sha256" 2>/dev/null) == "$(sha256sum <"$work/expected.zip" | cut -d' ' -f1)" ]] &&
  ok "MENU_SHA256 is the archive's SHA-256" || fail "MENU_SHA256 is '$(cat "$work/menu.bin.sha256" 2>/dev/null)'"
[[ $(sha256sum <"$template") == "$template_sum" ]] && ok "template unchanged" || fail "template changed"
[[ -z $(leftovers "$out") ]] && ok "no temporary file left" || fail "left: $(leftovers "$out")"

echo "--- the same archive in every time zone"
# Wine takes the zone from TZ: the local hour differs, the archive must not.
hour() { TZ=$1 "$WINE" cmd /c time /t 2>/dev/null | tr -d '\r' | sed -E 's/.* ([0-9]+):.*/\1/'; }
[[ $(hour UTC0) != "$(hour JST-9)" ]] && ok "Wine's local time follows TZ" || fail "Wine's local time does not follow TZ"
for zone in UTC0 JST-9 EST5EDT,M3.2.0,M11.1.0 NZST-12NZDT,M9.5.0,M4.1.0/3; do
  TZ=$zone "$WINE" "$program" "$(win "$pack")" --zip-only "$(win "$work")\\zone.zip" >/dev/null 2>&1
  cmp -s "$work/zone.zip" "$work/expected.zip" && ok "in $zone: the native packer's archive, byte for byte" ||
    fail "in $zone: the archive differs from the native packer's"
  rm -f "$work/zone.zip"
done

echo "--- the new installer installs the pack and runs its script"
game=$drive_c/pack_game
rm -rf "$game" && mkdir -p "$game"/{fe,preload,gamedata}
for f in fe/local.viv preload/fboot.viv gamedata/aidata.viv; do printf "game's own %s" "$f" >"$game/$f"; done
printf 'the game' >"$game/nhl2009.exe"
cp "$tools_dir"/ImpBIG.exe "$tools_dir"/genbhnhl.exe "$game"/
cp "$out/NewSeason.exe" "$drive_c/NewSeason.exe"
"$WINE" "$driver" install 'C:\NewSeason.exe' 'C:\pack_game' 2>/dev/null | tr -d '\r' >"$work/install.txt"
grep -q '^dialog: Thank you | Thanks for Addons install - Tarvo Addons$' "$work/install.txt" &&
  ok "thank-you dialog" || fail "dialogs: $(grep '^dialog' "$work/install.txt")"
for _ in $(seq 150); do [[ -e "$game/.Install_Menu.bat" ]] || break; sleep 0.2; done
[[ ! -e "$game/.Install_Menu.bat" ]] && ok "the script ran to its end and deleted itself" || fail "the script is still there"
expected=$(tr -d '\r' <"$pack/.Install_Menu.bat" | grep -E '^(ImpBIG|genbhnhl) ')
[[ $(tr -d '\r' <"$game/tool_calls.log" 2>/dev/null) == "$expected" ]] &&
  ok "the tools were called with the script's $(wc -l <<<"$expected") tool lines" || fail "tool calls: $(cat "$game/tool_calls.log" 2>/dev/null)"
cmp -s "$pack/aidata.viv" "$game/gamedata/aidata.viv" && ok "gamedata\\aidata.viv is the pack's" || fail "gamedata\\aidata.viv is not the pack's"
cmp -s "$pack/!READ ME!.txt" "$game/!READ ME!.txt" && ok "the read-me stays" || fail "the read-me is not the pack's"
cmp -s <(printf "game's own fe/local.viv") "$game/Addons backup/fe/local.viv" && ok "the game's fe\\local.viv is kept" ||
  fail "fe\\local.viv not kept"
left=$(cd "$game" && ls -A | grep -vxE '!READ ME!.txt|tool_calls.log|ImpBIG.exe|genbhnhl.exe|nhl2009.exe|Addons backup|fe|preload|gamedata' | tr '\n' ' ')
[[ -z $left ]] && ok "nothing else of the pack stays loose" || fail "left in the game folder: $left"
rm -f "$drive_c/NewSeason.exe"

echo "--- refusals and failed writes"
refused() {  # refused WHAT MESSAGE_PART OUTPUT_FOLDER ARGS...
  local what=$1 message=$2 folder=$3
  shift 3
  local before
  before=$(ls -A "$folder" 2>/dev/null | sort)
  run "$@"
  if [[ $(status) == 1 && -s $work/stderr && ! -s $work/stdout ]] && grep -qF "$message" "$work/stderr"; then
    ok "$what: $(tail -n1 "$work/stderr" | tr -d '\r')"
  else
    fail "$what: exit code $(status), stdout '$(cat "$work/stdout")', stderr '$(tr -d '\r' <"$work/stderr")'"
  fi
  [[ $(ls -A "$folder" 2>/dev/null | sort) == "$before" ]] || fail "$what: the output folder changed"
  [[ $(sha256sum <"$template") == "$template_sum" ]] || fail "$what: the template changed"
}
bad=$work/bad_pack
cp -r "$pack" "$bad" && rm "$bad/!READ ME!.txt"
refused "a pack without its read-me" 'refused: the pack has no read-me' "$out" "$(win "$bad")" "$(win "$out")\\Bad.exe"
refused "the template as output, spelt another way" 'is the installer template itself' "$(dirname "$template")" \
  "$(win "$pack")" "$(win "$(dirname "$template")")\\..\\bin\\$(basename "$template")"
refused "an output inside the pack folder" 'would be written into the pack folder' "$pack" \
  "$(win "$pack")" "$(win "$pack")\\..\\pack\\New.exe"
ln "$template" "$work/linked.exe"
refused "a hard link to the template as output" 'is the installer template itself' "$work" \
  "$(win "$pack")" "$(win "$work")\\linked.exe" --template "$(win "$template")"
rm "$work/linked.exe"
printf 'not a program' >"$work/notes.exe"
refused "a template that is no program" 'is not a Windows program' "$out" \
  "$(win "$pack")" "$(win "$out")\\Bad.exe" --template "$(win "$work")\\notes.exe"
refused "a program that is no installer" 'is not an add-on installer' "$out" \
  "$(win "$pack")" "$(win "$out")\\Bad.exe" --template "$(win "$driver")"
wild=$work/wild_pack
cp -r "$pack" "$wild" && printf '\r\ndel /q *.*' >>"$wild/.Install_Menu.bat"
refused "a script that deletes the game's own files by wildcard" 'the wildcard "*.*" can match the game' "$out" \
  "$(win "$wild")" "$(win "$out")\\Bad.exe"
held=$work/held_pack
cp -r "$pack" "$held" && cp "$template" "$held/TarvoMenu.exe"
refused "a pack holding the template" "The pack folder holds the installer template" "$out" \
  "$(win "$held")" "$(win "$out")\\Bad.exe" --template "$(win "$held")\\TarvoMenu.exe"
rm "$held/TarvoMenu.exe" && cp "$program" "$held/pack_installer.exe"
program_saved=$program program=$held/pack_installer.exe
refused "a pack holding this program" "The pack folder holds this program" "$out" \
  "$(win "$held")" "$(win "$out")\\Bad.exe" --template "$(win "$template")"
program=$program_saved
refused "a folder that does not exist" 'does not exist. Create it first, or name another folder' "$out" \
  "$(win "$pack")" "$(win "$out")\\no_such_folder\\Bad.exe"
if [[ $(id -u) == 0 ]] && mkdir -p "$work/full" && mount -t tmpfs -o size=4m tmpfs "$work/full" 2>/dev/null; then
  mounted=$work/full
  refused "a disk that fills up" 'the disk is full' "$work/full" "$(win "$pack")" "$(win "$work/full")\\Full.exe"
  umount "$work/full" && mounted=
else
  echo "skip a disk that fills up: no tmpfs mount here"
fi

echo "--- an existing output is replaced whole"
printf 'an older installer' >"$out/NewSeason.exe"
run "$(win "$pack")" "$(win "$out")\\NewSeason.exe"
"$WINE" "$dump" "$(win "$template")" "$(win "$out")\\NewSeason.exe" "$(win "$work")\\menu2.bin" >/dev/null 2>&1 &&
  cmp -s "$work/menu2.bin" "$work/expected.zip" && [[ $(status) == 0 && -z $(leftovers "$out") ]] &&
  ok "replaced by the new installer" || fail "the existing output was not replaced cleanly"

verdict
