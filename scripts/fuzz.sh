#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan) in build-fuzz/ and runs each
# for SECONDS (default 60). Any crash, leak, sanitizer report or broken property fails; the input
# that caused it is left in build-fuzz/findings/TARGET/ and the script exits non-zero.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# KIVO_FUZZ_PARALLEL=N runs up to N targets at once (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true

bash scripts/setup.sh
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKIVO_FUZZ=ON \
  -DKIVO_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DKIVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j8

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] && targets+=("$(basename "$exe")")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

# Runs one target; its log goes to build-fuzz/TARGET.log.
run_target() {
  local target=$1
  local corpus="$build/corpus/$target"
  local findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  # Seeds: the example models, the hand-made seeds, every test fixture and each target's own.
  local seeds=(resources/examples fuzz/seeds)
  [ -d tests/fixtures ] && seeds+=(tests/fixtures)
  find "${seeds[@]}" -type f ! -name '*.md' ! -name '*.py' -exec cp -n {} "$corpus/" \; 2>/dev/null || true
  "$build/fuzz/$target" "$corpus" -dict=fuzz/t3g.dict -max_total_time="$seconds" \
    -max_len=8192 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$build/$target.log" 2>&1
}

parallel=${KIVO_FUZZ_PARALLEL:-1}
failed=()
declare -A pids=()
finish() {  # waits for the target's run and reports it
  local target=$1
  if wait "${pids[$target]}"; then
    echo "== $target: no findings"
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
      "$build/$target.log" || true
    grep -E '^#[0-9]+[[:space:]]+DONE' "$build/$target.log" | tail -n 1 || true
  else
    failed+=("$target")
    echo "== $target: FINDINGS"
    tail -n 60 "$build/$target.log"
  fi
}
running=()
for target in "${targets[@]}"; do
  echo "== $target for ${seconds}s"
  run_target "$target" &
  pids[$target]=$!
  running+=("$target")
  if [ ${#running[@]} -ge "$parallel" ]; then
    finish "${running[0]}"
    running=("${running[@]:1}")
  fi
done
for target in "${running[@]}"; do finish "$target"; done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
echo "fuzzing: no findings in ${targets[*]}"
