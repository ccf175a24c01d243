#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Quorvik into build/ (Release with debug info, Ninja). From the environment:
# QUORVIK_WERROR=ON makes every warning an error (.ci/run sets it); QUORVIK_TESTS=OFF and
# QUORVIK_BENCHMARKS=OFF leave out the tests and the benchmarks (scripts/run.sh sets both).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIK_WERROR="${QUORVIK_WERROR:-OFF}" \
  -DQUORVIK_TESTS="${QUORVIK_TESTS:-ON}" -DQUORVIK_BENCHMARKS="${QUORVIK_BENCHMARKS:-ON}" >/dev/null
cmake --build build -j "$(nproc)"
