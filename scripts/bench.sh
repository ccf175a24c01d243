#!/usr/bin/env bash
# Builds the benchmark suite in Release and runs it: each program's results as JSON in
# build/bench/, and build/bench/table.md with every median as a ratio to reading the eight
# shareware files (BM_CatEightFiles of the same run), so that the figures hold on other machines.
#   scripts/bench.sh [Google Benchmark options, e.g. --benchmark_filter=Save]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
bash "$here/setup.sh"

release="$root/build-release"
programs=(files editor maps vswap vga audio render route import modtree)
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVIK_GUI=OFF >/dev/null
cmake --build "$release" -j "${JOBS:-4}" --target "${programs[@]/#/quorvik_bench_}"

out="$root/build/bench"
mkdir -p "$out"
for p in "${programs[@]}"; do
  "$release/bin/quorvik_bench_$p" --benchmark_repetitions="${REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true --benchmark_out="$out/$p.json" --benchmark_out_format=json "$@"
done

python3 - "$out" "${programs[@]}" >"$out/table.md" <<'PY'
import json, sys
folder, programs = sys.argv[1], sys.argv[2:]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
rows = []
for program in programs:
    with open(f"{folder}/{program}.json") as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("aggregate_name") == "median":
                name = b["run_name"].removesuffix("/real_time")
                rows.append((program, name, b["real_time"] * scale[b["time_unit"]]))
cat = next((ms for _, name, ms in rows if name == "BM_CatEightFiles"), None)
print("| program | benchmark | median | × reading the files |")
print("|---|---|---:|---:|")
for program, name, ms in rows:
    ratio = f"{ms / cat:.2f}" if cat else "-"
    print(f"| {program} | `{name}` | {ms:.3f} ms | {ratio} |")
PY
cat "$out/table.md"
