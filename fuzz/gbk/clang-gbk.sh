#!/usr/bin/env bash
# Compiler launcher of the fuzzing build for targets whose texts are GBK at run time. clang 14
# knows no -fexec-charset but UTF-8, so a compile that asks for GBK is done in three steps:
# preprocess (writing the dependency file), re-encode the literals (gbk_literals), compile the
# result. Any other compile runs as it is.
#   clang-gbk.sh GBK_LITERALS COMPILER ARGS...
set -euo pipefail
transcoder=$1; compiler=$2; shift 2

gbk=0; src=; out=; args=(); deps=()
for a in "$@"; do [ "$a" = -fexec-charset=GBK ] && gbk=1; done
[ $gbk = 1 ] || exec "$compiler" "$@"

while [ $# -gt 0 ]; do
  case $1 in
    -fexec-charset=GBK|-finput-charset=UTF-8) ;;
    -c) src=$2; shift ;;
    -o) out=$2; shift ;;
    -MD|-MMD) deps+=("$1") ;;
    -MT|-MF|-MQ) deps+=("$1" "$2"); shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
[ -n "$src" ] && [ -n "$out" ] || exec "$compiler" "$@"

"$compiler" "${args[@]}" "${deps[@]}" -E "$src" -o "$out.utf8.ii"
"$transcoder" <"$out.utf8.ii" >"$out.gbk.ii"
"$compiler" "${args[@]}" -Wno-unused-command-line-argument -c "$out.gbk.ii" -o "$out"
rm -f "$out.utf8.ii" "$out.gbk.ii"
