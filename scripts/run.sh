#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts the editor: scripts/run.sh [GAMEDIR] [--user-defined LEVELS EXT]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
# Only the editor and the command-line tool: no tests, no benchmarks.
QUORVIK_TESTS=OFF QUORVIK_BENCHMARKS=OFF bash "$here/build.sh"
exec "$here/../build/bin/quorvik" "$@"
