#!/usr/bin/env bash
# Puts small faults into the sources one at a time, builds, runs the tests and reports each fault
# that no test catches. Not part of CI: a maintainer's tool for checking that tests catch faults.
#
#   tests/faults/inject.sh [-B BUILD_DIR] [-R CTEST_REGEX] [-n NAME] [-d] TABLE...
#
# A table (tests/faults/<area>.faults) has one fault a line, three fields separated by tabs:
#   NAME <tab> FILE <tab> SED-EXPRESSION
# FILE is relative to the repository. The sed expression (GNU sed, one -e) makes one small fault:
# it changes one line, or moves or swaps lines, touching at most two lines of the original.
# Blank lines and lines starting with '#' are skipped. A line "@tests<tab>REGEX" makes the faults
# after it run only the ctest tests matching REGEX (default, or an empty REGEX: every test; -R
# overrides both), a line "@skip<tab>REGEX" leaves out the tests matching REGEX (ctest -E).
# -n runs only the faults whose name contains NAME; -d only applies and undoes each fault
# (checks the table without building). Each fault's source is put back afterwards
# (also on Ctrl-C) and the tree is rebuilt once at the end. Prints one line per fault:
#   caught   NAME  by TEST
#   SURVIVED NAME
#   broken   NAME  (the expression changed no line, several lines, or the build failed)
# Exit status 1 when a fault survived or could not be applied.
set -uo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)

build=$top/build
regex_override=
only=
dry=0
while getopts "B:R:n:d" opt; do
  case $opt in
    B) build=$OPTARG ;;
    R) regex_override=$OPTARG ;;
    n) only=$OPTARG ;;
    d) dry=1 ;;
    *) echo "usage: $0 [-B BUILD_DIR] [-R CTEST_REGEX] [-n NAME] [-d] TABLE..." >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "usage: $0 [-B BUILD_DIR] [-R CTEST_REGEX] [-n NAME] [-d] TABLE..." >&2; exit 2; }
[ -f "$build/CMakeCache.txt" ] || { echo "inject.sh: no configured build in $build (run ./build.sh build)" >&2; exit 2; }

work=$(mktemp -d)
current=  # the file holding a fault right now
restore() {
  # A plain copy gives the file a new time stamp, so the next build recompiles it.
  if [ -n "$current" ]; then
    cp "$work/original" "$top/$current"
    current=
  fi
}
trap 'restore; rm -rf "$work"; exit 130' INT TERM
trap 'restore; rm -rf "$work"' EXIT

survived=0
try() {  # name file expression regex skip
  local name=$1 file=$2 expr=$3 regex=$4 skip=$5
  if [ ! -f "$top/$file" ]; then
    echo "broken   $name  (no file $file)"; survived=1; return
  fi
  cp "$top/$file" "$work/original"
  current=$file
  if ! sed -i -e "$expr" "$top/$file" 2>"$work/sed.log"; then
    restore; echo "broken   $name  (sed: $(head -n 1 "$work/sed.log"))"; survived=1; return
  fi
  local changed
  changed=$(diff "$work/original" "$top/$file" | grep -c '^<')
  if [ "$changed" -lt 1 ] || [ "$changed" -gt 2 ]; then
    restore; echo "broken   $name  ($changed lines of the original changed)"; survived=1; return
  fi
  if [ $dry = 1 ]; then
    restore; echo "applies  $name"; return
  fi
  if ! cmake --build "$build" -j 4 </dev/null >"$work/build.log" 2>&1; then
    restore; echo "broken   $name  (does not build: $(grep -m 1 'error' "$work/build.log"))"; survived=1; return
  fi
  local args=(--test-dir "$build" -j 4 --stop-on-failure --timeout 180)
  [ -n "$regex" ] && args+=(-R "$regex")
  [ -n "$skip" ] && args+=(-E "$skip")
  ctest "${args[@]}" </dev/null >"$work/ctest.log" 2>&1
  local caught
  caught=$(grep -E '\*\*\*(Failed|Exception|Timeout)|Subprocess aborted|\(Failed\)' "$work/ctest.log" |
           sed -E 's/.*Test +#[0-9]+: ([^ ]+).*/\1/' | head -n 1)
  restore
  if [ -n "$caught" ]; then
    echo "caught   $name  by $caught"
  elif grep -q 'No tests were found' "$work/ctest.log"; then
    echo "broken   $name  (no test matches '$regex')"; survived=1
  else
    echo "SURVIVED $name"; survived=1
  fi
}

for table in "$@"; do
  regex=
  skip=
  while IFS=$'\t' read -r -u 3 name file expr || [ -n "$name" ]; do
    case $name in ''|'#'*) continue ;; esac
    if [ "$name" = @tests ]; then
      regex=$file
      continue
    fi
    if [ "$name" = @skip ]; then
      skip=$file
      continue
    fi
    [ -n "$only" ] && [[ $name != *"$only"* ]] && continue
    try "$name" "$file" "$expr" "${regex_override:-$regex}" "$skip"
  done 3<"$table"
done
[ $dry = 1 ] || cmake --build "$build" -j 4 >/dev/null 2>&1 || echo "inject.sh: the rebuild of the restored tree failed" >&2
exit $survived
