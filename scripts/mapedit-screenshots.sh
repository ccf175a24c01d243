#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures levels by name, find and replace and the grid at 3x as a user reaches them: the real
# editor under Xvfb, driven with xdotool, on a scratch copy of the shareware folder with settings
# of its own. Types "map8" into the level box (its list narrowed to the match) and presses Enter;
# then Edit > Find and replace (Ctrl+F) with wall code 8 in every level, Find, and Replace all by
# code 17; then a selection, Zoom in twice and View > Grid and rulers.
# Usage: scripts/mapedit-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
start_editor 1280 1000
click() { xdotool mousemove "$@" click 1; sleep 0.5; }
click 314 71                          # "Map editing page"
click 230 37                          # the level box
xdotool key ctrl+a
xdotool type --delay 80 "map8"
sleep 1
import -window root "$out/map-level-box.png"
xdotool key Return
sleep 1
xdotool mousemove 500 300
xdotool key ctrl+f                    # Edit > Find and replace
sleep 1.5
click 611 321                         # the first code
xdotool key ctrl+a
xdotool type "8"
xdotool key Tab Tab End Tab ctrl+a    # "Every level", then the code to write
xdotool type "17"
click 536 625                         # Find
sleep 0.5
import -window root "$out/map-find.png"
click 629 625                         # Replace all
sleep 1
import -window root "$out/map-replace.png"
xdotool key Escape
sleep 0.5
click 147 239                         # the select tool
xdotool mousemove 330 300 mousedown 1
sleep 0.2
xdotool mousemove 380 330
sleep 0.2
xdotool mousemove 420 360 mouseup 1
sleep 0.3
click 834 37; click 834 37            # Zoom in, twice: 3x
sleep 1
click 183 8                           # the View menu
click 236 211                         # Grid and rulers
xdotool mousemove 450 400
sleep 0.3
xdotool mousemove 452 402
sleep 1.2
import -window root "$out/map-grid-3x.png"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
