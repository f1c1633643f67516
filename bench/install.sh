#!/usr/bin/env bash
# The whole install as a player times it, under Wine: from the press of OK to the
# thank-you box, with the install's own steps, beside bin/unzipper.exe extracting the
# same staged archive (a whole Wine process) and an NSIS installer of the same files
# (makensis, zlib per file) run silently into a fresh folder, in one run. Each build's
# installer is made by its own pack_installer from the sample's files with a script that
# does nothing, so that the box follows the install's own work. With --before, another source
# tree (a worktree of an earlier commit) is built and measured alongside, the two
# alternating round by round. Prints a Markdown report, also saved as
# build/windows-bench/bench/install.md.
#
#   bash bench/install.sh [--rounds N] [--before TREE] [--no-requests] [--no-nsis] [--keep]
#
# With --keep, the script writes over each of the 16 game archives the sample's script
# changes (a copy line each, no tool run), so that the install keeps the same 16 files
# as the sample's does before it unpacks: the cost of the way back. Without it, the
# script does nothing, as the NSIS installer does nothing more than unpack.
#
# After the rounds, one more install by each build under a tracing wineserver counts
# the requests each step makes to Wine's server (install_requests.py), figures that do
# not move with the load of a shared machine; --no-requests leaves that out.
#
# Both trees are built with the windows-bench preset, whose installer notes the time of
# each step (TARVO_STEP_TIMES); the default windows preset, the player's, never does.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
rounds=7
before=
requests=1
nsis=1
keep=0
while (($#)); do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --before) before=$(realpath "$2"); shift 2 ;;
    --no-requests) requests=0; shift ;;
    --no-nsis) nsis=0; shift ;;
    --keep) keep=1; shift ;;
    *) echo "usage: bash bench/install.sh [--rounds N] [--before TREE] [--no-requests] [--no-nsis] [--keep]" >&2
       exit 2 ;;
  esac
done
tools=(python3 cmake ninja Xvfb)
((nsis)) && tools+=(makensis)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

build_tree() {  # build_tree TREE
  echo "== windows-bench build of $1" >&2
  (cd "$1" && cmake --preset windows-bench >/dev/null &&
     cmake --build --preset windows-bench --target TarvoMenu unzipper install_timer pack_installer >&2)
}
build_tree "$root"
builds=("after=$root/build/windows-bench")
if [[ -n $before ]]; then
  [[ -f $before/CMakePresets.json ]] && grep -q windows-bench "$before/CMakePresets.json" ||
    { echo "bench: $before has no windows-bench preset" >&2; exit 1; }
  build_tree "$before"
  builds=("before=$before/build/windows-bench" "${builds[@]}")
fi

results=$root/build/windows-bench/bench
mkdir -p "$results"
# shellcheck source=../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
wine_up "$root/build/windows-bench"
# One wineserver for the whole run, so that no run pays for starting it and its CPU
# time can be read between runs.
"$WINESERVER" -k >/dev/null 2>&1 || true
"$WINESERVER" -f -p &
server_pid=$!
"$WINE" cmd /c exit >/dev/null 2>&1 || true

# The files of the sample, with a script that does nothing: every build packs its own
# installer of them; the NSIS installer carries the same files.
pack=$results/pack
rm -rf "$pack"
cp -r "$root/build/windows-bench/resources/payload/sample" "$pack"
printf 'rem The bench: the files only, nothing merged.\r\n' >"$pack/.Install_Menu.bat"
if ((keep)); then
  printf 'bench\r\n' >"$pack/bench.txt"
  python3 "$root/bench/install_rounds.py" --print-kept | while read -r kept; do
    printf 'copy bench.txt %s\r\n' "${kept//\//\\}"
  done >>"$pack/.Install_Menu.bat"
fi
for build in "${builds[@]}"; do
  dir=${build#*=}
  mkdir -p "$dir/bench"
  echo "== packing the bench installer: ${build%%=*}" >&2
  "$WINE" "$dir/bin/pack_installer.exe" "Z:${pack//\//\\}" "Z:${dir//\//\\}\\bench\\TarvoBench.exe" 2>/dev/null >&2
done
nsis_args=()
if ((nsis)); then
  echo "== the NSIS installer of the same files" >&2
  mkdir -p "$results/nsis"
  cat >"$results/nsis/bench.nsi" <<NSI
Target amd64-unicode
SetCompressor zlib
Name "bench"
OutFile "$results/nsis/nsis_bench.exe"
InstallDir "C:\\bench_nsis"
RequestExecutionLevel user
SilentInstall silent
Section
  SetOutPath "\$INSTDIR"
  File /r "$pack/*"
SectionEnd
NSI
  makensis -V2 "$results/nsis/bench.nsi" >&2
  nsis_args=(--nsis "$(python3 -c 'import sys; print("Z:" + sys.argv[1].replace("/", "\\"))' "$results/nsis/nsis_bench.exe")")
fi

rounds_args=(--wine "$WINE" --drive-c "$WINEPREFIX/drive_c" --results "$results")
python3 "$root/bench/install_rounds.py" "${rounds_args[@]}" --wineserver-pid "$server_pid" \
  --rounds "$rounds" "${nsis_args[@]}" "${builds[@]}" >"$results/install.md"
"$WINESERVER" -k >/dev/null 2>&1 || true
wait "$server_pid" 2>/dev/null || true

if ((requests)); then
  for build in "${builds[@]}"; do
    echo "== server requests of one install: ${build%%=*}" >&2
    trace=$results/requests-${build%%=*}.txt
    "$WINESERVER" -f -p -d1 2>"$trace" &
    server_pid=$!
    python3 "$root/bench/install_rounds.py" "${rounds_args[@]}" --wineserver-pid "$server_pid" --traced "$build"
    "$WINESERVER" -k >/dev/null 2>&1 || true
    wait "$server_pid" 2>/dev/null || true
    { echo; python3 "$root/bench/install_requests.py" "$trace" "${build%%=*}"; } >>"$results/install.md"
    rm -f "$trace"
  done
fi
cat "$results/install.md"
