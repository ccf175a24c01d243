#!/bin/sh
# Captures play-testing as a user meets it: the real editor under Xvfb driven with xdotool, a
# scratch copy of the shareware folder, no engine set up. A paint on level 3, the first F9
# opening "Play-test engines", the DOSBox and source port templates, a stand-in engine (a shell
# script showing what it was given in a window), then the same engine failing.
# Usage: scripts/playtest-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch"
mkdir -p "$XDG_CONFIG_HOME" "$scratch/record"
echo 0 >"$scratch/exitcode"
cat >"$scratch/engine.sh" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >"$scratch/record/args"
pwd >"$scratch/record/pwd"
ls >"$scratch/record/files"
code=\$(cat "$scratch/exitcode")
if [ "\$code" = 0 ]; then
  xmessage -center -timeout 6 -title "Stand-in engine" "Stand-in engine
arguments: \$*
folder: \$(pwd)
files: \$(ls | tr '\n' ' ')"
else
  echo "Loading level \$2..."
  echo "Fatal: the level has no player start"
fi
exit \$code
SCRIPT
chmod +x "$scratch/engine.sh"

QT_QPA_PLATFORM=xcb "$build/bin/quorvik" "$scratch/WOLF3D" >"$scratch/log" 2>&1 &
pid=$!
main=$(xdotool search --sync --onlyvisible --name 'Wolfenstein 3D shareware' | head -1)
sleep 2
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key ctrl+n ctrl+n ctrl+n    # level 3
sleep 0.5
xdotool mousemove --window "$main" 313 71 click 1    # the "Map editing page" tab
sleep 1
xdotool mousemove --window "$main" 330 330 click 1   # a paint on the map
sleep 0.5
sleep 0.5
xdotool key F9                       # no engine yet: the engine dialog opens
dialog=$(xdotool search --sync --onlyvisible --name '^Play-test engines$' | head -1)
sleep 1
import -window "$dialog" "$out/playtest-first-f9.png"
xdotool key alt+d                    # the DOSBox template asks for the game's executable
sleep 1
xdotool key Return
sleep 0.5
xdotool windowfocus "$dialog" 2>/dev/null || true
sleep 0.3
xdotool key alt+p                    # the source port template; its program is the stand-in
sleep 0.5
xdotool type --delay 5 "$scratch/engine.sh"
sleep 0.5
import -window "$dialog" "$out/playtest-engines.png"
xdotool key Return                   # OK: stored, and the play-test starts
tries=0
until xdotool search --onlyvisible --name '^Stand-in engine$' >/dev/null 2>&1; do
  tries=$((tries + 1)); [ $tries -lt 40 ] || { echo "the stand-in engine did not show" >&2; cat "$scratch/log" >&2; exit 1; }
  sleep 0.5
done
sleep 1
import -window root "$out/playtest-running.png"
while [ ! -s "$scratch/record/files" ] || xdotool search --onlyvisible --name '^Stand-in engine$' >/dev/null 2>&1; do
  sleep 0.5
done
sleep 1
echo "stand-in engine was given: $(tr '\n' ' ' <"$scratch/record/args")"
echo "in: $(cat "$scratch/record/pwd")"
echo "scratch folders left: $(ls "$XDG_CACHE_HOME/quorvik/playtest" | wc -l)"

echo 1 >"$scratch/exitcode"          # the same engine, failing
xdotool windowfocus "$main" 2>/dev/null || true
xdotool key F9
box=$(xdotool search --sync --onlyvisible --name '^Play-test$' | head -1)
sleep 1
import -window "$box" "$out/playtest-failed.png"
xdotool key Return
sleep 0.3
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
