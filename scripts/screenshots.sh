#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Captures the editor's windows under Xvfb into docs/screenshots, connected to a scratch copy of
# the shareware folder. Usage: scripts/screenshots.sh [BUILDDIR] [GAMEDATA_WL1]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
data=${2:-$root/../shared/gamedata/wl1}
scratch=$(mktemp -d)  # set TMPDIR for a tidier folder tree in the connect dialog
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/WOLF3D
mkdir "$copy"
cp "$data"/* "$copy"/
chmod u+w "$copy"/*
mkdir -p "$root/docs/screenshots"
XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bin/quorvik_screenshots" "$copy" "$root/docs/screenshots"
