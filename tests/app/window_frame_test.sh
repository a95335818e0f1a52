#!/usr/bin/env bash
# The main window's outer size and place on a display of its own, with or without a window
# manager: the frame the window manager adds is counted in the 795 x 567, and the frame stands in
# the middle of the 1280 x 1024 screen, at (242, 228).
#   window_frame_test.sh KIVO MODEL openbox   under openbox (it reports its frame extents)
#   window_frame_test.sh KIVO MODEL none      no window manager: no frame at all
set -u
kivo="$1"
model="$2"
manager="$3"

# shellcheck source=/dev/null
source "$(dirname "$0")/../support/private_xvfb.sh"
# shellcheck source=/dev/null
source "$(dirname "$0")/../support/own_child.sh"
start_private_xvfb
pid=""
wm=""
config=$(mktemp -d)
cleanup() {
  kill_own_child "$pid"
  kill_own_child "$wm"
  kill_own_child "$xvfb"
  rm -rf "$config"
}
trap cleanup EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

if [ "$manager" = openbox ]; then
  # openbox's own settings (none of the user's), in a private folder.
  XDG_CONFIG_HOME="$config" openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # The window manager is up once it owns the root window's supporting-WM-check property.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

"$kivo" "$model" &
pid=$!

window=""
for _ in $(seq 150); do
  window=$(xdotool search --all --onlyvisible --pid "$pid" --name "KIVO OpenGL" 2>/dev/null |
    head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "the main window did not appear"
  exit 1
fi

# The frame as the window manager reports it (left, right, top, bottom); none without one.
extents() {
  xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p'
}

# Waits (up to 10 s) for the frame to settle where it belongs; reports what it saw last.
seen=""
for _ in $(seq 100); do
  read -r left right top bottom <<<"$(extents)"
  if [ "$manager" = openbox ] && [ -z "${left:-}" ]; then
    sleep 0.1
    continue
  fi
  left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
  info=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  width=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  height=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  outer_w=$((width + left + right))
  outer_h=$((height + top + bottom))
  frame_x=$((x - left))
  frame_y=$((y - top))
  seen="frame $left,$right,$top,$bottom; outer ${outer_w}x${outer_h} at ($frame_x, $frame_y)"
  dx=$((frame_x - 242))
  dy=$((frame_y - 228))
  if [ "$outer_w" -eq 795 ] && [ "$outer_h" -eq 567 ] && [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then
    # Still there a moment later: the fit is final, not a step on the way.
    sleep 0.5
    if [ "$(xwininfo -id "$window" | grep -E 'Absolute|Width|Height')" = \
      "$(grep -E 'Absolute|Width|Height' <<<"$info")" ]; then
      echo "$seen"
      exit 0
    fi
  fi
  sleep 0.1
done
echo "expected outer 795x567 at (242, 228) ± 1; saw $seen"
exit 1
