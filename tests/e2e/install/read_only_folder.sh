#!/usr/bin/env bash
# Makes a folder a read-only file system, or undoes that: the game folder that refuses
# every new file, root's included, for the installer's refusal check. Mounting needs root,
# so a run as another user has root do `mount` beforehand and finds the folder ready.
#   read_only_folder.sh mount DIR [OWNER]   exit 0 when DIR is (now) a read-only mount
#   read_only_folder.sh unmount DIR
set -u
dir=$2
is_read_only_mount() {
  mountpoint -q "$dir" && findmnt -n -o OPTIONS --target "$dir" | tr ',' '\n' | grep -qx ro
}
case $1 in
  mount)
    is_read_only_mount && exit 0
    mkdir -p "$dir" || exit 1
    owner=
    [[ -n ${3:-} ]] && owner=,uid=$(id -u "$3")
    if ! err=$(mount -t tmpfs -o "ro,size=64k,mode=0755$owner" tarvo-read-only "$dir" 2>&1); then
      echo "cannot mount a read-only file system on $dir: $err" >&2
      exit 1
    fi
    is_read_only_mount
    ;;
  unmount)
    if mountpoint -q "$dir"; then umount "$dir" || exit 1; fi
    rmdir "$dir" 2>/dev/null
    exit 0
    ;;
  *)
    echo "usage: read_only_folder.sh mount|unmount DIR" >&2
    exit 2
    ;;
esac
