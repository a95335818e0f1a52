#!/usr/bin/env bash
# The real viewer where no window can be opened: it says in one line what is missing and what
# to do, and exits 1, before Qt can abort (134) or crash in its OpenGL widget (139). And on a
# Wayland compositor (weston's headless backend) it starts and runs.
#   window_system_test.sh KIVO MODEL
set -u
kivo=$(realpath "$1")
model=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/kivo-windows-XXXXXX")
weston_pid=""
# shellcheck source=/dev/null
source "$(dirname "$0")/../support/private_xvfb.sh"
# shellcheck source=/dev/null
source "$(dirname "$0")/../support/own_child.sh"
cleanup() {
  kill_own_child "${weston_pid:-}"
  kill_own_child "${xvfb:-}"
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# expect NAME PATTERN COMMAND...: the viewer ends with status 1 and one line on standard error
# that matches PATTERN and points to t3g render.
expect() {
  local name=$1 pattern=$2
  shift 2
  timeout 20 "$@" >"$work/out" 2>"$work/err"
  local status=$? lines
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qE "^kivo: .*$pattern" "$work/err" ||
    ! grep -qF '`t3g render`' "$work/err"; then
    fail "$name: status $status, $lines line(s): $(head -c 400 "$work/err")"
  fi
}

# A display number no server has.
free=200
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

expect "no display" "neither DISPLAY nor WAYLAND_DISPLAY" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kivo" "$model"
expect "a display with no server" "display :$free does not answer" \
  env -u QT_QPA_PLATFORM DISPLAY=":$free" "$kivo" "$model"
expect "wayland without a compositor" "no Wayland compositor" \
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland "$kivo" "$model"

start_private_xvfb
expect "-platform offscreen" "'offscreen' shows no window" "$kivo" -platform offscreen "$model"
expect "QT_QPA_PLATFORM=offscreen" "'offscreen' shows no window" \
  env QT_QPA_PLATFORM=offscreen "$kivo" "$model"
expect "an X server without OpenGL" "QT_XCB_GL_INTEGRATION=none" \
  env -u QT_QPA_PLATFORM QT_XCB_GL_INTEGRATION=none "$kivo" "$model"

# Qt's Wayland plugin taken away: its platform folder hidden behind one without it, in a mount
# namespace of this test's own (as root, or as a user where user namespaces are allowed).
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms
mkdir "$work/platforms"
cp "$plugins"/libqxcb.so "$work/platforms/"
hide=(unshare -m)
[ "$(id -u)" -eq 0 ] || hide=(unshare -rm)
if "${hide[@]}" true 2>/dev/null; then
  expect "wayland without the plugin" "plugin 'wayland' is not installed.*qt6-wayland" \
    "${hide[@]}" sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$work/platforms" \
    "$plugins" env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-9 "$kivo" "$model"
else
  echo "no mount namespace here: the case without the Wayland plugin is not run"
fi

# The viewer on weston's headless compositor: it starts, makes its OpenGL window and runs
# until it is ended.
weston --backend=headless-backend.so --socket=kivo-test --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/kivo-test" ] && break
  sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/kivo-test" ]; then
  fail "weston did not start: $(tail -3 "$work/weston.log")"
else
  env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=kivo-test "$kivo" "$model" \
    >"$work/out" 2>"$work/err" &
  viewer=$!
  sleep 3
  if ! kill -0 "$viewer" 2>/dev/null; then
    wait "$viewer"
    fail "on weston the viewer ended with status $?: $(head -c 400 "$work/err")"
  else
    kill_own_child "$viewer"
    wait "$viewer" 2>/dev/null
    if grep -qiE "failed|could not|cannot" "$work/err"; then
      fail "on weston: $(head -c 400 "$work/err")"
    fi
  fi
fi

[ "$failed" -eq 0 ] && echo "where no window can be opened, the viewer says why"
exit "$failed"
