#!/usr/bin/env bash
# kill_own_child ends a process started by the shell it runs in, also inside a command
# substitution, and leaves any other process alone.
set -u
# shellcheck source=/dev/null
source "$(dirname "$0")/own_child.sh"
failed=0
fail() { echo "$1"; failed=1; }

# Starts a sleep, ends it with kill_own_child and prints how the sleep ended.
end_own_sleep() {
  sleep 30 &
  local pid=$!
  kill_own_child "$pid"
  wait "$pid" 2>/dev/null
  echo $?
}

[ "$(end_own_sleep)" -eq 143 ] || fail "a sleep started in a command substitution was not ended"
sleep 30 &
own=$!
kill_own_child "$own"
wait "$own" 2>/dev/null
[ $? -eq 143 ] || fail "a sleep started in the shell was not ended"

# A grandchild: the sleep's parent is the background subshell (": " keeps bash from replacing
# the subshell by the sleep).
(
  sleep 30
  :
) &
subshell=$!
grandchild=""
for _ in $(seq 50); do
  grandchild=$(pgrep -P "$subshell" -x sleep) && break
  sleep 0.1
done
if [ -z "$grandchild" ]; then
  fail "the grandchild sleep did not start"
else
  kill_own_child "$grandchild"
  sleep 0.2
  kill -0 "$grandchild" 2>/dev/null || fail "a process that is not the shell's child was ended"
  kill "$grandchild"
fi
wait "$subshell" 2>/dev/null
kill_own_child "" || fail "no process number is not an error"

[ "$failed" -eq 0 ] && echo "kill_own_child ends its own children only"
exit "$failed"
