#!/usr/bin/env bash
# Checks the code's layout, builds everything and runs every test: native (plain and with
# ASan/UBSan), a short fuzzing smoke, clang-tidy over both builds' sources, and the
# Windows build under Wine on a private virtual display. Every build treats a compiler
# warning as an error.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh

echo "== the code's layout (.clang-format)"
# Under a second; a file laid out otherwise is named with its lines.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

echo "== native tests under ASan and UBSan"
cmake --preset native-asan >/dev/null
cmake --build --preset native-asan
ctest --preset native-asan

echo "== fuzzing smoke"
bash scripts/fuzz.sh 20  # both targets at once; scripts/fuzz.sh 1200 for a campaign

echo "== Windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows

echo "== clang-tidy over the native and the Windows sources"
bash scripts/tidy.sh

echo "== Windows tests under Wine"
# As an ordinary user, whoever runs this: Wine as root ignores file permissions.
bash scripts/wine-tests.sh
