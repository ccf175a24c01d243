#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process times of quorvik-cli on the shareware folder: info, resave of a scratch copy (all
# four families) and export into a fresh folder, each one warm-up and RUNS timed runs (default
# 10) under bash's `time` (wall, user and system time of the process and all its threads, in
# milliseconds); prints the medians of wall time and of CPU time (user + system) and their ratio.
#   bench/processes.sh [BINDIR] [GAMEDIR]
# BINDIR defaults to build/bin, GAMEDIR to the shareware folder of the test data; AUDIO=1 adds
# export --render-audio; BIG=1 the memory of a VSWAP of 65535 pages. With the editor built, also
# its start to a connected, painted window beside a bare Qt window's (the two in turn, offscreen
# unless QT_QPA_PLATFORM says otherwise).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
bin="${1:-$root/build/bin}"
data="${QUORVIK_TEST_DATA:-$root/../shared/gamedata}"
game="${2:-$data/wl1}"
runs="${RUNS:-10}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/copy" "$scratch/out"
cp "$game"/* "$scratch/copy/"
chmod u+w "$scratch/copy"/*

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# measure NAME COMMAND...: an argument "OUT" becomes a fresh folder for each run.
measure() {
  local name="$1" times="$scratch/$1.times"
  shift
  : >"$times"
  local TIMEFORMAT="%3R %3U %3S"
  for i in $(seq 0 "$runs"); do
    local args=("${@/#OUT/$scratch/out/$name-$i}")
    { time "${args[@]}" >/dev/null 2>"$scratch/stderr"; } 2>>"$times" ||
      { echo "processes: $name failed:" >&2; cat "$scratch/stderr" >&2; exit 1; }
    [ "$i" -gt 0 ] || : >"$times"  # the warm-up run does not count
  done
  local wall cpu
  wall="$(awk '{ print $1 }' "$times" | median)"
  cpu="$(awk '{ print $2 + $3 }' "$times" | median)"
  awk -v n="$name" -v w="$wall" -v c="$cpu" -v r="$runs" \
    'BEGIN { printf "%-7s median of %d runs: wall %.3f s, cpu %.3f s, wall/cpu %.2f\n", n, r, w, c, (c > 0 ? w / c : 0) }'
}

measure info "$bin/quorvik-cli" info "$game"
measure resave "$bin/quorvik-cli" resave "$scratch/copy"
measure export "$bin/quorvik-cli" export "$game" OUT

# AUDIO=1: export --render-audio as well, beside its floor: how long the rendered sounds play.
if [ "${AUDIO:-0}" = 1 ]; then
  measure audio "$bin/quorvik-cli" export "$game" OUT --render-audio
  stat -c %s "$scratch/out/audio-1"/audiot_*.wav |
    awk '{ s += ($1 - 44) / 2 } END { printf "audio   plays %.1f s (16-bit mono at 44100 Hz)\n", s / 44100 }'
fi

# The editor's start on the scratch copy and its floor, a bare Qt Widgets window, run in turn so
# that both meet the same load; each ends right after its first painted window.
if [ -x "$bin/quorvik" ] && [ -x "$bin/quorvik_bare_window" ]; then
  mkdir -p "$scratch/config" "$scratch/run"
  chmod 700 "$scratch/run"
  export QUORVIK_EXIT_WHEN_PAINTED=1 QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
  TIMEFORMAT="%3R %3U %3S"
  : >"$scratch/start.times"
  : >"$scratch/bare.times"
  for i in $(seq 0 "$runs"); do
    { time "$bin/quorvik" "$scratch/copy" >/dev/null 2>&1; } 2>>"$scratch/start.times"
    { time "$bin/quorvik_bare_window" >/dev/null 2>&1; } 2>>"$scratch/bare.times"
    if [ "$i" -eq 0 ]; then : >"$scratch/start.times"; : >"$scratch/bare.times"; fi  # the warm-up
  done
  for name in start bare; do
    wall="$(awk '{ print $1 }' "$scratch/$name.times" | median)"
    cpu="$(awk '{ print $2 + $3 }' "$scratch/$name.times" | median)"
    awk -v n="$name" -v w="$wall" -v c="$cpu" -v r="$runs" \
      'BEGIN { printf "%-7s median of %d runs: wall %.3f s, cpu %.3f s, wall/cpu %.2f\n", n, r, w, c, (c > 0 ? w / c : 0) }'
  done
fi

# BIG=1: info, resave and the editor's start on a folder whose VSWAP has 65535 pages (bench/big-vswap.py), with the
# most memory each held (GNU time) beside the file's size.
if [ "${BIG:-0}" = 1 ]; then
  python3 "$here/big-vswap.py" "$game" "$scratch/big" >/dev/null
  vswap="$(find "$scratch/big" -maxdepth 1 -iname 'vswap.*' | head -1)"
  kb=$(($(stat -c %s "$vswap") / 1024))
  for command in info resave; do
    /usr/bin/time -f "%M %e" -o "$scratch/big.time" "$bin/quorvik-cli" "$command" "$scratch/big" >/dev/null 2>&1
    awk -v c="$command" -v f="$kb" '{ printf "big %-6s %.2f s, peak %d MiB = %.2f x the %d MiB VSWAP\n", c, $2, $1 / 1024, $1 / f, f / 1024 }' "$scratch/big.time"
  done
  if [ -x "$bin/quorvik" ]; then  # the editor until its first painted window
    QUORVIK_EXIT_WHEN_PAINTED=1 QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" \
      /usr/bin/time -f "%M %e" -o "$scratch/big.time" "$bin/quorvik" "$scratch/big" >/dev/null 2>&1
    awk -v f="$kb" '{ printf "big editor %.2f s, peak %d MiB = %.2f x the %d MiB VSWAP\n", $2, $1 / 1024, $1 / f, f / 1024 }' "$scratch/big.time"
  fi
fi
