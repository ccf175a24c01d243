#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Drops files on the real editor under Xvfb with a real drag and drop (the drag source of
# tests/support, driven by xdotool) and checks what happens: a PNG on the Images tab opens the
# conversion preview, OK applies it and Save all writes VGAGRAPH; a stereo 44.1 kHz WAV on the
# sound page opens its preview, OK and Save all write VSWAP; a game folder dropped on the window
# connects it. Takes the screenshots of both previews. Exits 1 when a step does not happen.
# Usage: scripts/import-drop-screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
. "$(dirname "$0")/xvfb-game.sh"
fail() { echo "import-drop: $*" >&2; import -window root "${FAIL_SHOT:-/dev/null}" 2>/dev/null || true; exit 1; }
XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb "$build/bin/quorvik" "$scratch/WOLF3D" >"$scratch/log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
xdotool search --sync --onlyvisible --name 'Wolfenstein 3D shareware' >/dev/null
sleep 2
main=$(xdotool search --onlyvisible --name 'Wolfenstein 3D shareware' | head -1)
# Positions inside the main window (1280 wide): its page tabs and the Save all button.
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; }
# Drags $1 from a drag source at the top of the screen onto the main window.
drop() {
  XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb "$build/bin/quorvik_drag_source" "$1" 900 20 >"$scratch/drag" 2>&1 &
  sleep 1.5
  xdotool mousemove 960 50 mousedown 1
  for step in 100 200 300 400 500 600 650; do xdotool mousemove 900 "$step"; sleep 0.15; done
  xdotool mousemove 450 650 mouseup 1
  sleep 2
}
convert -size 150x90 -seed 3 plasma:fractal "$scratch/edited.png"
python3 - "$scratch/shot.wav" <<'PY'
import math, struct, sys, wave
w = wave.open(sys.argv[1], "wb"); w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
n = 44100 * 3 // 2
w.writeframes(b"".join(struct.pack("<hh", v, v) for v in (int(20000 * math.exp(-3 * i / n) * math.sin(2 * math.pi * 440 * i / 44100)) for i in range(n))))
PY
vga=$(sha256sum "$scratch/WOLF3D/VGAGRAPH.WL1")
click 331 99; sleep 0.5      # Graphics
click 153 127; sleep 0.5      # Images
drop "$scratch/edited.png"
preview=$(xdotool search --onlyvisible --name '^Convert image$' | head -1)
[ -n "$preview" ] || fail "no preview after the PNG drop"
import -window "$preview" "$out/import-picture-preview.png"
xdotool key Return; sleep 1
click 53 266; sleep 3          # Save all
[ "$(sha256sum "$scratch/WOLF3D/VGAGRAPH.WL1")" != "$vga" ] || fail "Save all did not write VGAGRAPH"
vswap=$(sha256sum "$scratch/WOLF3D/VSWAP.WL1")
click 429 99; sleep 1         # Digitized sound
drop "$scratch/shot.wav"
preview=$(xdotool search --onlyvisible --name '^Convert sound$' | head -1)
[ -n "$preview" ] || fail "no preview after the WAV drop"
import -window "$preview" "$out/import-sound-preview.png"
xdotool key Return; sleep 1
click 53 266; sleep 3
[ "$(sha256sum "$scratch/WOLF3D/VSWAP.WL1")" != "$vswap" ] || fail "Save all did not write VSWAP"
mkdir "$scratch/OTHERGAME"
cp "$data"/* "$scratch/OTHERGAME"/
chmod u+w "$scratch/OTHERGAME"/*
drop "$scratch/OTHERGAME"
sleep 2
xdotool search --onlyvisible --name '^OTHERGAME — ' >/dev/null || fail "the dropped folder did not connect"
echo "import-drop: preview, OK and Save all for a PNG and a WAV; a dropped folder connected"
