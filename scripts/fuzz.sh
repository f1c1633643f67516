#!/usr/bin/env bash
# Fuzzes the ZIP reader for the given number of seconds (default 60) with every target
# at once, one core each: unzipper_fuzz mutates whole archives (seeded with the test
# archives and the collected corpus of other readers' archives), names_fuzz builds
# archives from path pieces, attributes and flags. Findings land in build/fuzz/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target unzipper_fuzz names_fuzz write_test_archives
cd build/fuzz
mkdir -p corpus corpus-names seeds findings
bin/write_test_archives seeds
seeds=(seeds ../../tests/data/zip-corpus)

run() {  # name, then libFuzzer arguments
  local name=$1
  shift
  "bin/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix=findings/"$name"- "$@" >"$name.log" 2>&1
}
run unzipper_fuzz -max_len=65536 -dict=../../tests/fuzz/zip.dict corpus "${seeds[@]}" &
bytes=$!
run names_fuzz -max_len=512 corpus-names &
names=$!
status=0
wait $bytes || status=1
wait $names || status=1
for name in unzipper_fuzz names_fuzz; do
  echo "== $name"
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|ERROR|SUMMARY|Test unit written|^#[0-9]+ *DONE' "$name.log" || tail -n 5 "$name.log"
done
exit $status
