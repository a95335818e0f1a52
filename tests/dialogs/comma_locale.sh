#!/usr/bin/env bash
# The dialog tests again under a locale whose decimal separator is a comma (ru_RU.UTF-8, built
# here into a folder of the test's own, since the machine may have none): the dialogs read and
# show numbers with "." whatever the locale, and a reading that followed the locale would fail.
#   comma_locale.sh TEST_PROGRAM...
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/kivo-locale-XXXXXX")
trap 'rm -rf "$work"' EXIT
# localedef warns about the locale source's details and then exits 1 although it wrote the
# locale: -c writes it anyway, and the check below says whether it is there.
localedef -c -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" >"$work/localedef.log" 2>&1
export LOCPATH=$work LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8
if [ "$(/usr/bin/printf '%.1f' 1.5 2>&1)" != "1,5" ]; then
  echo "the built locale has no decimal comma: $(cat "$work/localedef.log")"
  exit 1
fi
failed=0
for program in "$@"; do
  if ! "$program"; then
    echo "FAIL under ru_RU.UTF-8: $program"
    failed=1
  fi
done
exit "$failed"
