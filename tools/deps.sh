#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need
# (chromium and a Japanese font load the replay pages in the browser test),
# only those that are missing (as root, or through sudo).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont
  libpng-dev libjpeg-dev libgif-dev libcairo2-dev libfreetype-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  chromium fonts-ipafont-gothic
  clang                  # the clang and fuzz presets
  libclang-rt-14-dev     # libFuzzer and the sanitizers' runtimes, for the fuzz targets
  llvm-14                # llvm-symbolizer: the fuzz targets' crash reports with file and line
  xvfb x11-apps xdotool  # the game in a real X session, in its tests and benchmarks
  valgrind time          # the benchmarks' instruction counts and peak memory
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
