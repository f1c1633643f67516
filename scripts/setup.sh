#!/usr/bin/env bash
# Installs every Debian package that building, testing and benchmarking use.
# Quick when everything is there: apt-get runs only for what is missing.
set -euo pipefail

packages=(
  # native build and tests
  cmake ninja-build g++ clang libclang-rt-14-dev zlib1g-dev googletest libgtest-dev
  # analyzers and the code's format
  clang-tidy clang-format
  # Windows cross build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  # running and looking at Windows programs
  wine64 xvfb xauth imagemagick x11-utils
  fonts-wine fonts-liberation fonts-crosextra-carlito
  # running the Windows tests as an ordinary user (useradd, runuser)
  passwd util-linux
  # peers and tools for archive tests and benchmarks
  zip unzip p7zip-full libarchive-tools python3 hyperfine time valgrind bc
  # the peer installer system of the install benchmark (bench/install.sh)
  nsis
  # an independent PE reader and the signing tools for the maker's program's tests
  python3-pefile osslsigncode openssl
  # an independent RTF reader for the About document, and its PDF's pictures and pages
  libreoffice-writer-nogui poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
