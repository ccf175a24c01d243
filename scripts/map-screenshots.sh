#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the map page's textured view at 1x and 3x and the level check's list as a user reaches
# them: the real editor under Xvfb, driven with xdotool, on a scratch copy of the shareware folder
# with settings of its own. Everything after the page's tab goes through the keyboard, so it does
# not depend on where the tool bars put their buttons: View's first entry turns on the textured
# view, Tab brings the focus to the map, the arrows move the cell cursor, and the dropper (D),
# paint (P) and mode (1, 2) keys with Space make three faults (a second door beside an open cell,
# a second player start, an urn on a wall); Ctrl+3 zooms to 3x, Map > Check level lists the
# faults, which take the focus, and Return chooses the first one.
# Usage: scripts/map-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
start_editor 1280 1000
key() { xdotool key --delay 60 "$@"; sleep 0.3; }
repeat() { n=$1; shift; i=0; while [ "$i" -lt "$n" ]; do key "$@"; i=$((i + 1)); done; }
# The cell cursor starts at (0, 0); go X Y moves it to (X, Y) from where it is.
cx=0 cy=0
go() {
  if [ "$1" -gt "$cx" ]; then repeat $(($1 - cx)) Right; else repeat $((cx - $1)) Left; fi
  if [ "$2" -gt "$cy" ]; then repeat $(($2 - cy)) Down; else repeat $((cy - $2)) Up; fi
  cx=$1 cy=$2
}
away() { xdotool mousemove 1270 990; sleep 0.5; }
xdotool mousemove 314 71; sleep 0.4; xdotool click 1  # "Map editing page", left of the page's tabs
sleep 0.8
away
key alt+v Return                    # View > Textured view, its first entry
sleep 1
import -window "$window" "$out/map-textured-1x.png"

repeat 6 Tab                        # the tab bar, the mode and tool buttons, then the map
key 1 d; go 28 11; key space        # the dropper takes a door
key p; go 30 8; key space           # and paints it beside an open cell
key 2 d; go 29 57; key space        # objects: the player start
key p; go 28 30; key space
key d; go 29 8; key space           # an urn
key p; go 45 4; key space           # on a wall
go 32 40
key ctrl+3                          # 3x, the cell cursor kept in view
sleep 1
away
import -window "$window" "$out/map-textured-3x.png"

# Map: "Next level" is its first entry open at the first level; "Check level" is four below.
key alt+m Down Down Down Down Return
sleep 1
key Return                          # the first finding, shown on the map
sleep 1
away
import -window "$window" "$out/map-check-level.png"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
