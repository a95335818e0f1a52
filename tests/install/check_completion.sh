#!/usr/bin/env bash
# Sources the bash completion of t3g and checks what it offers in a few typical places.
#   check_completion.sh COMPLETION_FILE
set -uo pipefail
# shellcheck disable=SC1090
source "$1"
failures=0
work=$(mktemp -d "${TMPDIR:-/tmp}/kivo-completion-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir models
touch chest.t3g CUBE.T3G notes.txt picture.png page.html models/inner.t3g scene.GLB model.gltf

# complete WORDS... : COMPREPLY for the last word, sorted, one per line
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _t3g t3g "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}
expect() {  # DESCRIPTION EXPECTED(newline-separated) WORDS...
  local what=$1 expected=$2
  shift 2
  local got
  got=$(complete_line "$@")
  if [ "$got" != "$(printf '%s\n' "$expected" | sort)" ]; then
    echo "FAIL: $what: got [$got], expected [$expected]" >&2
    failures=$((failures + 1))
  fi
}

expect "commands and the tool's options" $'--help\n--version\ngltf\nhtml\ninfo\nrender\nsave\nvrml' t3g ''
expect "commands by prefix" $'render' t3g re
expect "tool options" $'--help\n--version' t3g --
expect "render's picture options" $'--size' t3g render --si
expect "render's thumbnail option" $'--thumbnail-size' t3g render --th
expect "scene options of save" $'--modify\n--motion' t3g save --mo
expect "no picture options in vrml" '' t3g vrml --si
expect "gltf takes the scene options" $'--rotate-x\n--rotate-y\n--rotate-z' t3g gltf --rot
expect "and its own --lights" $'--lights' t3g gltf --li
expect "html takes --lights too" $'--lights' t3g html --li
expect "HTML output of html" $'models/\npage.html' t3g html -o ''
expect "T3G files and folders" $'CUBE.T3G\nchest.t3g\nmodels/' t3g info ''
expect "T3G files by prefix" $'chest.t3g' t3g save -o out.t3g ch
expect "PNG output of render" $'models/\npicture.png' t3g render -o ''
expect "glTF outputs in either case" $'model.gltf\nmodels/\nscene.GLB' t3g gltf -o ''
expect "into a folder" $'models/inner.t3g' t3g info models/
expect "no files for a number" '' t3g render --frames ''
expect "files after --" $'CUBE.T3G\nchest.t3g\nmodels/' t3g info -- ''
expect "a dash word after -- is a file prefix" '' t3g info -- --he

exit $((failures > 0))
