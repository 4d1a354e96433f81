#!/usr/bin/env bash
# Installs what the editor and its tests need on Debian 12, as root or through sudo.
# Packages already present are skipped, so a second run costs a few seconds.
# scripts/install-deps.sh --list prints the list and installs nothing.
set -euo pipefail

# Each name is what the build, the tests or a script really reads or runs (the -dev
# package of a header or CMake config), never a package that merely recommends it:
# packages are installed without their recommendations. scripts/check-install-list.py
# holds this list against what a build and its tests used.
PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  qt6-base-dev libqt6opengl6-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libdevil-dev libfreetype-dev libfontconfig-dev fonts-liberation
  libegl-dev libegl-mesa0 zlib1g-dev
  libsdl2-dev libvorbis-dev libsndfile1-dev libx11-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick sox vorbis-tools jq git
  desktop-file-utils shared-mime-info
  clang-14 libclang-rt-14-dev valgrind heaptrack
)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
