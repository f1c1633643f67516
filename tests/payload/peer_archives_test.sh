#!/usr/bin/env bash
# Archives written by the tools players actually use extract to the same names, bytes
# and times as Info-ZIP unzip gives. Usage: peer_archives_test.sh UNZIPPER
set -euo pipefail
unzipper=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A small game folder: textures at the root, a subfolder, an empty folder, names with
# spaces and a leading dot, stored-worthy random data and well-compressible data.
mkdir -p src/fe/sub src/empty
printf 'ImpBIG /i fe\\local.viv a.bin a.bin /c\r\n' > src/.Install_Menu.bat
head -c 200000 /dev/urandom > src/fe/random.bin
head -c 300000 < <(yes 'LOGO_LRG_ALB.fsh') > "src/fe/sub/logo large.fsh"
printf '' > src/fe/empty.txt
printf 'read me\r\n' > "src/!READ ME!.txt"
# Even seconds: a DOS time has two-second steps.
find src -exec touch -d '2021-03-14 15:09:26' {} +

declare -A makers=(
  [infozip]='(cd src && zip -qr -X ../infozip.zip . && echo "a comment" | zip -qz ../infozip.zip)'
  [infozip-stored]='(cd src && zip -qr -0 ../infozip-stored.zip .)'
  [infozip-zip64]='(cd src && zip -qr -fz ../infozip-zip64.zip .)'
  [7zip]='(cd src && 7z a -tzip -bso0 -bsp0 ../7zip.zip . >/dev/null)'
  [bsdtar]='(cd src && bsdtar --format zip -cf ../bsdtar.zip .)'
  [python]='python3 - <<PY
import os, zipfile
with zipfile.ZipFile("python.zip", "w", zipfile.ZIP_DEFLATED) as z:
    for root, dirs, files in os.walk("src"):
        for n in sorted(dirs + files):
            p = os.path.join(root, n)
            z.write(p, os.path.relpath(p, "src"))
with zipfile.ZipFile("python-zip64.zip", "w", zipfile.ZIP_STORED, allowZip64=True) as z:
    for n in ("fe/random.bin", ".Install_Menu.bat"):
        with z.open(n, "w", force_zip64=True) as f:
            f.write(open(os.path.join("src", n), "rb").read())
PY'
)

failures=0
for name in "${!makers[@]}"; do
  eval "${makers[$name]}"
done
for archive in *.zip; do
  rm -rf ours theirs
  if ! "$unzipper" "$archive" ours; then
    echo "FAIL $archive: unzipper refused it"; failures=$((failures + 1)); continue
  fi
  unzip -qo "$archive" -d theirs
  if ! diff -r ours theirs >/dev/null; then
    echo "FAIL $archive: contents differ"; diff -r ours theirs | head -5; failures=$((failures + 1)); continue
  fi
  # Every file carries its entry's time, as unzip sets it.
  while IFS= read -r f; do
    if [[ $(stat -c %Y "ours/$f") != $(stat -c %Y "theirs/$f") ]]; then
      echo "FAIL $archive: time of $f differs"; failures=$((failures + 1)); break
    fi
  done < <(cd theirs && find . -type f)
  echo "ok   $archive"
done
[[ $failures -eq 0 ]]
