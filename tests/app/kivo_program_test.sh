#!/usr/bin/env bash
# The real program on a display of its own (no other test's window can take the keyboard).
#   kivo_program_test.sh KIVO MODEL esc     Esc on the main window ends kivo with status 0
#   kivo_program_test.sh KIVO MODEL ru-m    with the Russian layout, the M key (which types "ь")
#                                           opens the modification dialog
set -u
if [ -z "${KIVO_OWN_DISPLAY:-}" ]; then
  KIVO_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
kivo="$1"
model="$2"
check="$3"
[ "$check" = ru-m ] && setxkbmap -layout ru
# Under the sanitizers the display's GL driver is unloaded at exit before the leak checker can
# name what it keeps; the window tests check the viewer's own memory in-process instead.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

"$kivo" "$model" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
# --all: the window must be this process's and carry the caption.
window=$(timeout 30 xdotool search --all --sync --pid "$pid" --name "KIVO OpenGL" | head -1)
if [ -z "$window" ]; then
  echo "the main window did not appear"
  exit 1
fi
sleep 0.5
xdotool windowfocus --sync "$window"

case "$check" in
  esc)
    xdotool key Escape
    for _ in $(seq 100); do
      if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        trap - EXIT
        echo "kivo ended with status $status"
        exit "$status"
      fi
      sleep 0.1
    done
    echo "kivo still runs 10 s after Esc"
    exit 1
    ;;
  ru-m)
    xdotool key m
    if timeout 10 xdotool search --all --sync --onlyvisible --pid "$pid" --name "Модификация" >/dev/null; then
      echo "the modification dialog opened"
      exit 0
    fi
    echo "no modification dialog after the M key"
    exit 1
    ;;
esac
echo "unknown check $check"
exit 2
