# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the screenshot scripts with their arguments [BUILDDIR] [GAMEDATA_WL1]: sets root,
# build, data and out, runs the calling script again under xvfb-run when there is no display, and
# puts a writable copy of the game folder in $scratch/WOLF3D (removed on exit).
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
data=${2:-$root/../shared/gamedata/wl1}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$data"
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/WOLF3D"
cp "$data"/* "$scratch/WOLF3D"/
chmod u+w "$scratch/WOLF3D"/*
out=$root/docs/screenshots
