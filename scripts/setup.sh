#!/usr/bin/env bash
# Installs every Debian package Kivo needs to build, run and test, the Khronos glTF validator, and
# three.js, esbuild and puppeteer-core for the web page and its browser tests (from npm, into
# tools/ of the checkout, which git ignores).
# Does nothing when they are all present; runs `apt-get update` only when something is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  # Qt 6 widgets, OpenGL widgets and printing
  qt6-base-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev qt6-translations-l10n
  # system OpenGL (Mesa) with EGL for headless drawing
  libegl-dev libgl1-mesa-dri libegl-mesa0 libgles-dev
  # PNG pictures of `t3g render`
  libpng-dev
  # window tests
  xvfb xauth fonts-dejavu-core xdotool x11-utils x11-xkb-utils
  # a real window manager for the window-frame test
  openbox
  # the viewer on a Wayland compositor (weston's headless backend), and Qt's Wayland plugin
  weston qt6-wayland
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libtinyobjloader-dev libassimp-dev python3-vtk9 time
  # the save's call order and the calls the fault tests hold or refuse (strace), and the
  # dialogs under a comma-decimal locale (localedef)
  strace locales
  # printing through a CUPS server the print tests start themselves, its PDF queue and the
  # PostScript-to-PDF step where cups-pdf will not run (not as root)
  cups cups-client printer-driver-cups-pdf ghostscript
  # independent VRML readers used by the export tests
  libcoin-dev view3dscene
  # the glTF export's document model and JSON writer, and node for the glTF validator of its tests
  libtinygltf-dev nlohmann-json3-dev nodejs
  # desktop integration checks
  desktop-file-utils shared-mime-info poppler-utils dpkg-dev file libxml2-utils libglib2.0-bin
  # package checks: lintian, the metainfo validator, manual pages and bash completion
  lintian appstream man-db groff-base bash-completion
  # a FAT file system through FUSE, which keeps no modes or owners, for the save tests
  fusefat fuse3 dosfstools
  # the browser the web page's tests drive, headless with software WebGL
  chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Some builds of nodejs bring npm with them; Debian's own needs its npm package.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The validator the glTF tests run, at a fixed version.
validator_version=2.0.0-dev.3.10
validator=tools/gltf-validator
if ! grep -qs "\"version\": \"$validator_version\"" "$validator/node_modules/gltf-validator/package.json"; then
  echo "Installing gltf-validator $validator_version into $validator"
  mkdir -p "$validator"
  npm install --prefix "$validator" --no-audit --no-fund --no-save "gltf-validator@$validator_version"
fi

# The web page's three.js, the bundler that makes one script of it, and the browser driver of its
# tests, each at a fixed version.
page_packages=(three@0.188.0 esbuild@0.28.2 puppeteer-core@25.16.0)
page=tools/page
page_installed=true
for p in "${page_packages[@]}"; do
  if ! grep -qs "\"version\": \"${p##*@}\"" "$page/node_modules/${p%@*}/package.json"; then
    page_installed=false
  fi
done
if [ "$page_installed" = false ]; then
  echo "Installing ${page_packages[*]} into $page"
  mkdir -p "$page"
  npm install --prefix "$page" --no-audit --no-fund --no-save "${page_packages[@]}"
fi
