#!/usr/bin/env bash
# Builds everything and runs every test: native (plain and with ASan/UBSan), a short
# fuzzing smoke, and the Windows build under Wine on a private virtual display.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh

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

echo "== Windows build and tests under Wine"
cmake --preset windows >/dev/null
cmake --build --preset windows
# As an ordinary user, whoever runs this: Wine as root ignores file permissions.
bash scripts/wine-tests.sh
