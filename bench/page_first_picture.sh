#!/usr/bin/env bash
# The sizes of t3g html's pages of the chest and of the large scene (kivo_bench_data's 100
# files), and the time from opening each in headless Chromium to its first picture beside
# `t3g render` of the same files: run by hand, not a test.
#   bench/page_first_picture.sh [BUILD_DIR] [ROUNDS]      defaults: build 7
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-7}
t3g="$build/cli/t3g"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/large"
"$build/bench/kivo_bench_data" "$work/large" >/dev/null
"$t3g" html -o "$work/chest.html" resources/examples/chest.t3g
"$t3g" html -o "$work/large.html" "$work"/large/*.t3g
"$t3g" gltf -o "$work/large.glb" "$work"/large/*.t3g
echo "large scene's .glb: $(stat -c %s "$work/large.glb") bytes"
node bench/page_first_picture.mjs "$t3g" "$rounds" \
  chest "$work/chest.html" resources/examples/chest.t3g -- \
  large "$work/large.html" "$work"/large/*.t3g
