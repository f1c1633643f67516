#!/usr/bin/env bash
# Season-script lines, one row each, run by Wine's command interpreter itself over a
# stand-in game folder with the stand-in tools, whose inserts change the archives they
# name. For every row, what cmd and the tools changed among the files the game had
# (byte for byte, the unpack's replacements included) is compared with what the pack
# check and the installer's reader make of the pack: each layer must refuse the row
# with its line number, or the installer must keep every changed file.
#   script_lines.sh SCRIPT_PLAN TOOLS_DIR WINE_ENV_SCRIPT WORK_DIR
set -uo pipefail
plan_exe=$1 tools_dir=$2 work=$4
# shellcheck source=/dev/null
source "$3"
own_session=0
if [[ -z ${TARVO_XVFB_PID:-} ]]; then
  wine_up "$(cd "$(dirname "$plan_exe")/.." && pwd)"
  own_session=1
fi
winpath() { "$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# name | script lines (\n between) | extra pack files (name=text, blank between)
rows=(
  'call a tool|call ImpBIG /r fe\local.viv|'
  'call a second script|call other.bat|other.bat=ImpBIG /r gamedata\misc.viv'
  'if exist|if exist fe\local.viv ImpBIG /r fe\local.viv|'
  'for ... do|for %%f in (fe\local.viv) do ImpBIG /r %%f|'
  'start /wait|start "" /wait ImpBIG /r fe\local.viv|'
  'cmd /c|cmd /c ImpBIG /r fe\local.viv|'
  'a block|( ImpBIG /r fe\local.viv )|'
  'the tool by %~dp0|"%~dp0ImpBIG.exe" /r fe\local.viv|'
  'the tool by .\|.\ImpBIG /r fe\local.viv|'
  'a caret in the tool|Imp^BIG /r fe\local.viv|'
  'xcopy|xcopy /y aidata.viv gamedata\|'
  'move|move /y aidata.viv gamedata\|'
  'ren|ren gamedata\misc.viv misc.old|'
  'rd /s|rd /s /q db|'
  'del /s|del /s /q *.viv|'
  'copy a + b c|copy /y aidata.viv + x.fsh gamedata\misc.viv|'
  'comma separator|del,binkw32.dll|'
  'semicolon separator|del x.fsh;binkw32.dll|'
  'cd before the tools|cd fe\nImpBIG /r local.viv|'
  'pushd before the tools|pushd fe\nImpBIG /r tlogoapt.viv\npopd|'
  'delayed expansion|setlocal EnableDelayedExpansion\nset f=fe\local.viv\nImpBIG /r !f!|'
  'a second command on the line|echo.&del binkw32.dll|'
  'a redirection|echo x>nhl2009.exe|'
  'an insert into a top-level file|ImpBIG /i sfx.abk x.fsh x.fsh|'
  'a copy over the game|copy /y x.fsh nhl2009.exe|'
  'a deletion of the game|del binkw32.dll|'
  'a wildcard deletion of the game|del *.dll|'
  'an extraction over a game file|ImpBIG /e fe\tlogoapt.viv streams.dat streams.dat|'
  'a pack file named like the game|echo.|nhl2009.exe=not the game'
  'a copy into a folder without its backslash|copy aidata.viv gamedata|'
  'tabs, capitals, @ and quotes|@ImpBIG.exe	/r	"fe\local.viv"\nCOPY /Y aidata.viv "gamedata\\"|'
  'remarks and echoes|@echo off\nrem ImpBIG /r fe\local.viv\necho streams.dat\necho.\npause|'
  'the sample layout|ImpBIG /i fe\local.viv frontEnglish.bin frontEnglish.bin /c\nImpBIG /r fe\local.viv\ncopy aidata.viv gamedata\\\ngenbhnhl gamedata\players.viv\nImpBIG /i preload\gaudio.viv streams.dat audio/streams/streams.dat /c\ndel frontEnglish.bin\ndel aidata.viv\ndel .Install_Menu.bat|'
)

make_game() {
  rm -rf "$1"
  mkdir -p "$1"/{fe,preload,gamedata,db}
  printf 'the game' >"$1/nhl2009.exe"
  printf 'the game dll' >"$1/binkw32.dll"
  for f in fe/local.viv fe/tlogoapt.viv preload/fboot.viv preload/gaudio.viv gamedata/aidata.viv \
           gamedata/misc.viv gamedata/players.viv db/db.viv; do
    printf "game's own %s" "$f" >"$1/$f"
  done
  for f in audpbpe.idx audrinke.idx streams.dat sfx.abk; do printf 'game file %s' "$f" >"$1/$f"; done
  cp "$tools_dir"/ImpBIG.exe "$tools_dir"/genbhnhl.exe "$1"/
}

# Every file of the game's as "PATH DIGEST", sorted; the tools and the call log left out.
digests() {
  (cd "$1" && find . -type f ! -name tool_calls.log ! -name ImpBIG.exe ! -name genbhnhl.exe | LC_ALL=C sort |
    while IFS= read -r f; do echo "${f#./} $(sha256sum <"$f" | cut -c1-64)"; done)
}

failures=0
printf '| row | cmd and the tools changed | pack check | installer |\n|---|---|---|---|\n' >"$work.md" 2>/dev/null ||
  { mkdir -p "$(dirname "$work")"; printf '| row | changed | pack check | installer |\n|---|---|---|---|\n' >"$work.md"; }
for row in "${rows[@]}"; do
  IFS='|' read -r name lines extra <<<"$row"
  pack="$work/pack" game="$work/game"
  rm -rf "$pack" && mkdir -p "$pack"
  # The row's lines joined by CR LF, backslashes as written.
  python3 - "$pack/.Install_Menu.bat" "$lines" <<'PY'
import sys
open(sys.argv[1], 'wb').write(sys.argv[2].replace('\\n', '\r\n').encode())
PY
  printf '1. Paste all these files into NHL 09 game folder\r\n' >"$pack/!READ ME!.txt"
  printf 'texture' >"$pack/x.fsh"; printf 'ai' >"$pack/aidata.viv"; printf 'bank' >"$pack/frontEnglish.bin"
  if [[ -n $extra ]]; then
    printf '%s' "${extra#*=}" >"$pack/${extra%%=*}"
  fi
  python3 - "$work/menu.zip" "$pack" <<'PY'
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for name in sorted(os.listdir(sys.argv[2])):
        z.write(os.path.join(sys.argv[2], name), name)
PY
  make_game "$game"
  before=$(digests "$game")
  plan=$("$WINE" "$plan_exe" "$(winpath "$game")" "$(winpath "$work/menu.zip")" "$(winpath "$pack")" 2>&1 | tr -d '\r')
  (cd "$game" && python3 -c "import zipfile,sys; zipfile.ZipFile(sys.argv[1]).extractall('.')" "$work/menu.zip")
  (cd "$game" && echo | timeout 120 "$WINE" cmd /c .Install_Menu.bat >"$work/console.txt" 2>&1)
  after=$(digests "$game")
  # The game's files that changed or went: the files of "before" not in "after" as they were.
  changed=$(LC_ALL=C comm -23 <(echo "$before") <(echo "$after") | awk '{print $1}' | tr '/' '\\' | sort -u)
  kept=$(sed -n 's/^kept: //p' <<<"$plan" | tr '|' '\n' | sed 's/^ //' | grep -v '^$' | sort -u)
  pack_refusals=$(sed -n 's/^pack: *//p' <<<"$plan")
  pack_refused=$(grep -o '\[line [0-9]* of the script' <<<"$pack_refusals" | grep -o '[0-9]*' | tr '\n' ' ')
  [[ -n $pack_refusals && -z $pack_refused ]] && pack_refused="(a pack file)"
  install_refused=$(sed -n 's/^install-refused: *//p' <<<"$plan")
  missed=$(LC_ALL=C comm -23 <(echo "$changed" | grep -v '^$' | tr 'A-Z' 'a-z' | LC_ALL=C sort -u) \
                    <(echo "$kept" | tr 'A-Z' 'a-z' | LC_ALL=C sort -u) | tr '\n' ' ')
  verdict_install="keeps all"
  if [[ -n $install_refused ]]; then verdict_install="refused, line $install_refused"
  elif grep -q '^error:' <<<"$plan"; then verdict_install="error"; fi
  verdict_pack="passes"
  [[ -n $pack_refused ]] && verdict_pack="refused, line $pack_refused"
  bad=""
  if [[ -z $install_refused && -n $missed ]]; then bad="the installer misses: $missed"; fi
  if grep -q '^error:' <<<"$plan"; then bad="the plan failed: $plan"; fi
  if [[ -z $pack_refused && -n $install_refused ]]; then bad="the pack check passes what the installer refuses"; fi
  printf '| %s | %s | %s | %s |\n' "$name" "$(echo $changed)" "$verdict_pack" "$verdict_install" >>"$work.md"
  if [[ -n $bad ]]; then
    echo "FAIL $name: $bad"; echo "  changed: $(echo $changed)"; echo "  plan: $plan"
    failures=$((failures + 1))
  else
    echo "ok   $name: changed [$(echo $changed)]; pack check $verdict_pack; installer $verdict_install"
  fi
done
cat "$work.md"
((own_session)) && wine_down
((failures == 0))
