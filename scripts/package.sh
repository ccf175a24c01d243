#!/usr/bin/env bash
# Builds the Debian package into build/: scripts/package.sh, then
# apt-get install ./build/quorvik_*.deb
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
bash "$here/build.sh"
cd "$here/../build"
rm -f quorvik_*.deb
cpack -G DEB
ls quorvik_*.deb
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 quorvik_*.deb || true
fi
