#!/usr/bin/env bash
# Installs what is missing, builds the viewer (only what it needs: no tests, no benchmarks) and
# opens it on a bundled example model.
#   scripts/run.sh [FILE.t3g [MODE]]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
model="${1:-resources/examples/cube.t3g}"
if grep -q '^KIVO_BUILD_GUI:BOOL=ON$' build/CMakeCache.txt; then
  cmake --build build -j"$(nproc)" --target kivo
  exec build/app/kivo "$model" "${@:2}"
fi
# A build without the viewer describes the model with the command-line tool.
cmake --build build -j"$(nproc)" --target t3g
exec build/cli/t3g info "$model"
