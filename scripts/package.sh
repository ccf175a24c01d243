#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package into build-deb/ with the distribution's hardening flags, checks it
# with lintian, and prints its path: scripts/package.sh, then apt-get install ./build-deb/quorvik_*.deb
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
bash "$here/setup.sh" >/dev/null
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads CXXFLAGS and LDFLAGS when it first configures; CPPFLAGS it does not, so they join CXXFLAGS.
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
cmake -S "$root" -B "$root/build-deb" -G Ninja -DCMAKE_BUILD_TYPE=None -DQUORVIK_TESTS=OFF -DQUORVIK_BENCHMARKS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_STRIP="$here/deb-strip.sh" >/dev/null
cmake --build "$root/build-deb" -j "$(nproc)" --target quorvik quorvik-cli quorvik_tables quorvik_help \
  quorvik_icon_pngs quorvik_compressed
cd "$root/build-deb"
rm -f quorvik_*.deb
cpack -G DEB >/dev/null
deb="$(ls quorvik_*.deb)"
# What lintian may still say: the help pages are read by the program at run time, so they live
# in share/quorvik/ with its other data, and a few quoted texts of the original program keep
# their spelling (README, "The package").
allowed='package-contains-documentation-outside-usr-share-doc|spelling-error-in-binary (directroy|ore more|positon|mor) '
# lintian refuses to run as root: as root it checks a copy that an unprivileged user can read,
# wherever the build folder lies.
check="$PWD/$deb"
lintian_user=()
if [ "$(id -u)" -eq 0 ]; then
  copy="$(mktemp -d)"
  trap 'rm -rf "$copy"' EXIT
  chmod 755 "$copy"
  install -m 644 "$deb" "$copy/"
  check="$copy/$deb"
  lintian_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp)
fi
findings="$(cd "$(dirname "$check")" && "${lintian_user[@]}" lintian -I -E --pedantic --tag-display-limit 0 "$check" 2>&1 | grep -Ev "$allowed" || true)"
if [ -n "$findings" ]; then
  echo "$findings" >&2
  echo "package: lintian has findings on $deb" >&2
  exit 1
fi
echo "$PWD/$deb"
