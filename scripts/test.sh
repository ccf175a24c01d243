#!/usr/bin/env bash
# Sets up, builds and runs every test, then the codec and map editing tests again under ASan
# and UBSan.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
bash "$here/setup.sh"
bash "$here/build.sh"

export QT_QPA_PLATFORM=offscreen
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)" --timeout 300)

cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORVIK_SANITIZE=ON -DQUORVIK_GUI=OFF -DQUORVIK_BENCH=OFF >/dev/null
cmake --build "$root/build-sanitize" -j "$(nproc)" --target formats_tests mapeditor_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$root/build-sanitize/bin/formats_tests" --gtest_brief=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$root/build-sanitize/bin/mapeditor_tests" --gtest_brief=1
