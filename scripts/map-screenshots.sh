#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the map page's textured view at 1x and 3x and the level check's list as a user reaches
# them: the real editor under Xvfb, driven with xdotool, on a scratch copy of the shareware folder
# with settings of its own. At 1x it makes three faults with the dropper and the paint tool (a
# second door beside an open cell, a second player start, an urn on a wall), zooms to 3x with
# Ctrl and the wheel, runs Map > Check level and clicks a finding.
# Usage: scripts/map-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
start_editor 1280 1000
# Screen positions in this layout: the map view's top-left corner, the map page's tab, the
# tool bar's "Textured view" button, the map tool bar's buttons.
map_x=191 map_y=86
cell() { echo $((map_x + 7 * $1 + 3)) $((map_y + 7 * $2 + 3)); }
click() { xdotool mousemove "$@" click 1; sleep 0.4; }
rest() { xdotool mousemove "$@"; sleep 0.3; xdotool mousemove_relative 1 0; sleep 0.5; }
click 314 71                        # "Map editing page"
click 588 38                        # "Textured view"
rest $(cell 40 20)
import -window "$window" "$out/map-textured-1x.png"

objects="148 122" dropper="150 195" paint="146 173"
click $dropper; click $(cell 28 11)  # a door
click $paint; click $(cell 30 8)     # beside an open cell
click $objects
click $dropper; click $(cell 29 57)  # the player start
click $paint; click $(cell 28 30)
click $dropper; click $(cell 29 8)   # an urn
click $paint; click $(cell 45 4)     # on a wall

xdotool mousemove $(cell 32 40)
sleep 0.3
xdotool keydown ctrl click 4 sleep 0.4 click 4 keyup ctrl  # 3x around the pointer
sleep 1
rest 780 640
import -window "$window" "$out/map-textured-3x.png"

xdotool key --clearmodifiers alt+m  # the Map menu
sleep 0.5
xdotool key Up Return               # its last entry, "Check level"
sleep 1
click 1097 560                      # the first finding
xdotool mousemove 1100 900
sleep 0.5
import -window "$window" "$out/map-check-level.png"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
