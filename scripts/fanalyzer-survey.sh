#!/usr/bin/env bash
# Runs GCC's -fanalyzer over the portable core's product sources (every file the native
# build compiles for rtl, payload, installer_core and the tools; not tests/ nor bench/),
# with the native build's own flags, and counts the findings by kind.
#
# Not part of the test command. With GCC 12 every finding on this code is a false alarm
# of the analyzer's C++ support: a std::string built for a thrown exception "leaks"
# (exception paths are not followed), a std::string or object returned by value is "used
# uninitialized", and a vector's new storage is "NULL" while it grows. It also misses a
# file descriptor left open (no descriptor checks before GCC 13). Run this again when
# the build moves to a newer GCC, to see whether the pass has become worth keeping.
#
#   bash scripts/fanalyzer-survey.sh        # full traces in build/fanalyzer/*.log
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake --preset native >/dev/null
out=build/fanalyzer
rm -rf "$out"
mkdir -p "$out"

# One shell line per source: its compile command with -fanalyzer and without -Werror
# (so that every finding of a file is listed), writing its own log.
python3 - "$PWD/$out" >"$out/commands" <<'EOF'
import json, os, shlex, sys
out = sys.argv[1]
seen = set()
for entry in json.load(open("build/native/compile_commands.json")):
    args = shlex.split(entry["command"])
    obj = args[args.index("-o") + 1]
    source = os.path.relpath(entry["file"])
    if not source.startswith(("rtl/", "payload/", "installer/", "tools/", "gui/")):
        continue  # googletest's own sources
    if obj.startswith(("tests/", "bench/")) or source in seen:
        continue
    seen.add(source)
    i = args.index("-o")
    args[i:i + 2] = ["-o", "/dev/null"]
    args = [a for a in args if a != "-Werror"] + ["-fanalyzer"]
    name = obj.replace("/", "_")
    print(f"cd build/native && {shlex.join(args)} >{shlex.quote(f'{out}/{name}.log')} 2>&1 || true")
EOF

start=$SECONDS
xargs -d '\n' -P "$(nproc)" -I{} bash -c {} <"$out/commands"
seconds=$((SECONDS - start))

echo "fanalyzer: $(wc -l <"$out/commands") sources in ${seconds} s"
grep -ho '\[-Wanalyzer-[a-z-]*\]' "$out"/*.log | sort | uniq -c | sort -rn || true
echo "fanalyzer: $(grep -h 'warning: ' "$out"/*.log | grep -c 'Wanalyzer') findings in total"
