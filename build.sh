#!/usr/bin/env bash
# One entry point for players and developers on Debian 12:
#   ./build.sh run  [--sanitize] [-- zelvaran options]   set up, build and start the game
#   ./build.sh test [--sanitize]                          set up, build and run every test
#   ./build.sh build [--sanitize]                         set up and build only
#   ./build.sh fuzz [SECONDS]                             build the fuzz targets with clang and run
#                                                         each for SECONDS (default 20) from its seeds
#   ./build.sh setup                                      install the Debian packages only
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

# Exactly the Debian packages the project needs.
PACKAGES=(
  g++ cmake make pkg-config patch ca-certificates
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-wqy-microhei zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  lame
  xvfb xdotool libx11-dev
  clang libclang-rt-14-dev
)

say() { echo "build.sh: $*" >&2; }
die() { say "$*"; exit 1; }

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || die "missing packages (${missing[*]}) and no sudo to install them"
    sudo=(sudo)
  fi
  say "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq || die "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    || die "apt-get install of ${missing[*]} failed"
}

build() {
  local dir=$1; shift
  local tarball
  tarball=$("$top/third_party/guichan/fetch.sh") || die "could not fetch guichan's source"
  cmake -S "$top" -B "$dir" -DGUICHAN_TARBALL="$tarball" "$@" >/dev/null || die "cmake configure failed"
  cmake --build "$dir" -j "$(nproc)" || die "build failed"
}

# Builds every fuzz target into build-fuzz/ and runs each for the given seconds on a copy of its
# seed corpus; fails on a crash, a sanitizer report, a leak, a slow input or running out of memory.
# Findings are left in build-fuzz/findings/<target>/.
fuzz() {
  local seconds=$1 dir=$top/build-fuzz
  CC=clang CXX=clang++ build "$dir" -DZELVARAN_FUZZ=ON
  local failed=() t
  for t in frame_decoder layout_file practice_server action_file server_messages; do
    local work=$dir/findings/$t
    rm -rf "$work"
    mkdir -p "$work/corpus"
    cp "$top/fuzz/corpus/$t/"* "$work/corpus/"
    say "fuzzing $t for ${seconds}s"
    if ! (cd "$work" &&
          LSAN_OPTIONS=suppressions=$top/fuzz/lsan.supp \
          ASAN_OPTIONS=abort_on_error=0:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
          "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=3072 -max_len=4096 \
            -print_final_stats=1 corpus >"$work/log" 2>&1); then
      tail -n 60 "$work/log" >&2
      failed+=("$t")
    else
      grep -E '^(stat::number_of_executed_units|Done)' "$work/log" | tr '\n' ' ' >&2; echo >&2
    fi
  done
  [ ${#failed[@]} -eq 0 ] || die "fuzzing found faults in: ${failed[*]} (see build-fuzz/findings/)"
  say "fuzzing found nothing"
}

cmd=${1:-run}; [ $# -gt 0 ] && shift
sanitize=0
args=()
seconds=20
if [ "$cmd" = fuzz ] && [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
while [ $# -gt 0 ]; do
  case $1 in
    --sanitize) sanitize=1 ;;
    --) shift; args=("$@"); break ;;
    *) die "unknown option '$1' (see the top of build.sh)" ;;
  esac
  shift
done

dir=$top/build
cmake_args=()
if [ $sanitize = 1 ]; then
  dir=$top/build-sanitize
  cmake_args=(-DZELVARAN_SANITIZE=ON)
fi

case $cmd in
  setup) setup ;;
  build) setup; build "$dir" "${cmake_args[@]}" ;;
  test)
    setup; build "$dir" "${cmake_args[@]}"
    export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
    ;;
  run)
    setup; build "$dir" "${cmake_args[@]}"
    [ -x "$dir/zelvaran" ] || die "the client is not built yet"
    exec "$dir/zelvaran" "${args[@]}"
    ;;
  fuzz) setup; fuzz "$seconds" ;;
  *) die "unknown command '$cmd': use run, test, build, fuzz or setup" ;;
esac
