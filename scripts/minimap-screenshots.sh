#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the minimap and the textured view's game floors as a user reaches them: the real
# editor under Xvfb, driven with xdotool, on a scratch copy of the shareware folder with settings
# of its own. View > Minimap, Zoom in twice (3x), a drag on the minimap to the rooms at the
# bottom left; then the textured view's button with "Show floor" off (the game's plain floor)
# and on again (the floor codes faintly over it).
# Usage: scripts/minimap-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
start_editor 1280 1000
click() { xdotool mousemove "$@" click 1; sleep 0.5; }
click 314 71                          # "Map editing page"
click 183 8                           # the View menu
click 218 96                          # Minimap
sleep 1
click 834 37; click 834 37            # Zoom in, twice: 3x
sleep 1
xdotool mousemove 1150 130 mousedown 1  # on the minimap (at the top of its dock), then dragged down and left
sleep 0.2
xdotool mousemove 1130 160
sleep 0.2
xdotool mousemove 1118 190 mouseup 1
sleep 0.5
xdotool mousemove 900 800
sleep 1
import -window root "$out/map-minimap.png"
click 800 37                          # Textured view
sleep 1
click 800 308                         # "Show floor" off
xdotool mousemove 900 800
sleep 1
import -window root "$out/map-textured-floors.png"
click 800 308                         # "Show floor" on
xdotool mousemove 900 800
sleep 1
import -window root "$out/map-textured-floor-codes.png"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
