#!/usr/bin/env bash
# Builds the Debian package of Kivo in build-package/ (a release build installed under /usr):
#   bash scripts/package.sh        ->  build-package/kivo_<version>_<arch>.deb
# Install it with:  sudo apt install ./build-package/kivo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKIVO_BUILD_TESTS=OFF -DKIVO_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
ls -1 build-package/kivo_*.deb
