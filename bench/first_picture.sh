#!/usr/bin/env bash
# Time to the first picture, run by hand (not a test): from the start of `kivo MODEL` under a
# private Xvfb to its first frame shown, beside `t3g render` and `t3g info` of the same model,
# in alternating rounds (kivo, render, info, kivo, ...) so that all three meet the same load of
# the machine. MODEL is a generated model of 500,000 triangles (a 500 x 500 grid of squares,
# two triangles each, filling the view at the loaded depth).
#   bench/first_picture.sh [BUILD_DIR] [ROUNDS]      defaults: build 7
# Prints each round and the medians, in seconds.
set -euo pipefail
build=${1:-build}
rounds=${2:-7}
kivo="$build/app/kivo"
t3g="$build/cli/t3g"
work=$(mktemp -d)
model="$work/triangles.t3g"

python3 - "$model" <<'PY'
import math, sys
n = 500  # squares per side: 2 * 500 * 500 triangles
side = 600.0
lines = [" 1 2 0 0 0 0 0 0"]
def num(v):
    v = round(v, 2)
    return str(int(v)) if v == int(v) else f"{v:.2f}"
def point(i, j):
    x = -side / 2 + side * i / n
    y = -side / 2 + side * j / n
    z = 20.0 * math.sin(i / 17.0) * math.cos(j / 23.0)
    return f"{num(x)} {num(y)} {num(z)}"
for i in range(n):
    for j in range(n):
        colour = (i // 25 + j // 25) % 16
        a, b, c, d = point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)
        lines.append(f" 2 4 {colour} 3 {a} {b} {c}")
        lines.append(f" 2 4 {colour} 3 {a} {c} {d}")
with open(sys.argv[1], "wb") as out:
    out.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
PY

# shellcheck source=/dev/null
source "$(dirname "$0")/../tests/support/private_xvfb.sh"
# shellcheck source=/dev/null
source "$(dirname "$0")/../tests/support/own_child.sh"
start_private_xvfb
kivo_pid=""
cleanup() {
  kill_own_child "$kivo_pid" || true
  kill_own_child "$xvfb" || true
  rm -rf "$work"
}
trap cleanup EXIT

now() { date +%s.%N; }
elapsed() { echo "$2 - $1" | bc -l; }

# kivo: from the moment before it starts to the first frame it reports shown.
time_kivo() {
  local log="$work/kivo.log" start shown
  : >"$log"
  start=$(now)
  KIVO_REPORT_FIRST_FRAME=1 "$kivo" "$model" 2>"$log" &
  kivo_pid=$!
  for _ in $(seq 600); do
    shown=$(sed -n 's/^kivo: first frame shown at //p' "$log")
    [ -n "$shown" ] && break
    sleep 0.01
  done
  kill_own_child "$kivo_pid" || true
  wait "$kivo_pid" 2>/dev/null || true
  kivo_pid=""
  [ -n "$shown" ] || { echo "kivo showed no frame" >&2; exit 1; }
  elapsed "$start" "$shown"
}

time_command() {
  local start end
  start=$(now)
  "$@" >/dev/null
  end=$(now)
  elapsed "$start" "$end"
}

median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

: >"$work/kivo" && : >"$work/render" && : >"$work/info"
echo "round  kivo  t3g-render  t3g-info   (s; load average $(cut -d' ' -f1-3 /proc/loadavg))"
for r in $(seq "$rounds"); do
  k=$(time_kivo)
  g=$(time_command "$t3g" render -o "$work/picture.png" "$model")
  i=$(time_command "$t3g" info "$model")
  echo "$k" >>"$work/kivo" && echo "$g" >>"$work/render" && echo "$i" >>"$work/info"
  printf '%5d  %.3f  %.3f  %.3f\n' "$r" "$k" "$g" "$i"
done
k=$(median <"$work/kivo") g=$(median <"$work/render") i=$(median <"$work/info")
printf 'median %.3f  %.3f  %.3f   kivo/render %.2f  render/info %.2f  (load average %s)\n' \
  "$k" "$g" "$i" "$(echo "$k / $g" | bc -l)" "$(echo "$g / $i" | bc -l)" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
