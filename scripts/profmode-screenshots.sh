#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the professional mode dialog and its record dialog as a user reaches them: the real
# editor under Xvfb, driven through the Extra menu with xdotool, connected to a scratch copy of
# the shareware folder (found by its title). Usage: scripts/profmode-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb "$build/bin/quorvik" "$scratch/WOLF3D" >"$scratch/log" 2>&1 &
pid=$!
xdotool search --sync --onlyvisible --name 'Wolfenstein 3D shareware' >/dev/null
sleep 2
xdotool key --clearmodifiers alt+x  # the Extra menu
sleep 0.5
xdotool key Down Return             # its second entry, "Professional mode"
dialog=$(xdotool search --sync --onlyvisible --name '^Professional mode$' | head -1)
sleep 1
xdotool mousemove --window "$dialog" 120 300 click 1  # a row of the grid
sleep 0.5
import -window "$dialog" "$out/professional-mode.png"
xdotool key alt+e                   # "&Edit record"
record=$(xdotool search --sync --onlyvisible --name '^Edit / Add dataset$' | head -1)
sleep 0.7
import -window "$record" "$out/professional-mode-record.png"
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.3
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
