#!/usr/bin/env bash
# Builds the Debian package of Kivo in build-package/ (a release build installed under /usr):
#   bash scripts/package.sh        ->  build-package/kivo_<version>_<arch>.deb
# Install it with:  sudo apt install ./build-package/kivo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
# Debian's hardening flags (stack protector, fortified functions, read-only relocations bound
# at start), as a package built by dpkg would have them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DBUILD_TESTING=OFF -DKIVO_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
ls -1 build-package/kivo_*.deb
# Debian's own check of the package: no error, no warning.
lintian --fail-on error,warning build-package/kivo_*.deb
