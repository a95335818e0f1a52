# Sourced by the shell tests and scripts that start programs in the background: ends a process
# only while it is still this shell's own child. A process that has ended gives its number back,
# and on a machine running many tests at once another test's process (its X server, say) may
# soon have that number: a plain kill of a number kept from earlier could end that one.
# The parent asked for is the shell this runs in ($BASHPID): in a subshell, such as a command
# substitution that started the process, $$ still names the outer shell.
kill_own_child() {
  local pid=${1:-} parent
  [ -n "$pid" ] || return 0
  parent=$(sed -n 's/^PPid:[[:space:]]*//p' "/proc/$pid/status" 2>/dev/null)
  [ "$parent" = "$BASHPID" ] || return 0
  kill "$pid" 2>/dev/null
}
