#!/usr/bin/env bash
# Root's part of a Windows test run as the ordinary test user (scripts/wine-tests.sh):
# the game folder that refuses every new file is a read-only mount, and only root may
# mount. Owned by the test user, so that handing the build folder over passes it by.
# Where even root may not mount (a container without the right), the install driver
# reports the case as skipped.
#   prepare_as_root.sh up|down BUILD_DIR USER
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
folder=$2/e2e-ro-game
case $1 in
  up) bash "$here/read_only_folder.sh" mount "$folder" "$3" || true ;;
  down) bash "$here/read_only_folder.sh" unmount "$folder" ;;
esac
exit 0
