#!/usr/bin/env bash
# Installs every Debian package Kivo needs to build, run and test.
# Does nothing when they are all present; runs `apt-get update` only when something is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # Qt 6 widgets, OpenGL widgets and printing
  qt6-base-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n
  # system OpenGL (Mesa) with EGL for headless drawing
  libegl-dev libgl1-mesa-dri libegl-mesa0 libgles-dev
  # PNG pictures of `t3g render`
  libpng-dev
  # window tests
  xvfb xauth fonts-dejavu-core xdotool
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libtinyobjloader-dev libassimp-dev time
  # independent VRML readers used by the export tests
  libcoin-dev view3dscene
  # desktop integration checks
  desktop-file-utils shared-mime-info poppler-utils dpkg-dev file libxml2-utils libglib2.0-bin
  # package checks: lintian, the metainfo validator, manual pages and bash completion
  lintian appstream man-db groff-base bash-completion
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
