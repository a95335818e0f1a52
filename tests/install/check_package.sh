#!/usr/bin/env bash
# Makes the Debian package of a build with CPack in a temporary folder and checks it with
# lintian: no error and no warning may remain.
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
