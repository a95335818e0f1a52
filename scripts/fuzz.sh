#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan) in build-fuzz/ and runs each
# for SECONDS (default 60). Any crash, leak, sanitizer report or broken property fails; the input
# that caused it is left in build-fuzz/findings/TARGET/ and the script exits non-zero.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true

bash scripts/setup.sh
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKIVO_FUZZ=ON \
  -DKIVO_BUILD_GUI=OFF -DKIVO_BUILD_TESTS=OFF -DKIVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j8

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] && targets+=("$(basename "$exe")")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  # Seeds: the example models, the hand-made seeds, every test fixture and each target's own.
  seeds=(resources/examples fuzz/seeds)
  [ -d tests/fixtures ] && seeds+=(tests/fixtures)
  [ -d "fuzz/seeds/$target" ] && seeds+=("fuzz/seeds/$target")
  find "${seeds[@]}" -type f ! -name '*.md' ! -name '*.py' -exec cp -n {} "$corpus/" \; 2>/dev/null || true
  echo "== $target for ${seconds}s"
  if ! "$build/fuzz/$target" "$corpus" -dict=fuzz/t3g.dict -max_total_time="$seconds" \
        -max_len=8192 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$build/$target.log" 2>&1; then
    failed+=("$target")
    tail -n 60 "$build/$target.log"
  else
    grep -E '^(stat::|Done|#[0-9]+ *DONE)' "$build/$target.log" || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
echo "fuzzing: no findings in ${targets[*]}"
