#!/usr/bin/env bash
# Benchmarks the payload packer (bin/payload_packer, what pack_installer and the build
# run) against the ZIP writers people already use, side by side in one run: Info-ZIP's
# zip at the same level (one thread) and 7-Zip's ZIP writer (two threads, as the packer
# uses). Two packs: the built-in sample payload (764 files, 186 MB of compressible
# placeholders) and the small example pack with one incompressible file of SIZE bytes
# (default 1 GB) as its menu texture, whose
# compressed entry the packer streams straight into the archive. Prints a Markdown
# table of median wall time and median peak memory over --runs runs, with ratios to the
# packer; everything lands in build/release/bench-pack/.
#
#   bash bench/pack.sh [--runs N] [--size BYTES]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
build=$root/build/release
work=$build/bench-pack
runs=3
size=1000000000
while (($#)); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    *) echo "usage: bash bench/pack.sh [--runs N] [--size BYTES]" >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target payload_packer payload_archive >/dev/null
packer=$build/bin/payload_packer
sample=$build/resources/payload/sample
mkdir -p "$work"
big=$work/incompressible
# The small example pack, its menu texture replaced by noise: a pack the check passes.
if [[ ! -f $big/menu.fsh || $(stat -c %s "$big/menu.fsh") != "$size" ]]; then
  rm -rf "$big" && mkdir -p "$big"
  cp -r "$root/tests/tools/small_pack/." "$big/"
  head -c "$size" /dev/urandom >"$big/menu.fsh"
fi

# One measurement: wall seconds and peak resident kilobytes of a command.
measure() {
  local out=$1
  shift
  rm -f "$out"
  /usr/bin/time -f '%e %M' -o "$work/time.txt" "$@" >/dev/null 2>&1
  cat "$work/time.txt"
}
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

table=$work/results.md
{
  echo "| pack | tool | wall s (median of $runs) | ratio | peak MiB (median) | ratio | archive bytes |"
  echo "|---|---|---:|---:|---:|---:|---:|"
} >"$table"
for name in sample incompressible; do
  folder=$sample
  [[ $name == incompressible ]] && folder=$big
  declare -A wall=() peak=() bytes=()
  tools=(payload_packer zip-6 7z-zip-mx5)
  for ((r = 0; r < runs; r++)); do
    for tool in "${tools[@]}"; do  # interleaved, so that a burst of load falls on all alike
      out=$work/$tool.zip
      case $tool in
        payload_packer) line=$(measure "$out" "$packer" "$folder" "$out") ;;
        zip-6) line=$(cd "$folder" && measure "$out" zip -q -6 -X "$out" -- * .Install_Menu.bat) ;;
        7z-zip-mx5) line=$(cd "$folder" && measure "$out" 7z a -tzip -mx=5 -mmt=2 "$out" -- * .Install_Menu.bat) ;;
      esac
      wall[$tool]+="${line% *} "
      peak[$tool]+="${line#* } "
      bytes[$tool]=$(stat -c %s "$out")
    done
  done
  base_wall=$(tr ' ' '\n' <<<"${wall[payload_packer]}" | grep . | median)
  base_peak=$(tr ' ' '\n' <<<"${peak[payload_packer]}" | grep . | median)
  for tool in "${tools[@]}"; do
    w=$(tr ' ' '\n' <<<"${wall[$tool]}" | grep . | median)
    p=$(tr ' ' '\n' <<<"${peak[$tool]}" | grep . | median)
    printf '| %s | %s | %.2f | %.2f | %.1f | %.2f | %s |\n' "$name" "$tool" "$w" "$(echo "$w / $base_wall" | bc -l)" \
      "$(echo "$p / 1024" | bc -l)" "$(echo "$p / $base_peak" | bc -l)" "${bytes[$tool]}" >>"$table"
  done
  unset wall peak bytes
done
rm -f "$work"/*.zip
cat "$table"
