#!/usr/bin/env bash
# pack_installer's resource writer against the system's resource update functions: for
# both templates (the bundle's, without a payload, and the built installer, with one),
# the small pack and the sample, with and without a season, the installer made natively
# and the one made under Wine are the same bytes, and both are the bytes that the old
# way gives (the template's resources replaced by Wine's UpdateResource with the same
# resources); an independent PE reader finds each valid (checksum, one language per
# resource, sections in order, the template's file alignment kept).
#   run_resource_writer.sh PACK_INSTALLER.exe NATIVE_PACK_INSTALLER RESOURCE_UPDATE_COPY.exe
#                          TEMPLATE.exe BUNDLE_TEMPLATE.exe SMALL_PACK SAMPLE_FOLDER ABOUT.rtf WINE_ENV
set -uo pipefail
program=$1 native=$2 update_copy=$3 installer=$4 bundle=$5 small_pack=$6 sample=$7 about=$8
# shellcheck source=/dev/null
source "$9"
# shellcheck source=/dev/null
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_script.sh"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
py=/usr/bin/python3  # Debian's, with python3-pefile
wine_session "$(cd "$(dirname "$program")/.." && pwd)"
work=$(mktemp -d)
cleanup() {
  rm -rf "$work"
  end_wine_session
}
trap cleanup EXIT

cp "$about" "$work/about.rtf"
cat >"$work/season.txt" <<'SEASON'
title       = Install Tarvo Addons - 3. TARVO MENU 2026-2027
about       = about.rtf
version     = 3.0.0.1
product     = Tarvo Addons
description = TARVO MENU 2026-2027 for NHL 09
SEASON
alignment=$("$py" -c 'import pefile,sys; print(hex(pefile.PE(sys.argv[1], fast_load=True).OPTIONAL_HEADER.FileAlignment))' "$installer")

for template in "$bundle" "$installer"; do
  for pack in "$small_pack" "$sample"; do
    for season in "" "$work/season.txt"; do
      name="$(basename "$template" .exe) + $(basename "$pack")${season:+ + season}"
      args=() wargs=()
      [[ -n $season ]] && args=(--season "$season") wargs=(--season "$(win "$season")")
      # One output name for both: the version block carries it.
      rm -rf "$work/n" "$work/w" "$work"/*.exe && mkdir "$work/n" "$work/w"
      "$native" "$pack" "$work/n/New.exe" --template "$template" "${args[@]}" >/dev/null 2>"$work/err" ||
        { fail "$name: native run: $(tail -n1 "$work/err")"; continue; }
      # With a season Windows' rich-edit control gives the About window's plain copy;
      # without a desktop it is left out, as on Linux, so that both runs can be compared.
      DISPLAY='' "$WINE" "$program" "$(win "$pack")" "$(win "$work/w/New.exe")" --template "$(win "$template")" \
        "${wargs[@]}" >/dev/null 2>"$work/err" || { fail "$name: run under Wine: $(tail -n1 "$work/err")"; continue; }
      mv "$work/n/New.exe" "$work/native.exe" && mv "$work/w/New.exe" "$work/wine.exe"
      cmp -s "$work/native.exe" "$work/wine.exe" && ok "$name: the same bytes natively and under Wine" ||
        fail "$name: native and Wine installers differ: $(cmp "$work/native.exe" "$work/wine.exe")"
      "$WINE" "$update_copy" "$(win "$template")" "$(win "$work/wine.exe")" "$(win "$work/old.exe")" 2>"$work/err" ||
        { fail "$name: the resource update failed: $(cat "$work/err")"; continue; }
      cmp -s "$work/old.exe" "$work/wine.exe" && ok "$name: the same bytes as the resource update functions'" ||
        fail "$name: differs from the resource update's: $(cmp -l "$work/old.exe" "$work/wine.exe" | head -n3 | tr '\n' ' ')"
      "$py" "$here/check_pe.py" "$work/wine.exe" "$alignment" >"$work/check" && ok "$name: $(tail -n1 "$work/check")" ||
        fail "$name: $(cat "$work/check")"
    done
  done
done

echo "--- with a desktop, the season's plain copy comes from the rich-edit control"
"$WINE" "$program" "$(win "$small_pack")" "$(win "$work/desk.exe")" --template "$(win "$bundle")" \
  --season "$(win "$work/season.txt")" >/dev/null 2>&1 || fail "season run with a desktop"
"$WINE" "$update_copy" "$(win "$bundle")" "$(win "$work/desk.exe")" "$(win "$work/old.exe")" 2>/dev/null &&
  cmp -s "$work/old.exe" "$work/desk.exe" && ok "the same bytes as the resource update functions'" ||
  fail "with a desktop: differs from the resource update's"
"$py" "$here/check_pe.py" "$work/desk.exe" "$alignment" >"$work/check" && ok "$(tail -n1 "$work/check")" ||
  fail "$(cat "$work/check")"

verdict
