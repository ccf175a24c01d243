#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the map page's game totals and its reachable-cells tint as a user reaches them: the
# real editor under Xvfb, driven with xdotool, on a scratch copy of the shareware folder with
# settings of its own. It opens the map page on level 0, ticks "Tint reachable cells", takes the
# symbol view, then switches to the textured view and takes it again.
# Usage: scripts/route-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
start_editor 1280 1000
click() { xdotool mousemove "$@" click 1; sleep 0.6; }
away() { xdotool mousemove 1100 900; sleep 0.5; }
click 314 71                        # "Map editing page"
click 656 645                       # "Tint reachable cells", under the game totals
away
import -window "$window" "$out/map-route-tint.png"
click 588 38                        # "Textured view"
away
import -window "$window" "$out/map-route-tint-textured.png"
click 588 38                        # back to the symbols for the next run's settings
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
