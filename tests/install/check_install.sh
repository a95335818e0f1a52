#!/usr/bin/env bash
# Installs a build into a fresh temporary prefix and checks what a desktop gets from it:
# the programs, the emblems where the print window finds them, the examples, a valid desktop
# entry, the T3G file type (compiled with update-mime-database), the thumbnailer's own
# command line turning every example into a PNG of the asked size as Xfce's and GNOME's thumbnail
# services run it, the manual pages, the bash completion, the metainfo and the licence.
#   check_install.sh BUILD_DIR WITH_VIEWER(0|1) [CMAKE]
set -euo pipefail
build=$1
with_viewer=$2
cmake=${3:-cmake}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/kivo-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
have() { command -v "$1" >/dev/null 2>&1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

expect_file() { [ -f "$prefix/$1" ] || fail "missing $1"; }
expect_program() { [ -x "$prefix/$1" ] || fail "missing program $1"; }

expect_program bin/t3g
expect_file share/kivo/vorlan1.bmp
expect_file share/kivo/emblem1.bmp
for model in cube wireframe points chest colours scene; do expect_file "share/kivo/examples/$model.t3g"; done
expect_file share/mime/packages/kivo-t3g.xml
expect_file share/thumbnailers/kivo.thumbnailer
# three.js for t3g html, with its licence; the installed t3g finds it there.
expect_file share/kivo/three/three.min.js
expect_file share/kivo/three/LICENSE
"$prefix/bin/t3g" html -o "$prefix/chest.html" "$prefix/share/kivo/examples/chest.t3g" ||
  fail "the installed t3g html failed"
grep -q 'Copyright © 2010-[0-9]* three.js authors' "$prefix/chest.html" 2>/dev/null ||
  fail "the installed t3g html wrote no page with three.js and its licence"
if [ "$with_viewer" = 1 ]; then
  expect_program bin/kivo
  expect_file share/applications/kivo.desktop
  expect_file share/icons/hicolor/scalable/apps/kivo.svg
fi

# The desktop entry: valid, starts the installed viewer, shows the installed icon, opens T3G files.
entry=$prefix/share/applications/kivo.desktop
if [ "$with_viewer" = 1 ]; then
  if have desktop-file-validate; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects kivo.desktop"
  fi
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$exec_program" ] || fail "the entry starts '$exec_program', which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the entry's icon '$icon' is not installed"
  grep -qx 'MimeType=model/x-t3g;' "$entry" || fail "the entry does not open model/x-t3g"
  if have xmllint; then xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/kivo.svg" || fail "icon is no XML"; fi
fi

# The file type: well-formed, and compiled by the system's tool into a glob and a magic.
mime=$prefix/share/mime
if have xmllint; then xmllint --noout "$mime/packages/kivo-t3g.xml" || fail "kivo-t3g.xml is not well-formed"; fi
if have update-mime-database; then
  XDG_DATA_DIRS="$prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}" update-mime-database "$mime" || fail "update-mime-database rejects kivo-t3g.xml"
  grep -q '^[0-9]*:model/x-t3g:\*\.t3g$' "$mime/globs2" || fail "no *.t3g glob for model/x-t3g in globs2"
  [ -f "$mime/model/x-t3g.xml" ] || fail "update-mime-database made no model/x-t3g"
  grep -aq 'model/x-t3g' "$mime/magic" || fail "no magic for model/x-t3g"
  grep -q '^model/x-t3g text/plain$' "$mime/subclasses" || fail "model/x-t3g is not a kind of text/plain"
  # As a file manager sees files: by name, and without a name by the save's header line; a
  # hand-written model without its extension has no such mark and stays plain text.
  if have gio; then
    examples=$prefix/share/kivo/examples
    cp "$examples/scene.t3g" "$prefix/saved-model"
    cp "$examples/cube.t3g" "$prefix/hand-written-model"
    while read -r file expected; do
      type=$(XDG_DATA_DIRS="$prefix/share" gio info -a standard::content-type "$file" |
             sed -n 's/^ *standard::content-type: //p')
      [ "$type" = "$expected" ] || fail "$file is '$type', not '$expected'"
    done <<LIST
$examples/chest.t3g model/x-t3g
$prefix/saved-model model/x-t3g
$prefix/hand-written-model text/plain
LIST
  fi
fi

# The thumbnailer: its Exec line, expanded as a file manager does, writes a square PNG with
# alpha for every example, in both ways thumbnail services use it. Xfce's service makes the
# output file itself, keeps a descriptor and reads the picture back through it; GNOME's passes
# a path that does not exist yet.
thumbnailer=$prefix/share/thumbnailers/kivo.thumbnailer
grep -qx 'MimeType=model/x-t3g;' "$thumbnailer" || fail "the thumbnailer is not for model/x-t3g"
read -r -a words <<<"$(sed -n 's/^Exec=//p' "$thumbnailer")"
expand_exec() {  # SIZE INPUT OUTPUT -> the command in the array "command"
  command=()
  for word in "${words[@]}"; do
    case $word in
      %s) command+=("$1") ;;
      %i) command+=("$2") ;;
      %o) command+=("$3") ;;
      %u) command+=("file://$2") ;;
      *) command+=("$word") ;;
    esac
  done
}
is_png() {  # FILE SIZE
  if have file; then
    file -b "$1" | grep -q "^PNG image data, $2 x $2, 8-bit/color RGBA" ||
      fail "$1 is not a $2 x $2 PNG with alpha: $(file -b "$1" 2>&1)"
  else
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$1 is no PNG"
  fi
}
for model in cube wireframe points chest colours scene; do
  input=$prefix/share/kivo/examples/$model.t3g
  for size in 128 256; do
    # Xfce: the file exists, empty, and stays open on descriptor 3.
    kept=$prefix/xfce-$model-$size.png
    : >"$kept"
    exec 3<"$kept"
    expand_exec "$size" "$input" "$kept"
    PATH="$prefix/bin:$PATH" "${command[@]}" || fail "the thumbnailer's command failed: ${command[*]}"
    cat <&3 >"$prefix/read-back.png"
    exec 3<&-
    [ -s "$prefix/read-back.png" ] || fail "$model: nothing to read through the kept descriptor"
    cmp -s "$prefix/read-back.png" "$kept" || fail "$model: the kept descriptor reads another file"
    is_png "$prefix/read-back.png" "$size"
    # GNOME: a fresh path.
    fresh=$prefix/gnome-$model-$size.png
    expand_exec "$size" "$input" "$fresh"
    PATH="$prefix/bin:$PATH" "${command[@]}" || fail "the thumbnailer's command failed: ${command[*]}"
    is_png "$fresh" "$size"
  done
done

# Manual pages: installed, and read by man without a warning.
for page in t3g $([ "$with_viewer" = 1 ] && echo kivo); do
  manual=$prefix/share/man/man1/$page.1.gz
  expect_file "share/man/man1/$page.1.gz"
  if [ -f "$manual" ] && have man; then
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about $page(1): $warnings"
    LC_ALL=C.UTF-8 man -E UTF-8 -l "$manual" 2>/dev/null | grep -q "^NAME" || fail "$page(1) shows no NAME"
  fi
done

# Bash completion: installed where bash-completion looks, and completing as it should.
completion=$prefix/share/bash-completion/completions/t3g
expect_file share/bash-completion/completions/t3g
if [ -f "$completion" ]; then
  bash "$(dirname "$0")/check_completion.sh" "$completion" || fail "the bash completion of t3g"
fi

# AppStream metainfo for the desktop entry.
if [ "$with_viewer" = 1 ]; then
  metainfo=$prefix/share/metainfo/invalid.kivo.Kivo.metainfo.xml
  expect_file share/metainfo/invalid.kivo.Kivo.metainfo.xml
  if [ -f "$metainfo" ] && have appstreamcli; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli rejects the metainfo: $(appstreamcli validate --no-net "$metainfo")"
    grep -q '<launchable type="desktop-id">kivo.desktop</launchable>' "$metainfo" || fail "the metainfo does not name kivo.desktop"
  fi
fi

# The licence and the changelog where Debian wants them.
expect_file share/doc/kivo/copyright
expect_file share/doc/kivo/changelog.gz
if [ -f "$prefix/share/doc/kivo/changelog.gz" ] && have dpkg-parsechangelog; then
  version=$(gzip -dc "$prefix/share/doc/kivo/changelog.gz" | dpkg-parsechangelog -l- -SVersion)
  [ "$version" = "$(sed -n 's/^project(Kivo VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")" ] ||
    fail "the changelog's version $version is not the project's"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installation checks passed"
