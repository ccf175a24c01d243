#!/usr/bin/env bash
# How often the idle editor wakes up: starts it under Xvfb connected to a scratch copy of a game
# folder, lets it settle, then counts the voluntary context switches of all its threads over a
# quiet spell.
#   bench/idle-wakeups.sh [GAMEDIR] [SECONDS] [QUORVIK]
# GAMEDIR defaults to the shareware folder of the test data, SECONDS to 10, QUORVIK to
# build/bin/quorvik. Prints every thread's count and the total per second. With MAP_PAGE=1 the
# editor is idle on the map editing page (clicked with xdotool) instead of the main page, with
# VIEW3D=1 too with the 3D view's dock open (F3); SHOT=FILE keeps a screenshot taken after that.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
data="${QUORVIK_TEST_DATA:-$root/../shared/gamedata}"
game="${1:-$data/wl1}"
seconds="${2:-10}"
editor="${3:-$root/build/bin/quorvik}"
settle="${SETTLE_SECONDS:-5}"

scratch="$(mktemp -d)"
pid=""
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
cp "$game"/* "$scratch/"
chmod u+w "$scratch"/*

# The editor alone in an X server of its own, so that nothing else on the display wakes it.
export scratch editor
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  QT_QPA_PLATFORM=xcb "$editor" "$scratch" &
  echo "export DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY" >"$scratch.display"
  wait' >"$scratch.log" 2>&1 &
for _ in $(seq 100); do
  pid="$(pgrep -f -n -x "$editor $scratch" || true)"
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "idle-wakeups: the editor did not start" >&2; cat "$scratch.log" >&2; exit 1; }
sleep "$settle"
if [ "${MAP_PAGE:-0}" = 1 ]; then
  # The main window's title ends in "Quorvik"; its "Map editing page" tab sits at (314, 70).
  . "$scratch.display"
  window="$(xdotool search --onlyvisible --name 'Quorvik$' | head -1)"
  xdotool mousemove --window "$window" 314 70 click 1
  [ "${VIEW3D:-0}" != 1 ] || { sleep 1; xdotool key --window "$window" F3; }
  [ -z "${SHOT:-}" ] || { sleep 1; import -window root "$SHOT"; }
  sleep 2
fi

# Voluntary switches of every thread of the process, one "tid name count" line each.
sample() {
  for status in /proc/"$pid"/task/*/status; do
    awk -v tid="$(basename "$(dirname "$status")")" \
      '/^Name:/ {name=$2} /^voluntary_ctxt_switches:/ {print tid, name, $2}' "$status" 2>/dev/null || true
  done
}
sample >"$scratch.before"
sleep "$seconds"
sample >"$scratch.after"
kill -0 "$pid" 2>/dev/null || { echo "idle-wakeups: the editor ended early" >&2; cat "$scratch.log" >&2; exit 1; }

awk -v seconds="$seconds" '
  NR == FNR { before[$1] = $3; next }
  { d = $3 - ($1 in before ? before[$1] : 0); total += d; printf "%-8s %-16s %6d\n", $1, $2, d }
  END { printf "total %d voluntary context switches in %d s: %.1f per second\n", total, seconds, total / seconds }
' "$scratch.before" "$scratch.after"
rm -f "$scratch.log" "$scratch.display" "$scratch.before" "$scratch.after"
