#!/usr/bin/env bash
# Installs what is missing, builds Kivo and opens the viewer on a bundled example model.
#   scripts/run.sh [FILE.t3g [MODE]]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
model="${1:-resources/examples/cube.t3g}"
if [ -x build/app/kivo ]; then
  exec build/app/kivo "$model" "${@:2}"
fi
# Until the viewer is built, describe the model with the command-line tool.
exec build/cli/t3g info "$model"
