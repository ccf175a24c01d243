#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmark suite in Release and runs it: each program's results as JSON in
# build/bench/, and build/bench/table.md with every median as a ratio to reading the eight
# shareware files (BM_CatEightFiles, run first whatever the filter), so that the figures hold on
# other machines.
#   scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=Save]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
bash "$here/setup.sh"

release="$root/build-release"
programs=(files editor maps vswap vga audio render route import modtree ui browse)
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVIK_TESTS=OFF >/dev/null
cmake --build "$release" -j "${JOBS:-4}" --target "${programs[@]/#/quorvik_bench_}"

out="$root/build/bench"
mkdir -p "$out"
rm -f "$out"/*.json
run() {
  "$release/bin/quorvik_bench_$1" --benchmark_repetitions="${REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true --benchmark_out_format=json "${@:2}"
}
# The floor of every ratio, whatever the filter: reading the eight files.
run files "$@" --benchmark_filter='^BM_CatEightFiles$' --benchmark_out="$out/baseline.json"
for p in "${programs[@]}"; do
  # A program none of whose benchmarks the filter matches writes an empty file: no rows.
  run "$p" "$@" --benchmark_out="$out/$p.json"
done
python3 "$root/bench/table.py" "$out" "${programs[@]}" >"$out/table.md"
cat "$out/table.md"
