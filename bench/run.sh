#!/usr/bin/env bash
# Benchmarks the installer's ZIP reader (bin/unzipper) against the archive tools people
# already use and against a plain zlib loop, side by side in one run, and prints a
# Markdown table; then the same on 10,000 tiny entries, where the cost per file shows.
# Then the memory check, the instruction counts, the Windows build under Wine, and the
# installer's start under Wine: the time to its window and the memory it holds while it
# waits, for the sample and for an installer of 1 GiB. Everything lands in
# build/release/bench/ (results.md is the table).
#
#   bash bench/run.sh [--archive ZIP] [--rounds N] [--runs N] [--warmup N]
#                     [--no-memory] [--no-callgrind] [--no-wine]
#
# The timings come from --rounds hyperfine runs (default 15) over all the extractors in
# turn, each timing --runs runs (default 1) per extractor, pooled; the first round starts
# with --warmup warm-up runs (default 2) of each, and each round starts with the next
# extractor. On a machine shared with other work a burst of load then falls on all
# extractors alike rather than on whichever one was running.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
build=$root/build/release
work=$build/bench

archive=
rounds=15
runs=1
warmup=2
memory=1
callgrind=1
wine=1
while (($#)); do
  case $1 in
    --archive) archive=$(realpath "$2"); shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --no-memory) memory=0; shift ;;
    --no-callgrind) callgrind=0; shift ;;
    --no-wine) wine=0; shift ;;
    *) echo "usage: bash bench/run.sh [--archive ZIP] [--rounds N] [--runs N] [--warmup N]" \
            "[--no-memory] [--no-callgrind] [--no-wine]" >&2; exit 2 ;;
  esac
done

for tool in hyperfine unzip bsdtar 7z python3 valgrind /usr/bin/time cmake ninja; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

echo "== release build" >&2
cmake --preset release >/dev/null
cmake --build --preset release --target unzipper zlib_loop entry_list_bytes digest_file payload_archive >&2
archive=${archive:-$build/resources/payload/menu.zip}
[[ -f $archive ]] || { echo "bench: no archive $archive" >&2; exit 1; }

# Every run extracts into a fresh empty folder next to the archive's build folder, on
# the same file system.
mkdir -p "$work"
out=$work/out
results=$work/results
rm -rf "$results" "$out"
mkdir -p "$results"
fresh="bash -c 'rm -rf $out && mkdir $out'"

names=(
  "bin/unzipper"
  "Info-ZIP unzip -qo"
  "bsdtar -xf"
  "7-Zip 7z x -y"
  "Python zipfile extractall"
  "zlib loop (bench/zlib_loop)"
  "zlib loop, no write (inflate + CRC)"
)
commands=(
  "$build/bin/unzipper $archive $out"
  "unzip -qo $archive -d $out"
  "bsdtar -xf $archive -C $out"
  "7z x -y -bso0 -bsp0 -o$out $archive"
  "python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' $archive $out"
  "$build/bin/zlib_loop $archive $out"
  "$build/bin/zlib_loop --no-write $archive"
)
printf '%s\n' "${names[@]}" >"$results/names.txt"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== timing: $rounds rounds of $runs timed run(s) per extractor" >&2
for round in $(seq "$rounds"); do
  echo "== round $round of $rounds" >&2
  ((round == 1)) && round_warmup=$warmup || round_warmup=0
  hyperfine_args=(-N --warmup "$round_warmup" --runs "$runs" --prepare "$fresh" --style basic
                  --export-json "$results/hyperfine-$round.json")
  # Each round starts with another extractor: the first run after hyperfine starts up is
  # often slower, and that must not always fall on the same one.
  n=${#commands[@]}
  for k in $(seq 0 $((n - 1))); do
    i=$(((k + round - 1) % n))
    hyperfine_args+=(--command-name "${names[$i]}" "${commands[$i]}")
  done
  hyperfine "${hyperfine_args[@]}" >&2
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# 10,000 tiny entries: the per-file path (create, write, stamp, rename) against the peers'.
python3 "$root/bench/make_archives.py" "$work/archives"
tiny=$work/archives/tiny_10k.zip
tiny_names=("bin/unzipper" "Info-ZIP unzip -qo" "bsdtar -xf" "7-Zip 7z x -y")
tiny_commands=(
  "$build/bin/unzipper $tiny $out"
  "unzip -qo $tiny -d $out"
  "bsdtar -xf $tiny -C $out"
  "7z x -y -bso0 -bsp0 -o$out $tiny"
)
printf '%s\n' "${tiny_names[@]}" >"$results/tiny-names.txt"
tiny_rounds=$(((rounds + 2) / 3))
echo "== 10,000 tiny entries: $tiny_rounds rounds" >&2
for round in $(seq "$tiny_rounds"); do
  ((round == 1)) && round_warmup=$warmup || round_warmup=0
  hyperfine_args=(-N --warmup "$round_warmup" --runs 3 --prepare "$fresh" --style basic
                  --export-json "$results/tiny-$round.json")
  n=${#tiny_commands[@]}
  for k in $(seq 0 $((n - 1))); do
    i=$(((k + round - 1) % n))
    hyperfine_args+=(--command-name "${tiny_names[$i]}" "${tiny_commands[$i]}")
  done
  hyperfine "${hyperfine_args[@]}" >&2
done

# The install checks the staged archive against its recorded SHA-256 before extracting:
# its cost beside coreutils' sha256sum on the same file.
echo "== the digest check" >&2
hyperfine -N --warmup 2 --runs $((rounds * runs)) --style basic --export-json "$results/digest.json" \
  --command-name "bin/digest_file (the installer's check)" "$build/bin/digest_file $archive" \
  --command-name "sha256sum" "sha256sum $archive" >&2

# Peak resident memory: the largest of three runs, each into a fresh folder.
peak_rss() {  # COMMAND → kilobytes
  local best=0 kb
  for _ in 1 2 3; do
    rm -rf "$out" && mkdir "$out"
    eval "/usr/bin/time -f %M -o $results/rss.tmp $1" >/dev/null
    kb=$(tail -n1 "$results/rss.tmp")
    ((kb > best)) && best=$kb
  done
  echo "$best"
}
echo "== peak resident memory" >&2
for i in "${!commands[@]}"; do
  peak_rss "${commands[$i]}"
done >"$results/rss.txt"

if ((callgrind)); then
  echo "== instruction counts (callgrind)" >&2
  count_instructions() {  # COMMAND... → instructions
    rm -rf "$out" && mkdir "$out"
    valgrind --tool=callgrind --callgrind-out-file="$results/callgrind.tmp" "$@" 2>/dev/null >&2
    sed -n 's/^summary: //p' "$results/callgrind.tmp"
  }
  {
    echo "unzipper $(count_instructions "$build/bin/unzipper" "$archive" "$out")"
    echo "loop $(count_instructions "$build/bin/zlib_loop" "$archive" "$out")"
    echo "compute $(count_instructions "$build/bin/zlib_loop" --no-write "$archive")"
    echo "digest $(count_instructions "$build/bin/digest_file" "$archive")"
  } >"$results/callgrind.txt"
  rm -f "$results/callgrind.tmp"
fi

if ((memory)); then
  echo "== memory check" >&2
  for zip in "$archive" "$work/archives/one_big.zip" "$work/archives/many_tiny.zip"; do
    echo "$(basename "$zip") $(peak_rss "$build/bin/unzipper $zip $out")" \
         "$("$build/bin/entry_list_bytes" "$zip")"
  done >"$results/memory.txt"
fi

if ((wine)); then
  exe=$root/build/windows/bin/unzipper.exe
  if [[ ! -x $exe ]] && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
    echo "== Windows build of bin/unzipper" >&2
    cmake --preset windows >/dev/null && cmake --build --preset windows --target unzipper >&2
  fi
  if [[ -x $exe ]]; then
    echo "== the Windows build under Wine" >&2
    # shellcheck source=../scripts/wine-env.sh
    source "$root/scripts/wine-env.sh"
    wine_up "$root/build/windows"
    # Without arguments the program only prints its usage: that is Wine's start-up.
    hyperfine -N -i --warmup 1 --runs 5 --prepare "$fresh" --style basic \
      --export-json "$results/wine.json" \
      --command-name "unzipper.exe under Wine" \
      "$root/scripts/wine-run.sh $exe Z:$archive Z:$out" \
      --command-name "Wine start-up (unzipper.exe, no arguments)" \
      "$root/scripts/wine-run.sh $exe" >&2
    # The start: from starting the installer to its window shown and idle, and its
    # working set while it waits for the player, the sample's installer and one of
    # 1 GiB taking turns. The large one is packed once from the sample's files and 1000
    # MiB that do not compress, and kept.
    for target in TarvoMenu pack_installer install_timer; do
      [[ -x $root/build/windows/bin/$target.exe ]] || cmake --build --preset windows --target "$target" >&2
    done
    startup=$work/startup
    big=$startup/TarvoBig.exe
    if [[ ! -f $big || $root/build/windows/bin/TarvoMenu.exe -nt $big ]]; then
      echo "== packing an installer of 1 GiB" >&2
      rm -rf "$startup" && mkdir -p "$startup/pack"
      cp -r "$root/build/windows/resources/payload/sample/." "$startup/pack/"
      head -c $((1000 * 1024 * 1024)) /dev/urandom >"$startup/pack/big.bin"
      "$WINE" "$root/build/windows/bin/pack_installer.exe" "Z:${startup//\//\\}\\pack" \
        "Z:${big//\//\\}" 2>/dev/null >&2
      rm -rf "$startup/pack"
    fi
    echo "== the start under Wine" >&2
    winpath() { echo "Z:${1//\//\\}"; }
    for round in $(seq 8); do
      for exe in "$root/build/windows/bin/TarvoMenu.exe" "$big"; do
        label=sample
        [[ $exe == "$big" ]] && label=big
        # The first round warms the caches and is dropped.
        line=$("$WINE" "$root/build/windows/bin/install_timer.exe" --start "$(winpath "$exe")" | tr -d '\r' |
               tr '\n' ' ')
        ((round > 1)) && echo "$label $(stat -c %s "$exe") $line"
      done
    done >"$results/startup.txt"
    wine_down
    trap - EXIT
  fi
fi
rm -rf "$out"

{
  echo "archive $archive"
  echo "archive_bytes $(stat -c %s "$archive")"
  echo "entries $(zipinfo -t "$archive" | sed 's/ files.*//')"
  echo "unpacked $(zipinfo -t "$archive" | sed 's/.*files, \([0-9]*\) bytes uncompressed.*/\1/')"
  echo "rounds $rounds"
  echo "runs $runs"
  echo "warmup $warmup"
  echo "load_before $load_before"
  echo "load_after $load_after"
  echo "cpu $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1) x $(nproc)"
  echo "zlib $(dpkg-query -W -f='${Version}' zlib1g 2>/dev/null || echo unknown)"
  echo "filesystem $(df --output=fstype "$work" | tail -n1)"
  echo "unzip $(unzip -v | head -n1)"
  echo "bsdtar $(bsdtar --version)"
  echo "7z $(7z i 2>/dev/null | sed -n '/7-Zip/{p;q}')"
  echo "python $(python3 --version)"
  echo "wine $(/usr/lib/wine/wine64 --version 2>/dev/null || echo none)"
} >"$results/about.txt"

python3 "$root/bench/report.py" "$results" | tee "$work/results.md"
