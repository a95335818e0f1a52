#!/usr/bin/env bash
# Installs what is missing, builds Kivo and runs the whole test suite.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-asan
  extra=(-DKIVO_SANITIZE=ON -DKIVO_BUILD_BENCH=OFF)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
fi

bash scripts/setup.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

# Window and OpenGL tests need a display: use a private Xvfb when there is none.
run=(ctest --test-dir "$build_dir" -j"$(nproc)" --output-on-failure --timeout 300)
if [ "$build_dir" = build-asan ]; then
  # LeakSanitizer's own tracer now and then crashes while stopping the GL driver's threads at
  # exit ("Tracer caught signal 11"), after the test's checks passed; a test that fails for real
  # fails every try.
  run+=(--repeat until-pass:3)
fi
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
fi
"${run[@]}"
