#!/usr/bin/env bash
# Root's part of the maker's Windows tests (scripts/wine-tests.sh): a small disk that
# fills up, for the full-disk case. Only root may mount; without the right the test
# reports the case as skipped.
#   prepare_as_root.sh up|down BUILD_DIR USER
set -u
disk=$2/pack-full-disk
case $1 in
  up)
    mkdir -p "$disk"
    mountpoint -q "$disk" || mount -t tmpfs -o size=2m tmpfs "$disk" 2>/dev/null || true
    chown "$3:" "$disk" 2>/dev/null || true
    ;;
  down)
    mountpoint -q "$disk" && umount "$disk"
    rmdir "$disk" 2>/dev/null
    ;;
esac
exit 0
