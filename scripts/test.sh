#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test, then every headless test again under ASan and UBSan.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
bash "$here/setup.sh"
bash "$here/build.sh"

export QT_QPA_PLATFORM=offscreen
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)" --timeout 300 -E '^QtAudioOutput\.')

sound_dir="$(mktemp -d)"
sound_pid=""
trap '[ -z "$sound_pid" ] || kill "$sound_pid" 2>/dev/null; rm -rf "$sound_dir"' EXIT
# The sound output without a device: a PulseAudio address where no server answers. The test
# fails rather than skips when it finds a device all the same.
(cd "$root/build" && PULSE_SERVER="unix:$sound_dir/nobody" QUORVIK_REQUIRE_NO_AUDIO_DEVICE=1 \
  ctest --output-on-failure --timeout 300 --no-tests=error -R '^QtAudioOutput\.WithoutAnOutputDevice')

# The real sound output once more against a private PulseAudio server with a null sink.
if command -v pulseaudio >/dev/null; then
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load="module-native-protocol-unix socket=$sound_dir/native" --load="module-null-sink" \
    >"$sound_dir/log" 2>&1 &
  sound_pid=$!
  for _ in $(seq 50); do [ -S "$sound_dir/native" ] && break; sleep 0.1; done
fi
(cd "$root/build" && PULSE_SERVER="unix:$sound_dir/native" ctest --output-on-failure --timeout 300 \
  -R '^QtAudioOutput\.' -E 'WithoutAnOutputDevice')

# Every headless test program (the build without widgets registers exactly those) once more
# under AddressSanitizer and UndefinedBehaviorSanitizer; the command-line tool they start is
# sanitized too.
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORVIK_SANITIZE=ON -DQUORVIK_GUI=OFF -DQUORVIK_BENCHMARKS=OFF -DQUORVIK_WERROR="${QUORVIK_WERROR:-OFF}" >/dev/null
cmake --build "$root/build-sanitize" -j "$(nproc)"
(cd "$root/build-sanitize" &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j "$(nproc)" --timeout 300)
