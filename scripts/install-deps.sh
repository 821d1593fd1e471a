#!/usr/bin/env bash
# Installs the Debian packages hexpop builds and runs with. Does nothing when
# everything is already present; uses sudo when not run as root.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libfribidi-dev libvorbis-dev libfontconfig-dev
  libbox2d-dev nlohmann-json3-dev libcli11-dev libfmt-dev libcurl4-openssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev  # the fuzz targets (libFuzzer)
  clang-format  # scripts/check-format.sh, run by the test script
  desktop-file-utils appstream groff-base  # the install test's validators of the desktop entry, metainfo and manual page
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  default-jdk-headless  # the native-interface backend and its in-process JVM test
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
