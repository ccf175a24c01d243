#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the 3D view's dock beside the map at two spots of the first shareware level: the real
# editor under Xvfb, driven with xdotool, on a scratch copy of the shareware folder with settings
# of its own. F3 opens the dock; the marker is dragged on the map into the great hall, the arrow
# keys walk and turn there; the dock's "Player start" button brings the view back to the start.
# Usage: scripts/view3d-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
start_editor 1580 980
# The map view's top-left corner in this layout; a cell's centre on the screen.
map_x=191 map_y=86
cell() { echo $((map_x + 7 * $1 + 3)) $((map_y + 7 * $2 + 3)); }
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.2
  i=1
  while [ $i -le 8 ]; do
    xdotool mousemove $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8))
    sleep 0.05
    i=$((i + 1))
  done
  xdotool mouseup 1
  sleep 0.5
}
xdotool mousemove 314 71 click 1    # "Map editing page"
sleep 1
xdotool key F3                      # View > 3D view
sleep 1.5
# The marker stands on the player start (29, 57); into the great hall at (29, 33).
drag $(cell 29 57) $(cell 29 33)
xdotool mousemove 1250 800 click 1  # the dock's view takes the keys
sleep 0.3
xdotool keydown Up; sleep 1.3; xdotool keyup Up
xdotool keydown Left; sleep 0.4; xdotool keyup Left
sleep 0.8
import -window "$window" "$out/view3d-hall.png"
xdotool mousemove 1175 89 click 1   # "Player start"
sleep 1
xdotool mousemove 1250 800
sleep 0.5
import -window "$window" "$out/view3d-start.png"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
