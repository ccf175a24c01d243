#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Quorvik into build/ (Release with debug info, Ninja); QUORVIK_WERROR=ON in
# the environment makes every warning an error (.ci/run sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIK_WERROR="${QUORVIK_WERROR:-OFF}" >/dev/null
cmake --build build -j "$(nproc)"
