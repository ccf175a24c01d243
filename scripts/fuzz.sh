#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target for SECONDS: builds the targets into build-fuzz/ (clang with ASan and
# UBSan), then fuzzes from the kept corpus (fuzz/corpus/TARGET, whose crash inputs replay first),
# seeds cut from the shareware files of QUORVIK_TEST_DATA (when present) and what earlier runs
# found (build-fuzz/corpus/TARGET). Further arguments go to libFuzzer (e.g. -jobs=2 -workers=2).
# Exit code 0 when nothing was found; a finding is left as build-fuzz/findings/TARGET/crash-*.
# scripts/fuzz.sh --list names the targets.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
targets=(plane levels vswap sprite lvl wav bmp huffman vga audiot wsf rsd)
if [ "${1:-}" = "--list" ]; then
  echo "${targets[*]}"
  exit 0
fi
if [ $# -lt 2 ] || [[ ! " ${targets[*]} " == *" $1 "* ]] || [[ ! "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options]; targets: ${targets[*]}" >&2
  exit 2
fi
target="$1" seconds="$2"
shift 2

# The largest input each target is given: big enough for its structures, small enough to stay fast.
declare -A max_len=([plane]=8192 [levels]=32768 [vswap]=65536 [sprite]=8192 [lvl]=33000 [wav]=70000
  [bmp]=20000 [huffman]=8192 [vga]=65536 [audiot]=65536 [wsf]=20000 [rsd]=4100)

build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVIK_FUZZ=ON -DQUORVIK_GUI=OFF -DQUORVIK_BENCHMARKS=OFF >/dev/null
fi
cmake "$build" -DQUORVIK_WERROR="${QUORVIK_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target "fuzz_$target" quorvik-fuzz-seeds >/dev/null

data="${QUORVIK_TEST_DATA:-$root/../shared/gamedata}"
seeds=("$root/fuzz/corpus/$target")
if [ -d "$data/wl1" ]; then
  ASAN_OPTIONS=detect_leaks=0 "$build/bin/quorvik-fuzz-seeds" "$build/seeds" --shareware "$data/wl1"
  [ -d "$build/seeds/$target" ] && seeds+=("$build/seeds/$target")
fi
work="$build/corpus/$target" findings="$build/findings/$target"
mkdir -p "$work" "$findings"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
# The targets that go through files write them to a scratch folder: keep it in memory.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
exec "$build/bin/fuzz_$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=20 \
  -rss_limit_mb=2048 -malloc_limit_mb=1024 -artifact_prefix="$findings/" -print_final_stats=1 "$@" \
  "$work" "${seeds[@]}"
