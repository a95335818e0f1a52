#!/usr/bin/env bash
# Printing through a real CUPS server of the test's own: cupsd with its configuration, spool,
# logs and socket in a temporary folder, CUPS_SERVER pointing at that socket, a queue whose
# jobs end as PDF files there. Then the same with the server stopped.
#   cups_print_test.sh TEST_PROGRAM
#
# As root the queue is cups-pdf's (printer-driver-cups-pdf), which reads its settings only from
# /etc/cups and runs only as root: the server runs in a mount namespace of its own where the
# test's folder stands for /etc/cups, so nothing of the system's is read or written. Not as
# root, cups-pdf cannot run at all: the queue has cups-pdf's driver but the server's file device,
# which keeps the PostScript that cups-pdf would turn into PDF with Ghostscript; the test does
# that step itself, and the checks of the pages are the same.
set -u
# shellcheck source=/dev/null
source "$(dirname "$0")/../support/own_child.sh"
program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kivo-cups-XXXXXX")
# The server's own users (lp) must reach the folder whatever the umask and the checkout.
chmod 755 "$work"
server=""
cleanup() {
  [ -n "$server" ] && kill_own_child "$server" && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/spool" "$work/cache" "$work/state" "$work/log" "$work/out" "$work/ppd"
mkdir -m 1777 "$work/tmp"
chmod 1777 "$work/out"

cat >"$work/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$work/cups-files.conf" <<CONF
ServerRoot $work
RequestRoot $work/spool
TempDir $work/tmp
CacheDir $work/cache
StateDir $work/state
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
FileDevice Yes
CONF
cat >"$work/cups-pdf.conf" <<CONF
Out $work/out
AnonDirName $work/out
Spool $work/tmp/cups-pdf
Log $work/log
Grp root
UserUMask 0022
Label 2
CONF

if [ "$(id -u)" -eq 0 ]; then
  unshare -m sh -c 'mount --bind "$1" /etc/cups && exec cupsd -f -c "$1/cupsd.conf" -s "$1/cups-files.conf"' \
    sh "$work" >"$work/log/cupsd.out" 2>&1 &
else
  cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
fi
server=$!
for _ in $(seq 100); do
  [ -S "$work/cups.sock" ] && break
  sleep 0.1
done
if [ ! -S "$work/cups.sock" ]; then
  echo "cupsd did not start: $(cat "$work/log/cupsd.out" "$work/log/error_log" 2>/dev/null | tail -5)"
  exit 1
fi
export CUPS_SERVER=$work/cups.sock
queue=kivo-test
if [ "$(id -u)" -eq 0 ]; then
  lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd 2>/dev/null
else
  lpadmin -p "$queue" -E -v "file://$work/out/job.ps" -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd \
    2>/dev/null
fi
if ! lpstat -p "$queue" >/dev/null 2>&1; then
  echo "the queue was not made: $(tail -5 "$work/log/error_log")"
  exit 1
fi
export KIVO_TEST_QUEUE=$queue KIVO_TEST_PRINTED=$work/out
failed=0
"$program" --gtest_filter='CupsPrint.*' || failed=1

kill_own_child "$server" && wait "$server" 2>/dev/null
server=""
"$program" --gtest_filter='CupsStopped.*' || failed=1
[ "$failed" -eq 0 ] || tail -20 "$work/log/error_log"
exit "$failed"
