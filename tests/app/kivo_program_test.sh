#!/usr/bin/env bash
# The real program on a display of its own (no other test's window can take the keyboard).
#   kivo_program_test.sh KIVO MODEL esc     Esc on the main window ends kivo with status 0
#   kivo_program_test.sh KIVO MODEL ru-m    with the Russian layout, the M key (which types "ь")
#                                           opens the modification dialog
#   kivo_program_test.sh KIVO MODEL sigxfsz kivo ignores SIGXFSZ, so that a save past the file
#                                           size limit fails with a message instead of a kill
set -u
# A private X server on a display number it picks itself (-displayfd), so that parallel tests
# never share or race for one.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  sleep 0.1
done
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
rm -f "$display_file"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT

# Waits until a visible window of the process has a caption matching $1; prints its id.
find_window() {
  for _ in $(seq 150); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

kivo="$1"
model="$2"
check="$3"
[ "$check" = ru-m ] && setxkbmap -layout ru
# Under the sanitizers the display's GL driver is unloaded at exit before the leak checker can
# name what it keeps; the window tests check the viewer's own memory in-process instead.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

"$kivo" "$model" &
pid=$!
if ! window=$(find_window "KIVO OpenGL"); then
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
        pid=""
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
    if find_window "Модификация" >/dev/null; then
      echo "the modification dialog opened"
      exit 0
    fi
    echo "no modification dialog after the M key"
    exit 1
    ;;
  sigxfsz)
    # SigIgn is a hexadecimal mask with bit N-1 for signal N.
    ignored=$(awk '/^SigIgn:/ {print $2}' "/proc/$pid/status")
    if (((0x$ignored >> ($(kill -l XFSZ) - 1)) & 1)); then
      echo "SIGXFSZ is ignored"
      exit 0
    fi
    echo "SIGXFSZ is not ignored (SigIgn $ignored)"
    exit 1
    ;;
esac
echo "unknown check $check"
exit 2
