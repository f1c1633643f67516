#!/usr/bin/env bash
# What keeping the game's files costs an install: the installer's keeping of 15 stand-in
# game archives (400 MB in all, sizes as uneven as the game's) before the script runs,
# on the first install (everything copied, then compared) and on a later one (all kept
# already: nothing copied), side by side in one hyperfine run with a plain cp of the
# same files, and beside the same program given no files (its start and end alone, which
# a later install should not pass). Prints a Markdown table of medians and ratios;
# results land in build/release/bench/keep/. The machine may be shared: medians, not
# means, and the ratios against cp measured in the same run are what to read.
#
#   bash bench/keep_originals.sh [--runs N]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
runs=10
while (($#)); do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    *) echo "usage: bash bench/keep_originals.sh [--runs N]" >&2; exit 2 ;;
  esac
done
for tool in hyperfine python3 cmake ninja; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

echo "== release build" >&2
cmake --preset release >/dev/null
cmake --build --preset release --target keep_originals >&2
keep=$root/build/release/bin/keep_originals
work=$root/build/release/bench/keep
game=$work/game
rm -rf "$work"
mkdir -p "$game"/{fe,preload,gamedata}

# The archives the sample script changes, one shy of its sixteen, 400 MiB together.
files=(fe/local.viv preload/fboot.viv fe/bgapt.viv fe/pnapt.viv preload/fmisc.viv fe/gameapt.viv
       gamedata/misc.viv gamedata/aidata.viv fe/tlogoapt.viv preload/faudio.viv preload/gaudio.viv
       preload/gaudiofa.viv preload/czone.viv preload/gmisc.viv preload/fapt.viv)
python3 - "$game" "${files[@]}" <<'PY'
import os, sys
game, files = sys.argv[1], sys.argv[2:]
weights = [3, 9, 2, 5, 4, 3, 6, 1, 12, 10, 14, 8, 7, 11, 5]
total = 400 << 20
for name, weight in zip(files, weights):
    size = total * weight // sum(weights)
    with open(os.path.join(game, name), "wb") as f:
        for _ in range(size >> 20):
            f.write(os.urandom(1 << 20))
        f.write(os.urandom(size & ((1 << 20) - 1)))
PY

copy=$work/copy
hyperfine --runs "$runs" --warmup 1 --export-json "$work/results.json" \
  --prepare "rm -rf '$copy' && mkdir -p '$copy'" --prepare "rm -rf '$game/Addons backup'" --prepare true \
  --prepare true \
  -n "plain copy (cp)" -n "first install: keep" -n "later install: all kept" \
  -n "the same program given no files" \
  "cd '$game' && cp --parents --preserve=mode,timestamps ${files[*]} '$copy'" \
  "'$keep' '$game' ${files[*]}" \
  "'$keep' '$game' ${files[*]}" \
  "'$keep' '$game'" >&2

python3 - "$work/results.json" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
base = statistics.median(results[0]["times"])
print("| what | median | min | max | vs cp |")
print("|---|---:|---:|---:|---:|")
for r in results:
    m = statistics.median(r["times"])
    print(f"| {r['command']} | {m * 1000:.1f} ms | {min(r['times']) * 1000:.1f} ms | "
          f"{max(r['times']) * 1000:.1f} ms | {m / base:.2f} |")
PY
