#!/usr/bin/env bash
# Runs the Windows tests under Wine as an ordinary user, as a player runs the game: Wine
# started by root writes over read-only files and into folders a player cannot write.
#   bash scripts/wine-tests.sh [CTEST ARGS...]     (the build must be there)
# Started by root, it creates the user tarvo-test, runs the root-only preparation of the
# test folders (tests/*/prepare_as_root.sh and tests/*/*/prepare_as_root.sh, called "up"
# before and "down" after the run, with the build folder and the user: mounts and the
# like), hands the build folder to that user and runs the tests as it. Started by anyone else, it runs them as that user.
# The tests get a Wine prefix of their own (wineprefix-tests), so that the one the
# installer runs in (scripts/run.sh) keeps its owner.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/windows
user=${TARVO_TEST_USER:-tarvo-test}

if [[ $(id -u) -ne 0 ]]; then
  cd "$root"
  # shellcheck source=scripts/wine-env.sh
  source scripts/wine-env.sh
  export WINEPREFIX=$build/wineprefix-tests
  wine_up "$build"
  rc=0
  # Under load Wine now and then fails a process of its own making: one hangs on its way
  # out after its test passed, or one ends at once, before the test's first line (seen
  # as a gtest case failing in 0.03 s with no output). A failed test gets one more run;
  # a fault of the program fails that one too. A test that passed only on its second run
  # is named at the end, every time, with what its first run shows: a real race in the
  # product must not pass unseen, nor be taken for Wine's.
  log=$(mktemp)
  ctest --preset windows --output-on-failure --repeat until-pass:2 "$@" 2>&1 | tee "$log" || rc=$?
  wine_down
  retried=$(awk -f scripts/first-failures.awk "$log" | sort)
  rm -f "$log"
  if [[ -n $retried ]]; then
    echo "== passed only on their second run (a first run failed; look into each):"
    sed 's/^/   /' <<<"$retried"
  else
    echo "== no test needed a second run"
  fi
  exit $rc
fi

if ! id -u "$user" >/dev/null 2>&1; then
  useradd --system --create-home --home-dir "/var/lib/$user" --shell /usr/sbin/nologin "$user"
fi
home=$(getent passwd "$user" | cut -d: -f6)

hooks=()
for hook in "$root"/tests/*/prepare_as_root.sh "$root"/tests/*/*/prepare_as_root.sh; do
  [[ -f $hook ]] && hooks+=("$hook")
done
# shellcheck disable=SC2317  # run by the trap
hooks_down() {
  local hook
  for hook in "${hooks[@]}"; do bash "$hook" down "$build" "$user" || true; done
}
trap hooks_down EXIT
for hook in "${hooks[@]}"; do bash "$hook" up "$build" "$user"; done

# The user must reach the checkout: a folder on the way that others may not pass
# through (a root home, say) gets search permission only, no listing.
dir=$root
while [[ $dir != / ]]; do
  perm=$(stat -c %a "$dir")
  if (((${perm: -1} & 1) == 0)); then
    echo "wine-tests: letting $user pass through $dir" >&2
    chmod o+x "$dir"
  fi
  dir=$(dirname "$dir")
done
# ctest writes its records and the discovered test lists into the build folder.
find "$build" -path "$build/wineprefix" -prune -o ! -user "$user" -exec chown -h "$user:" {} +

rc=0
runuser -u "$user" -- env -u WINEPREFIX -u TARVO_XVFB_PID -u DISPLAY HOME="$home" \
  bash "$root/scripts/wine-tests.sh" "$@" || rc=$?
exit $rc
