#!/usr/bin/env bash
# `t3g render --thumbnail-size` on hostile files, as a file manager would run it on whatever
# lands in a folder: under a memory limit and a time limit set here, each ends on its own,
# and a refused file leaves no picture (the service's own empty file stays empty, a fresh path
# stays absent).
#   thumbnail_bounds.sh T3G_TOOL EXAMPLES_DIR SANITIZED(0|1)
set -uo pipefail
t3g=$1
examples=$2
sanitized=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/kivo-bounds-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs the thumbnailer with 512 MiB of address space for the whole process, the GL driver
# included (not under AddressSanitizer, whose shadow memory alone is larger), and 20 s of wall
# time; prints its exit status.
thumbnail() {  # INPUT OUTPUT [SIZE]
  (
    [ "$sanitized" = 1 ] || ulimit -v $((512 * 1024))
    exec timeout -s KILL 20 "$t3g" render --thumbnail-size "${3:-128}" -o "$2" -- "$1"
  ) 2>"$work/stderr"
  echo $?
}

# The files. A sparse file of 1 GiB; one line of 100 MB; a count of primitives that lies; a
# record whose vertex count lies; a pipe that never ends.
truncate -s 1G "$work/huge.t3g"
head -c 100000000 /dev/zero | tr '\0' '7' >"$work/long-line.t3g"
{
  printf ' 1 2000000000 0 0 0 0 0 0\r\n'
  printf ' 2 4 12 4 -100 -100 0 100 -100 0 100 100 0 -100 100 0\r\n'
} >"$work/lying-count.t3g"
printf ' 2 4 12 2000000000 1 2 3\r\n' >"$work/lying-vertices.t3g"
mkfifo "$work/pipe.t3g"
# Just under the size bound: as many polygons as fit in 8 MiB, the most drawing a thumbnail
# may be asked for.
python3 - "$work/most.t3g" <<'PY'
import sys
record = " 2 4 12 4 -100 -100 0 100 -100 0 100 100 0 -100 100 0\r\n"
count = (8 * 1024 * 1024 - 64) // len(record)
with open(sys.argv[1], "w", newline="") as f:
    f.write(f" 1 {count} 0 0 0 0 0 0\r\n" + record * count)
PY

# refused: no picture, a non-zero status that is not the time limit's kill
for name in huge long-line lying-vertices pipe; do
  for style in xfce gnome; do
    out=$work/$name-$style.png
    [ "$style" = xfce ] && : >"$out"
    status=$(thumbnail "$work/$name.t3g" "$out")
    [ "$status" -ne 0 ] || fail "$name ($style): a thumbnail was made"
    [ "$status" -ne 137 ] || fail "$name ($style): only the time limit ended it"
    if [ "$style" = xfce ]; then
      [ ! -s "$out" ] || fail "$name ($style): a picture was left in the service's file"
    else
      [ ! -e "$out" ] || fail "$name ($style): a picture was left"
    fi
  done
done
# Drawing 75 000 squares each over most of a 1024-pixel picture is far more than 2 s of work:
# the processor-time bound ends it, and the service's file stays empty.
out=$work/most-1024.png
: >"$out"
status=$(thumbnail "$work/most.t3g" "$out" 1024)
[ "$status" -eq 2 ] || fail "most.t3g at 1024: status $status, not the bound's 2"
grep -q "took too long" "$work/stderr" || fail "most.t3g at 1024: $(cat "$work/stderr")"
[ ! -s "$out" ] || fail "most.t3g at 1024: a picture was left"

# The size bound is for all files together: two files of 5 MiB, each within it alone, are refused
# before anything is read, the second named, and no picture made.
python3 - "$work/five-a.t3g" "$work/five-b.t3g" <<'PY'
import sys
record = " 2 4 12 4 -100 -100 0 100 -100 0 100 100 0 -100 100 0\r\n"
count = 5 * 1024 * 1024 // len(record) + 1
for name in sys.argv[1:]:
    with open(name, "w", newline="") as f:
        f.write(record * count)
PY
(
  [ "$sanitized" = 1 ] || ulimit -v $((512 * 1024))
  cd "$work" && exec timeout -s KILL 20 "$t3g" render --thumbnail-size 64 -o ab.png five-a.t3g five-b.t3g
) 2>"$work/stderr"
status=$?
[ "$status" -eq 2 ] || fail "two files of 5 MiB: status $status, not the refusal's 2"
grep -q "^t3g render: five-b.t3g is larger than a thumbnail is drawn of" "$work/stderr" ||
  fail "two files of 5 MiB: the second is not named: $(cat "$work/stderr")"
[ ! -e "$work/ab.png" ] || fail "two files of 5 MiB: a picture was made"

# Within the bounds: a count that lies and an example give their thumbnails; the largest file
# allowed either gives one or is ended by the time bound with no picture, never by the kill.
for input in "$work/lying-count.t3g" "$examples/chest.t3g" "$work/most.t3g"; do
  out=$work/$(basename "$input" .t3g).png
  status=$(thumbnail "$input" "$out")
  if [ "$input" = "$work/most.t3g" ] && [ "$status" -eq 2 ] && grep -q "took too long" "$work/stderr"; then
    [ ! -e "$out" ] || fail "most.t3g: a picture was left after the time bound"
    continue
  fi
  [ "$status" -eq 0 ] || fail "$(basename "$input"): status $status: $(cat "$work/stderr")"
  [ "$(head -c 4 "$out" 2>/dev/null | od -An -c | tr -d ' ')" = "211PNG" ] ||
    fail "$(basename "$input"): no PNG"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "thumbnail bounds hold"
