#!/usr/bin/env bash
# clang-tidy with the checks in .clang-tidy over the product's and the tools' sources:
# every such file the native build compiles, then the Windows-only ones (gui/, the
# windows, the *_win32 files) through the MinGW target with the cross compiler's own C++
# headers. Needs the native and windows builds configured (their compile_commands.json).
# Fails on any finding; a false alarm is silenced at its line with NOLINT and the reason.
#   bash scripts/tidy.sh [native|windows]...     (both when none is named)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
passes=("$@")
((${#passes[@]})) || passes=(native windows)

# The product's and the tools' translation units in a build's compile database, one a line.
sources() {
  python3 - "$root" "$@" <<'EOF'
import json, re, sys
root, database = sys.argv[1], sys.argv[2]
skip = set()
for other in sys.argv[3:]:  # files another pass already checks
    skip |= {entry["file"] for entry in json.load(open(other))}
ours = re.compile(re.escape(root) + r"/(about|app|gui|installer|payload|rtl|tools(/[a-z]+)?)/[^/]+\.cpp$")
files = {entry["file"] for entry in json.load(open(database))}
print("\n".join(sorted(f for f in files if ours.match(f) and f not in skip)))
EOF
}

tidy() {  # label, build folder, source list, extra clang-tidy arguments
  local label=$1 build=$2 list=$3
  shift 3
  local log
  log=$(mktemp)
  echo "clang-tidy ($label): $(wc -l <"$list") files"
  if ! run-clang-tidy -quiet -j "$(nproc)" -p "$build" -extra-arg=-Wno-unknown-warning-option "$@" \
      $(cat "$list") >"$log" 2>&1; then
    # The findings and the lines under them; not the counts of suppressed system-header warnings.
    grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated|^Suppressed [0-9]+ warnings|^Use -header-filter|^clang-tidy-[0-9]+ |^Error while processing' "$log" >&2 || true
    rm -f "$log" "$list"
    echo "clang-tidy ($label): findings above" >&2
    return 1
  fi
  rm -f "$log" "$list"
}

status=0
native_db=build/native/compile_commands.json
windows_db=build/windows/compile_commands.json
for pass in "${passes[@]}"; do
  case $pass in
    native)
      list=$(mktemp)
      sources "$native_db" >"$list"
      tidy native build/native "$list" || status=1
      ;;
    windows)
      list=$(mktemp)
      # What the native pass checks already is left out; the rest builds only for Windows.
      if [[ -f $native_db ]]; then sources "$windows_db" "$native_db" >"$list"; else sources "$windows_db" >"$list"; fi
      # Clang finds the MinGW headers by itself but not the C++ library of Debian's
      # posix-thread cross compiler: take its folders from the compiler.
      cxx=x86_64-w64-mingw32-g++-posix
      includes=()
      while read -r dir; do
        includes+=("-extra-arg=-isystem$dir")
      done < <(echo | "$cxx" -E -x c++ - -v 2>&1 | sed -n '/#include <...> search starts here/,/End of search list/p' |
               sed -n 's|^ *\(.*/include/c++.*\)$|\1|p')
      tidy windows build/windows "$list" -extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++ \
        "${includes[@]}" || status=1
      ;;
    *) echo "tidy.sh: unknown pass '$pass' (native or windows)" >&2; exit 2 ;;
  esac
done
exit $status
