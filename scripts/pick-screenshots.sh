#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the pick lists with the game's images as a user reaches them: the real editor under
# Xvfb, driven with xdotool, on a scratch copy of the shareware folder with settings of its own.
# On "Walls" turns "Pictures" on and picks a wall for each button; then on "Objects" types
# "guard" into the filter box and picks two of the guards shown.
# Usage: scripts/pick-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
start_editor 1280 1000
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep 0.5; }
click 361 126                         # "Pictures"
click 200 280                         # a wall for the left button
click 400 380 3                       # and one for the right button
import -window root "$out/map-pick-pictures-walls.png"
click 204 99                          # "Objects"
click 200 126                         # the filter box
xdotool type --delay 80 "guard"
sleep 0.5
click 200 220                         # a guard for the left button
click 200 380 3                       # another for the right button
import -window root "$out/map-pick-pictures.png"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
