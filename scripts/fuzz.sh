#!/usr/bin/env bash
# Runs the archive fuzzer for the given number of seconds (default 60), seeded with
# the test archives and the collected corpus of other readers' archives.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target unzipper_fuzz write_test_archives
corpus=build/fuzz/corpus
mkdir -p "$corpus"
seeds=(build/fuzz/seeds)
mkdir -p build/fuzz/seeds
build/fuzz/bin/write_test_archives build/fuzz/seeds
[[ -d ../shared/zip-corpus ]] && seeds+=(../shared/zip-corpus)
build/fuzz/bin/unzipper_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 \
  -timeout=10 -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 12
