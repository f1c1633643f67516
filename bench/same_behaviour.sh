#!/usr/bin/env bash
# Shows that a faster build of the reader behaves as the one before it: both extract
# every given archive (or every archive below a given folder) into a fresh folder and
# then once more into the same folder (replacing what the first run wrote), and their
# exit codes, error lines and the trees they leave (names, bytes, modes, times) must be
# the same.
#   bash bench/same_behaviour.sh OLD_UNZIPPER NEW_UNZIPPER ARCHIVE_OR_FOLDER...
set -uo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
inputs=()
for a in "$@"; do inputs+=("$(realpath "$a")"); done
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

tree_of() {  # FOLDER: one line per file or folder, sorted; a folder's time is the
             # time of the last file written into it, so only files' times count
  (cd "$1" 2>/dev/null && find . -mindepth 1 \( -type d -printf 'd %m %p\n' \) -o \
     -printf '%y %m %TY-%Tm-%Td %TH:%TM:%TS %s %p\n' | sort) || true
  [[ -d $1 ]] && (cd "$1" && find . -type f -print0 | sort -z | xargs -0r md5sum) || true
}

checked=0
differ=0
while IFS= read -r -d '' archive; do
  for side in old new; do
    chmod -R u+w "$work/$side" 2>/dev/null
    rm -rf "$work/$side"
    : >"$work/$side.out"
    for run in first again; do
      (cd "$work" && "${!side}" "$archive" "$work/$side" >>"$work/$side.out" 2>&1)
      echo "$run: exit $?" >>"$work/$side.out"
      tree_of "$work/$side" >>"$work/$side.out"
    done
  done
  sed -i "s|$work/old|OUT|g" "$work/old.out"
  sed -i "s|$work/new|OUT|g" "$work/new.out"
  checked=$((checked + 1))
  if ! cmp -s "$work/old.out" "$work/new.out"; then
    differ=$((differ + 1))
    echo "DIFFERENT: $archive"
    diff "$work/old.out" "$work/new.out" | head -n 10
  fi
done < <(find "${inputs[@]}" -type f ! -name '*.md' ! -name '*.tsv' -print0 | sort -z)

echo "same_behaviour: $checked archives, $differ different"
((differ == 0))
