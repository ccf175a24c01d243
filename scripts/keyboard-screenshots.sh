#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the map page used from the keyboard alone: the real editor under Xvfb, driven with
# xdotool key presses, on a scratch copy of the shareware folder with settings of its own: Tab
# brings the focus to the map, the arrows move the cell cursor, D and Space pick a wall's code
# into the left button, P and Space paint it along a row, and Shift with the arrows selects.
# Usage: scripts/keyboard-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
start_editor 1280 1000
key() { xdotool key --delay 60 "$@"; sleep 0.3; }
repeat() { n=$1; shift; i=0; while [ "$i" -lt "$n" ]; do key "$@"; i=$((i + 1)); done; }
xdotool mousemove 314 71; sleep 0.4; xdotool click 1  # "Map editing page"
sleep 0.8
xdotool mousemove 1270 990           # the pointer out of the way
key ctrl+2 ctrl+g                    # 2x with the grid
# Tab from the page's start: the tab bar, the mode group, the tool group, then the map.
repeat 6 Tab
repeat 31 Right
repeat 42 Down
key d space                          # the dropper takes the blue wall at (31, 42)
repeat 12 Left
repeat 31 Up
key p                                # paint it from (19, 11) to (24, 11)
for step in 1 2 3 4 5; do key space Right; done
key space
key shift+Down shift+Down shift+Left shift+Left  # and select 3 x 3 cells below its end
sleep 0.8
import -window "$window" "$out/map-keyboard.png"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
