#!/usr/bin/env bash
# Makes the add-on maker's bundle from a Windows build of this checkout:
#   bash scripts/make-bundle.sh [BUILD_DIR]      (default build/windows)
# It builds what the bundle needs (the payload-free installer template and
# pack_installer.exe) and writes BUILD_DIR/bundle/tarvo-addon-maker/ with the template
# as TarvoMenu.exe, pack_installer.exe, the maker's read-me, a season file and About
# document to start from and SHA256SUMS.txt, and the same as BUILD_DIR/bundle/
# tarvo-addon-maker.zip. The same commit gives the same bytes in any build folder: the
# programs are reproducible, and the zip's entries carry one fixed time in name order.
set -euo pipefail
export LC_ALL=C  # one order of names wherever it runs
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/windows}
bash "$root/scripts/setup.sh"
if [[ ! -f $build/CMakeCache.txt ]]; then
  (cd "$root" && cmake --preset windows -B "$build" >/dev/null)
fi
cmake --build "$build" --target TarvoMenu-template pack_installer about_document

name=tarvo-addon-maker
out=$build/bundle/$name
rm -rf "$build/bundle"
mkdir -p "$out"
cp "$build/bin/TarvoMenu-template.exe" "$out/TarvoMenu.exe"
cp "$build/bin/pack_installer.exe" "$out/pack_installer.exe"
cp "$root/resources/maker/READ-ME-MAKER.txt" "$out/READ-ME-MAKER.txt"
cp "$root/resources/maker/season-example.txt" "$out/season-example.txt"
cp "$build/resources/about/about.rtf" "$out/about-example.rtf"
sums=$(cd "$out" && sha256sum -- *)
printf '%s\n' "$sums" | sed 's/$/\r/' >"$out/SHA256SUMS.txt"

# A zip any Windows opens, the same bytes every time: names in order, one time for all.
/usr/bin/env python3 - "$out" "$build/bundle/$name.zip" "$name" <<'PY'
import os, sys, zipfile
folder, archive, name = sys.argv[1:]
with zipfile.ZipFile(archive, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for entry in sorted(os.listdir(folder)):
        info = zipfile.ZipInfo(name + '/' + entry, date_time=(2000, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        info.create_system = 0
        with open(os.path.join(folder, entry), 'rb') as f:
            z.writestr(info, f.read())
PY
echo "bundle: $build/bundle/$name.zip"
(cd "$out" && cat SHA256SUMS.txt | tr -d '\r')
