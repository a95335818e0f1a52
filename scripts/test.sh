#!/usr/bin/env bash
# Installs what is missing, builds Kivo with its tests and benchmarks and runs the whole suite.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# Under CI=true every compiler warning in our code is an error.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
extra=(-DBUILD_TESTING=ON -DKIVO_BUILD_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-asan
  extra=(-DBUILD_TESTING=ON -DKIVO_SANITIZE=ON -DKIVO_BUILD_BENCH=OFF)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
fi
if [ "${CI:-}" = true ]; then
  extra+=(-DKIVO_WERROR=ON)
fi

bash scripts/setup.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

# Window and OpenGL tests need a display: use a private Xvfb when there is none. An X server
# resets itself whenever its last client leaves and refuses connections for that moment; with
# tests starting and ending in parallel that moment comes, and a test that connects then fails.
# -noreset keeps the server up between clients.
display=()
if [ -z "${DISPLAY:-}" ]; then
  display=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
fi
run=(ctest --test-dir "$build_dir" -j"$(nproc)" --output-on-failure --timeout 300)
if [ "$build_dir" != build-asan ]; then
  "${display[@]}" "${run[@]}"
  exit
fi

# LeakSanitizer's own tracer now and then crashes while stopping the GL driver's threads at
# exit ("Tracer caught signal 11"), after the test's checks passed. Only a test whose failure
# shows that message is tried again (up to three times); any other failure stands.
if "${display[@]}" "${run[@]}"; then
  exit 0
fi
temporary="$build_dir/Testing/Temporary"
mapfile -t failed < <(cut -d: -f2- "$temporary/LastTestsFailed.log")
mapfile -t tracer < <(awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); name = $0 }
  /Tracer caught signal/ && name != "" { print name; name = "" }' "$temporary/LastTest.log")
retry=()
for test in "${failed[@]}"; do
  found=no
  for crashed in "${tracer[@]}"; do
    [ "$test" = "$crashed" ] && found=yes
  done
  if [ "$found" = no ]; then
    echo "failed, and not by the tracer crash: $test" >&2
    exit 1
  fi
  retry+=("^$(printf '%s' "$test" | sed 's/[][\\.^$*+?(){}|]/\\&/g')\$")
done
pattern=$(IFS='|'; echo "${retry[*]}")
echo "trying again after LeakSanitizer's tracer crash: ${failed[*]}" >&2
"${display[@]}" "${run[@]}" -R "$pattern" --repeat until-pass:3
