#!/usr/bin/env bash
# The real program on a display of its own (no other test's window can take the keyboard).
#   kivo_program_test.sh KIVO MODEL esc     Esc on the main window ends kivo with status 0
#   kivo_program_test.sh KIVO MODEL ru-m    with the Russian layout, the M key (which types "ь")
#                                           opens the modification dialog
#   kivo_program_test.sh KIVO MODEL sigxfsz kivo ignores SIGXFSZ, so that a save past the file
#                                           size limit fails with a message instead of a kill
#   kivo_program_test.sh KIVO MODEL options --help, --version and an unknown option answer
#                                           without a display and without a window
#   kivo_program_test.sh KIVO MODEL dash    "kivo -- -bad.t3g" loads the file named "-bad.t3g"
#   kivo_program_test.sh KIVO MODEL qt-option  Qt's own options before the file still work
#   kivo_program_test.sh KIVO MODEL watch   with --watch, a damaged write is named in the title and
#                                           on standard error, and the next good one loads
#   kivo_program_test.sh KIVO MODEL not-found  a file that is not there is named in an error box
#                                           and on standard error
#   kivo_program_test.sh KIVO MODEL lone-client  the window opens on an X server that ends when
#                                           its last client leaves: the check of the display
#                                           before Qt starts keeps its connection until Qt has one
set -u
kivo=$(realpath "$1")
model=$(realpath "$2")
check="$3"

if [ "$check" = options ]; then
  # No display at all: the answers must come before any window is made.
  failed=0
  # Whether a file matches an extended pattern; the empty pattern asks for an empty file.
  matches() { if [ -z "$2" ]; then [ ! -s "$1" ]; else grep -qE -- "$2" "$1"; fi; }
  expect() {  # NAME STATUS STDOUT-PATTERN STDERR-PATTERN ARGUMENTS...
    local name=$1 status=$2 out_pattern=$3 err_pattern=$4
    shift 4
    local out err got
    out=$(mktemp)
    err=$(mktemp)
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$kivo" "$@" >"$out" 2>"$err"
    got=$?
    if [ "$got" -ne "$status" ] || ! matches "$out" "$out_pattern" ||
      ! matches "$err" "$err_pattern"; then
      echo "$name: status $got (expected $status)"
      echo "  stdout: $(head -c 300 "$out")"
      echo "  stderr: $(head -c 300 "$err")"
      failed=1
    fi
    rm -f "$out" "$err"
  }
  expect "--help" 0 '^Usage: kivo \[--help\] \[--version\] \[--watch\] \[--\] \[FILE.t3g \[MODE\]\]$' '' \
    --help
  expect "-h" 0 '^Usage: kivo ' '' -h
  expect "--help after an option" 0 '^Usage: kivo ' '' -style fusion --help
  expect "--version" 0 '^kivo \(Kivo\) [0-9]+\.[0-9]+\.[0-9]+$' '' --version
  expect "unknown option" 2 '' "unknown option '-x'" -x "$model"
  expect "unknown long option" 2 '' "unknown option '--frobnicate'" --frobnicate
  expect "a missing value" 2 '' "platform" -platform
  [ "$failed" -eq 0 ] && echo "the options answer without a display"
  exit "$failed"
fi
# shellcheck source=/dev/null
source "$(dirname "$0")/../support/private_xvfb.sh"
# shellcheck source=/dev/null
source "$(dirname "$0")/../support/own_child.sh"
if [ "$check" = lone-client ]; then
  # An X server with no other client resets itself when its last one leaves, and refuses
  # connections a moment: -terminate makes that moment last, the server ends.
  start_private_xvfb -terminate
else
  start_private_xvfb
fi
pid=""
folder=""
cleanup() {
  kill_own_child "$pid"
  [ -n "$folder" ] && rm -rf "$folder"
  kill_own_child "$xvfb"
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

if [ "$check" = ru-m ]; then
  setxkbmap -layout ru
  # The layout must still be in force when kivo starts (a server that reset would have dropped it).
  if ! setxkbmap -query | grep -qE '^layout: +ru$'; then
    echo "the Russian layout did not take: $(setxkbmap -query | tr '\n' ' ')"
    exit 1
  fi
fi
# Under the sanitizers the display's GL driver is unloaded at exit before the leak checker can
# name what it keeps; the window tests check the viewer's own memory in-process instead.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

case "$check" in
  lone-client)
    # No other client may touch the server before kivo's window is up (a look with xdotool would
    # end it): kivo itself says when its first frame is shown.
    folder=$(mktemp -d)
    KIVO_REPORT_FIRST_FRAME=1 "$kivo" "$model" 2>"$folder/err" &
    pid=$!
    for _ in $(seq 150); do
      grep -q "first frame shown" "$folder/err" && break
      sleep 0.1
    done
    if grep -q "first frame shown" "$folder/err"; then
      echo "the window opened on an X server whose only client it is"
      exit 0
    fi
    echo "no first frame on an X server whose only client kivo is: $(head -c 300 "$folder/err")"
    exit 1
    ;;
  dash)
    # A damaged file loads with the load's information box: the box shows that the file
    # named "-bad.t3g" was loaded (and no error that "--" or "-bad.t3g" were taken otherwise).
    folder=$(mktemp -d)
    printf ' 2 4 1 3 0 0 0 1 x\r\n' >"$folder/-bad.t3g"
    cd "$folder" || exit 1
    "$kivo" -- -bad.t3g &
    pid=$!
    box=$(find_window "Информация")
    error=$(xdotool search --all --onlyvisible --pid "$pid" --name "Ошибка" 2>/dev/null)
    cd / && rm -rf "$folder"
    if [ -n "$box" ] && [ -z "$error" ]; then
      echo "kivo -- -bad.t3g loaded the file"
      exit 0
    fi
    echo "no load message for -bad.t3g (information box: '$box', error box: '$error')"
    exit 1
    ;;
  not-found)
    folder=$(mktemp -d)
    "$kivo" "$folder/gone.t3g" 2>"$folder/err" &
    pid=$!
    box=$(find_window "Ошибка")
    # The line on standard error may land a moment after the box shows on a busy machine.
    for _ in $(seq 50); do
      grep -qF "не найден" "$folder/err" && break
      sleep 0.1
    done
    said=$(cat "$folder/err")
    rm -rf "$folder"
    if [ -n "$box" ] && grep -qF "kivo: Файл <$folder/gone.t3g> не найден" <<<"$said"; then
      echo "the missing file was named in a box and on standard error"
      exit 0
    fi
    echo "no word of the missing file (error box: '$box', standard error: '$said')"
    exit 1
    ;;
  qt-option)
    "$kivo" -platform xcb -style fusion "$model" &
    ;;
  watch)
    folder=$(mktemp -d)
    cp "$model" "$folder/model.t3g"
    "$kivo" --watch "$folder/model.t3g" 2>"$folder/stderr" &
    ;;
  *)
    "$kivo" "$model" &
    ;;
esac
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
    # The key a Russian user presses for M: its keysym is the soft sign, its place is M's. (Asked
    # for "m", xdotool would find no such key in this layout and send a spare key code instead.)
    xdotool key Cyrillic_softsign
    if find_window "Модификация" >/dev/null; then
      echo "the modification dialog opened"
      exit 0
    fi
    echo "no modification dialog after the M key"
    exit 1
    ;;
  qt-option)
    echo "the window opened with Qt's own options before the file"
    exit 0
    ;;
  watch)
    printf ' 2 4 1 3 0 0 0 1 x\r\n' >"$folder/model.t3g"
    if ! find_window "Ошибка при загрузке: model.t3g" >/dev/null; then
      echo "no note in the title after a damaged write"
      exit 1
    fi
    if ! grep -q "model.t3g: load error at scan line 1" "$folder/stderr"; then
      echo "no line on standard error after a damaged write: $(head -c 300 "$folder/stderr")"
      exit 1
    fi
    cp "$model" "$folder/model.t3g"
    for _ in $(seq 100); do
      if [ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name "Ошибка" 2>/dev/null)" ]
      then
        echo "kivo --watch named the damaged write and loaded the good one"
        exit 0
      fi
      sleep 0.1
    done
    echo "the note stayed in the title after a good write"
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
