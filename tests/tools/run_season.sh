#!/usr/bin/env bash
# pack_installer under Wine, as an add-on maker ships a season: the installer made with
# a season file shows the new title and About document through its windows, and an
# independent PE reader (pefile) finds the new version block, one payload, a checksum
# that adds up and no symbols; a signed template gives an unsigned output that can be
# signed; a template with a payload in two languages gives one. Then the faults a maker
# meets (an output held open, a read-only folder, a full disk, Ctrl+C, a killed run, an
# archive past its limit, a refused season) each say what to do and leave nothing.
# The season is made from the bundle's template, the installer without a payload.
#   run_season.sh PACK_INSTALLER TEMPLATE BUNDLE_TEMPLATE SEASON_VIEW SMALL_PACK PICTURE.png BUILD_DIR WINE_ENV
set -uo pipefail
program=$1 template=$2 bundle_template=$3 view=$4 small_pack=$5 picture=$6 build=$7
# shellcheck source=/dev/null
source "$8"
# shellcheck source=/dev/null
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_script.sh"
wine_session "$(cd "$(dirname "$program")/.." && pwd)"
py=/usr/bin/python3  # Debian's, with python3-pefile
work=$(mktemp -d)
shots=$build/season-screenshots
mkdir -p "$shots"
holder=
cleanup() {
  [[ -n $holder ]] && kill "$holder" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
  end_wine_session
}
trap cleanup EXIT
run() { "$WINE" "$program" "$@" 2>"$work/stderr" | tr -d '\r' >"$work/stdout"; echo "${PIPESTATUS[0]}" >"$work/status"; }
status() { cat "$work/status"; }
last() { tail -n1 "$work/stderr" | tr -d '\r'; }
listing() { ls -A "$1" | tr '\n' ' '; }
# What a check compares: whether a file holds a text (grep's arguments), whether a path
# is there, whether a command succeeds, whether two files are the same bytes.
found() { if grep -q "$@" 2>/dev/null; then echo found; else echo missing; fi; }
present() { if [[ -e $1 ]]; then echo present; else echo absent; fi; }
succeeds() { if "$@" >/dev/null 2>&1; then echo yes; else echo no; fi; }
same_bytes() { if cmp -s "$1" "$2"; then echo same; else echo changed; fi; }

pack=$work/pack
cp -r "$small_pack" "$pack"
out=$work/out
mkdir -p "$out"

echo "--- a season: title, About document with a picture, version"
"$py" - "$picture" "$work/about-2027.rtf" <<'PY'
import binascii, struct, sys
png = open(sys.argv[1], 'rb').read()
w, h = struct.unpack('>II', png[16:24])
digits = binascii.hexlify(png).decode()
pict = '\r\n'.join(digits[i:i + 78] for i in range(0, len(digits), 78))
rtf = ('{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n'
       '\\pard\\sa100\\sb100\\f0\\fs24 {\\b SEASON 2026-2027}\\par\r\n'
       'Welcome to the third TARVO MENU.\\par\r\n'
       '{\\pict\\pngblip\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\r\n%s}\\par\r\n'
       'What\\rquote s new in version 3.0\\par\r\n}\r\n') % (w, h, 15 * w, 15 * h, pict)
open(sys.argv[2], 'w', newline='').write(rtf)
PY
title='Install Tarvo Addons - 3. TARVO MENU 2026-2027'
cat >"$work/season.txt" <<SEASON
# The 2026-2027 season
title       = $title
about       = about-2027.rtf
version     = 3.0.0.1
product     = Tarvo Addons
description = TARVO MENU 2026-2027 for NHL 09
SEASON
run "$(win "$pack")" "$(win "$out")\\Season.exe" --season "$(win "$work")\\season.txt" --template "$(win "$bundle_template")"
check "a season is made: exit code" 0 "$(status)"
check "a season is made: the installer" present "$(present "$out/Season.exe")"
[[ $(status) == 0 ]] || cat "$work/stderr"
"$WINE" "$view" "$(win "$out")\\Season.exe" "$(win "$shots")" 2>/dev/null | tr -d '\r' >"$work/view.txt"
check "the main window's caption is the season's title" "caption: $title" "$(grep '^caption:' "$work/view.txt")"
check "the About window shows the season's document" found \
  "$(found '^about text: SEASON 2026-2027 | Welcome to the third TARVO MENU\. |.*version 3\.0' "$work/view.txt")"
check "the installer ends normally" "ended: 0" "$(grep '^ended:' "$work/view.txt")"
for shot in main about; do
  [[ -f $shots/$shot.bmp ]] && convert "$shots/$shot.bmp" "$shots/season-$shot.png" 2>/dev/null
done
"$py" - "$out/Season.exe" >"$work/pe.txt" 2>&1 <<'PY'
import sys, pefile
pe = pefile.PE(sys.argv[1])
fixed = pe.VS_FIXEDFILEINFO[0]
print('fixed %d.%d.%d.%d' % (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF))
print('product fixed %d.%d.%d.%d' % (fixed.ProductVersionMS >> 16, fixed.ProductVersionMS & 0xFFFF, fixed.ProductVersionLS >> 16, fixed.ProductVersionLS & 0xFFFF))
for info in pe.FileInfo[0]:
    for table in getattr(info, 'StringTable', []):
        for key, value in sorted(table.entries.items()):
            print('string %s=%s' % (key.decode(), value.decode()))
print('checksum', 'right' if pe.OPTIONAL_HEADER.CheckSum == pe.generate_checksum() else 'wrong')
print('symbols', pe.FILE_HEADER.PointerToSymbolTable, pe.FILE_HEADER.NumberOfSymbols)
print('debug sections', sum(s.Name.startswith(b'.debug') for s in pe.sections))
print('security', pe.OPTIONAL_HEADER.DATA_DIRECTORY[4].VirtualAddress, pe.OPTIONAL_HEADER.DATA_DIRECTORY[4].Size)
for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    for n in t.directory.entries:
        if n.name is not None and str(n.name) == 'MENU':
            print('MENU languages', ' '.join(str(l.id) for l in n.directory.entries))
PY
for line in 'fixed 3.0.0.1' 'product fixed 3.0.0.1' 'string FileVersion=3.0.0.1' 'string ProductVersion=3.0.0.1' \
  'string ProductName=Tarvo Addons' 'string FileDescription=TARVO MENU 2026-2027 for NHL 09' 'checksum right' \
  'string OriginalFilename=Season.exe' 'string InternalName=Season' \
  'symbols 0 0' 'debug sections 0' 'security 0 0' 'MENU languages 0'; do
  check "pefile: $line" "$line" "$(grep -xF -- "$line" "$work/pe.txt")"
done
# Wine's rich edit draws no PNG picture: the About form carries the document with its
# PNG picture as a bitmap over white (which both controls draw), and everything else
# as it is.
"$py" - "$out/Season.exe" "$work/about-2027.rtf" "$picture" >"$work/form.txt" 2>&1 <<'PY'
import re, struct, sys, pefile
pe = pefile.PE(sys.argv[1])
form = b''.join(pe.get_data(l.data.struct.OffsetToData, l.data.struct.Size) for t in pe.DIRECTORY_ENTRY_RESOURCE.entries
                for n in t.directory.entries if str(n.name) == 'TOADDONECHFORM' for l in n.directory.entries)
found = re.search(rb'\n *Rtf = \{([0-9A-F\s]*)\}', form)
stored = bytes.fromhex(found.group(1).decode()) if found else b''
written = open(sys.argv[2], 'rb').read()
w, h = struct.unpack('>II', open(sys.argv[3], 'rb').read()[16:24])
pict = re.compile(rb'\{\\pict[^}]*\}')
bitmap = re.search(rb'\{\\pict\\dibitmap0\\picw(\d+)\\pich(\d+)\\picwgoal(\d+)\\pichgoal(\d+)\r\n([0-9a-f\r\n]*)\}', stored)
dib = bytes.fromhex(bitmap.group(5).decode().replace('\r\n', '')) if bitmap else b''
same_rest = pict.sub(b'PICT', stored) == pict.sub(b'PICT', written)
# A white column wider (see tools/shared/png_image.h), the goal size at the maker's scale.
right = bitmap and (int(bitmap.group(1)), int(bitmap.group(2)), int(bitmap.group(3)), int(bitmap.group(4))) == \
    (w + 1, h, 15 * (w + 1), 15 * h) and struct.unpack('<IiiHH', dib[:16]) == (40, w + 1, h, 1, 32) \
    and len(dib) == 40 + 4 * (w + 1) * h + 4
print('about document', 'as written, the picture a bitmap' if same_rest and right and b'pngblip' not in stored else 'changed')
PY
check "the About form carries the document, its picture as a bitmap" \
  'about document as written, the picture a bitmap' "$(grep '^about document' "$work/form.txt")"
check "no scratch file left" 'Season.exe ' "$(listing "$out")"

echo "--- a signed template: the output is unsigned and valid, and can be signed"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj '/CN=Tarvo test signer' >/dev/null 2>&1
osslsigncode sign -certs "$work/cert.pem" -key "$work/key.pem" -in "$template" -out "$work/signed.exe" >/dev/null 2>&1
check "the template is signed" yes "$(succeeds osslsigncode verify -CAfile "$work/cert.pem" -in "$work/signed.exe")"
run "$(win "$pack")" "$(win "$out")\\FromSigned.exe" --template "$(win "$work")\\signed.exe"
check "made from it: exit code" 0 "$(status)"
check "and told that the signature is not carried over" found \
  "$(found -F 'is signed. Its signature is not carried over' "$work/stderr")"
"$py" - "$out/FromSigned.exe" >"$work/pe2.txt" <<'PY'
import sys, pefile
pe = pefile.PE(sys.argv[1])
print('security', pe.OPTIONAL_HEADER.DATA_DIRECTORY[4].VirtualAddress, pe.OPTIONAL_HEADER.DATA_DIRECTORY[4].Size)
print('checksum', 'right' if pe.OPTIONAL_HEADER.CheckSum == pe.generate_checksum() else 'wrong')
PY
check "the output has no security directory" 'security 0 0' "$(grep '^security' "$work/pe2.txt")"
check "and a right checksum" 'checksum right' "$(grep '^checksum' "$work/pe2.txt")"
osslsigncode verify -in "$out/FromSigned.exe" >"$work/verify.txt" 2>&1
check "osslsigncode finds no signature in it" found "$(found -F 'No signature found' "$work/verify.txt")"
osslsigncode sign -certs "$work/cert.pem" -key "$work/key.pem" -in "$out/FromSigned.exe" -out "$out/Signed.exe" >/dev/null 2>&1
check "make, then sign: the signed output verifies" yes \
  "$(succeeds osslsigncode verify -CAfile "$work/cert.pem" -in "$out/Signed.exe")"
rm -f "$out/Signed.exe"

echo "--- a template with its payload in two languages gives one"
cp "$template" "$work/two.exe"
"$WINE" "$view" addlang "$(win "$work")\\two.exe" 2>/dev/null
"$py" -c "import pefile,sys; pe=pefile.PE(sys.argv[1]); print(' '.join(str(l.id) for t in pe.DIRECTORY_ENTRY_RESOURCE.entries for n in t.directory.entries if str(n.name)=='MENU' for l in n.directory.entries))" \
  "$work/two.exe" >"$work/langs.txt" 2>&1
check "the template has MENU in two languages ($(cat "$work/langs.txt"))" 2 "$(wc -w <"$work/langs.txt")"
run "$(win "$pack")" "$(win "$out")\\FromTwo.exe" --template "$(win "$work")\\two.exe"
check "made from it: exit code" 0 "$(status)"
check "made from it, saying so" found "$(found -F 'carries a payload in 2 language(s) (0000, 0409)' "$work/stderr")"
"$py" -c "import pefile,sys; pe=pefile.PE(sys.argv[1]); print(' '.join(str(l.id) for t in pe.DIRECTORY_ENTRY_RESOURCE.entries for n in t.directory.entries if str(n.name)=='MENU' for l in n.directory.entries))" \
  "$out/FromTwo.exe" >"$work/langs2.txt" 2>&1
check "the output has one MENU, language-neutral" 0 "$(cat "$work/langs2.txt")"

echo "--- a template with a symbol table after its sections stays readable"
x86_64-w64-mingw32-objcopy --add-symbol tarvo_marker=.text:0x10,global \
  --add-symbol a_symbol_name_long_enough_for_the_string_table=.data:0,global "$template" "$work/symbols.exe" 2>/dev/null
if [[ $("$py" -c "import pefile,sys; print(pefile.PE(sys.argv[1]).FILE_HEADER.PointerToSymbolTable)" "$work/symbols.exe") != 0 ]]; then
  run "$(win "$pack")" "$(win "$out")\\FromSymbols.exe" --template "$(win "$work")\\symbols.exe"
  check "made from it: exit code" 0 "$(status)"
  check "and objdump still reads its symbols" found \
    "$(x86_64-w64-mingw32-objdump -t "$out/FromSymbols.exe" | found a_symbol_name_long_enough_for_the_string_table)"
  "$py" -c "import pefile,sys; pe=pefile.PE(sys.argv[1]); print('checksum', 'right' if pe.OPTIONAL_HEADER.CheckSum == pe.generate_checksum() else 'wrong')" \
    "$out/FromSymbols.exe" >"$work/pe3.txt" 2>&1
  check "and its checksum adds up" 'checksum right' "$(grep '^checksum' "$work/pe3.txt")"
else
  fail "objcopy made no template with a symbol table"
fi

echo "--- refusals before any packing, each naming the file, the reason and the next step"
refused() {  # refused WHAT MESSAGE ARGS...
  local what=$1 message=$2
  shift 2
  local before
  before=$(listing "$out")
  run "$@"
  if [[ $(status) == 1 && ! -s $work/stdout ]] && grep -qF -- "$message" "$work/stderr"; then
    ok "$what: $(last)"
  else
    fail "$what: exit $(status), stderr '$(tr -d '\r' <"$work/stderr")'"
  fi
  grep -q 'Error: \|EPackError\|EFCreateError\|EWriteError' "$work/stderr" && fail "$what: a class name reached the maker"
  [[ $(listing "$out") == "$before" ]] || fail "$what: the output folder changed: $(listing "$out")"
}
cp "$work/season.txt" "$work/bad.txt"
sed -i 's/^version .*/version = 3.0.1/' "$work/bad.txt"
refused "a version of three numbers" 'the version "3.0.1" is not four numbers' \
  "$(win "$pack")" "$(win "$out")\\Bad.exe" --season "$(win "$work")\\bad.txt"
cp "$work/season.txt" "$work/bad.txt"
sed -i "s/^title .*/title = $title - the big season with every league, every team and more/" "$work/bad.txt"
refused "a title over the caption's room" 'Shorten it by at least' \
  "$(win "$pack")" "$(win "$out")\\Bad.exe" --season "$(win "$work")\\bad.txt"
head -c 3000 "$work/about-2027.rtf" >"$work/cut.rtf"
cp "$work/season.txt" "$work/bad.txt"
sed -i 's/^about .*/about = cut.rtf/' "$work/bad.txt"
refused "an About document cut short" 'cut.rtf" cannot be used: it ends with' \
  "$(win "$pack")" "$(win "$out")\\Bad.exe" --season "$(win "$work")\\bad.txt"
"$py" -c "print('{\\\\rtf1 ' + 'Every team, every league. ' * 1400 + '}')" >"$work/long.rtf"
cp "$work/season.txt" "$work/bad.txt"
sed -i 's/^about .*/about = long.rtf/' "$work/bad.txt"
refused "an About document longer than the rich edit holds" 'most 32,767 characters of text' \
  "$(win "$pack")" "$(win "$out")\\Bad.exe" --season "$(win "$work")\\bad.txt"
run "$(win "$pack")" "$(win "$out")\\Bad.exe" --tempate "$(win "$template")"
check "a misspelt option: exit code" 2 "$(status)"
check "a misspelt option is named" found "$(found -F 'unknown option "--tempate"' "$work/stderr")"
mkdir -p "$work/locked"
chmod a-w "$work/locked"
if [[ $(id -u) != 0 ]]; then
  run "$(win "$pack")" "$(win "$work/locked")\\Season.exe"
  check "a read-only folder: exit code" 1 "$(status)"
  check "a read-only folder is named as the output's: $(last)" found \
    "$(found -F "Cannot create \"$(win "$work/locked")\\Season.exe\": access is denied" "$work/stderr")"
  check "and refused before packing" missing "$(found packing "$work/stderr")"
  check "and nothing written there" '' "$(ls -A "$work/locked")"
else
  echo "skip the read-only folder: root writes anywhere"
fi
cp "$out/Season.exe" "$out/ReadOnly.exe" && chmod a-w "$out/ReadOnly.exe"
refused "an existing output that is read-only" 'ReadOnly.exe" exists and is read-only. Clear its read-only mark' \
  "$(win "$pack")" "$(win "$out")\\ReadOnly.exe"
check "the read-only output is unchanged" same "$(same_bytes "$out/Season.exe" "$out/ReadOnly.exe")"
rm -f "$out/ReadOnly.exe"
cp "$out/Season.exe" "$out/Held.exe"
"$WINE" "$view" hold "$(win "$out")\\Held.exe" 60 >"$work/hold.txt" 2>/dev/null &
holder=$!
for _ in $(seq 100); do grep -q holding "$work/hold.txt" 2>/dev/null && break; sleep 0.2; done
refused "an output another program holds" 'Held.exe": another program has it open. Close that program' \
  "$(win "$pack")" "$(win "$out")\\Held.exe"
check "the held output is unchanged" same "$(same_bytes "$out/Season.exe" "$out/Held.exe")"
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null; holder=
rm -f "$out/Held.exe"

echo "--- a full disk"
full=$build/pack-full-disk
if mountpoint -q "$full" 2>/dev/null && [[ -w $full ]]; then
  rm -rf "${full:?}"/*
  head -c 3000000 /dev/urandom >"$pack/zz_noise.fsh"
  run "$(win "$pack")" "$(win "$full")\\Season.exe"
  # The scratch file that failed is named: the installer or its archive beside it.
  check "a full disk: exit code" 1 "$(status)"
  check "says which file filled the disk and what to do: $(last)" found \
    "$(found -E 'Season\.exe\.unfinished(\.zip)?": the disk is full\. Free some space on that disk, or write to another disk\.' \
      "$work/stderr")"
  check "and leaves nothing on it" '' "$(ls -A "$full")"
  rm -f "$pack/zz_noise.fsh"
else
  echo "skip the full disk: no small disk mounted at $full (it needs root's preparation)"
fi

echo "--- Ctrl+C, and a run killed outright"
head -c 400000000 /dev/urandom >"$pack/zz_big.fsh"
stop_run() {  # stop_run SIGNAL [SECOND_RUN]: starts a run, signals it once it packs
  local pid attempt
  for attempt in 1 2; do
    "$WINE" "$program" "$(win "$pack")" "$(win "$out")\\Stopped.exe" 2>"$work/stderr" >"$work/stdout" &
    pid=$!
    for _ in $(seq 200); do
      [[ -e $out/Stopped.exe.unfinished.zip ]] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && break
    # Ended before it packed, so no signal can reach it: said, with what it printed, and
    # started once more. Wine now and then ends a process it starts before its first
    # line; a run that refuses to start refuses again, and the checks below name it.
    wait "$pid"
    echo "note: the run to stop ended before it packed (exit $?, attempt $attempt): $(tr -d '\r' <"$work/stderr" | tail -n1)"
  done
  sleep 1
  if [[ -n ${2:-} ]]; then
    "$WINE" "$program" "$(win "$pack")" "$(win "$out")\\Stopped.exe" 2>"$work/second.txt" >/dev/null
    echo $? >"$work/second_status"
  fi
  kill "-$1" "$pid"
  wait "$pid"
  echo $? >"$work/status"
}
stop_run INT second
check "a second run for the same output meanwhile: exit code" 1 "$(cat "$work/second_status")"
check "a second run for the same output meanwhile is refused: $(tail -n1 "$work/second.txt" | tr -d '\r')" found \
  "$(found -F 'Another run is writing' "$work/second.txt")"
check "Ctrl+C: exit code" 1 "$(status)"
check "Ctrl+C stops the run and says so: $(last)" found "$(found -F 'Stopped before the end, as asked' "$work/stderr")"
check "and leaves nothing" '' "$(find "$out" -maxdepth 1 -name '*Stopped*' -printf '%f ')"
stop_run KILL
check "a killed run leaves no installer ($(listing "$out"))" absent "$(present "$out/Stopped.exe")"
check "but files named unfinished" present "$(present "$out/Stopped.exe.unfinished")"
rm "$pack/zz_big.fsh"
run "$(win "$pack")" "$(win "$out")\\Stopped.exe"
check "the next run: exit code" 0 "$(status)"
check "the next run says it removes them" found "$(found -F 'left by an earlier run that was stopped' "$work/stderr")"
check "and removes them" '' "$(find "$out" -maxdepth 1 -name '*unfinished*' -printf '%f ')"

echo "--- an archive past its limit"
head -c 1100000000 /dev/urandom >"$pack/zz_huge.fsh"
run "$(win "$pack")" "$(win "$out")\\Huge.exe"
check "an archive past its limit: exit code" 1 "$(status)"
check "refused with the reason: $(last | cut -c1-140)..." found \
  "$(found -F 'The archive would pass 1073741824 bytes at "zz_huge.fsh"' "$work/stderr")"
check "and nothing left" '' "$(find "$out" -maxdepth 1 -name '*Huge*' -printf '%f ')"
rm "$pack/zz_huge.fsh"

echo "--- a script the command interpreter cannot read"
# Notepad's "Unicode" (UTF-16 with its mark) runs nothing; a UTF-8 mark spoils the first
# command. Both are refused before anything is packed.
cp "$pack/.Install_Menu.bat" "$work/script.bat"
for form in utf16 bom; do
  if [[ $form == utf16 ]]; then
    { printf '\xff\xfe'; iconv -f ASCII -t UTF-16LE "$work/script.bat"; } >"$pack/.Install_Menu.bat"
    says='is saved as UTF-16'
  else
    { printf '\xef\xbb\xbf'; cat "$work/script.bat"; } >"$pack/.Install_Menu.bat"
    says='begins with a UTF-8 byte-order mark'
  fi
  run "$(win "$pack")" "$(win "$out")\\Script_$form.exe"
  check "a $form script: exit code" 1 "$(status)"
  check "a $form script is refused: $(grep -m1 refused "$work/stdout" "$work/stderr" | cut -c1-120)..." found \
    "$(found -F "$says" "$work/stdout" "$work/stderr")"
  check "and nothing written" '' "$(find "$out" -maxdepth 1 -name '*Script_*' -printf '%f ')"
done
cp "$work/script.bat" "$pack/.Install_Menu.bat"

echo "--- a folder name beyond ASCII prints as it is"
mkdir -p "$work/Sezóna 2027"
run "$(win "$pack")" "$(win "$work/Sezóna 2027")\\Season.exe"
check "the summary line names it in UTF-8: $(cat "$work/stdout")" found "$(found -F 'Sezóna 2027' "$work/stdout")"

verdict
