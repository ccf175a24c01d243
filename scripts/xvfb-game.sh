# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the screenshot scripts with their arguments [BUILDDIR] [GAMEDATA_WL1]: sets root,
# build, data and out, runs the calling script again under xvfb-run when there is no display, and
# puts a writable copy of the game folder in $scratch/WOLF3D (removed on exit).
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
data=${2:-$root/../shared/gamedata/wl1}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$data"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/WOLF3D"
cp "$data"/* "$scratch/WOLF3D"/
chmod u+w "$scratch/WOLF3D"/*
out=$root/docs/screenshots

# Starts the editor on the scratch game folder with settings of its own, waits for its window
# and puts it at the screen's top-left corner at WIDTH x HEIGHT; sets pid and window.
start_editor() {
  mkdir -p "$scratch/config"
  XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb \
    "$build/bin/quorvik" "$scratch/WOLF3D" >"$scratch/log" 2>&1 &
  pid=$!
  window=$(xdotool search --sync --onlyvisible --name 'Wolfenstein 3D shareware' | head -1)
  sleep 2
  xdotool windowmove "$window" 0 0 windowsize "$window" "$1" "$2"
  sleep 1
}
