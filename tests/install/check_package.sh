#!/usr/bin/env bash
# Makes the Debian package of a build with CPack in a temporary folder and checks it with
# lintian: no error and no warning may remain, and it recommends what the viewer may need.
#   check_package.sh BUILD_DIR CPACK
set -euo pipefail
build=$1
cpack=$2
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kivo-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/kivo_*.deb)
# Without an X server the viewer needs Qt's Wayland plugin; the package recommends it.
recommends=$(dpkg-deb -f "$deb" Recommends)
if ! grep -qE '(^|, )qt6-wayland(,|$)' <<<"$recommends"; then
  echo "the package does not recommend qt6-wayland (Recommends: $recommends)" >&2
  exit 1
fi
set +e
findings=$(lintian --no-cfg --fail-on error,warning "$deb" 2>&1)
status=$?
set -e
# Root is how the test machines run; lintian's remark about it is no finding of the package.
printf '%s\n' "$findings" | grep -v '^running with root privileges' || true
if [ "$status" -ne 0 ]; then
  echo "lintian finds errors or warnings" >&2
  exit 1
fi
echo "lintian: no error, no warning"
