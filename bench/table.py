# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the Markdown table of a bench.sh run: every median of FOLDER/PROGRAM.json as a ratio
to the median of BM_CatEightFiles in FOLDER/baseline.json. A program whose run matched no
benchmark (an empty or missing file) has no rows; without a baseline the ratios are "-".

    python3 bench/table.py FOLDER PROGRAM...
"""
import json
import os
import sys

SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def median_row(b):
    """(name, milliseconds) of one median row: its CPU time when the run measured the process's
    CPU time (a name ending in /process_time, shown as "NAME (CPU)"), else its real time."""
    name = b["run_name"]
    if name.endswith("/process_time"):
        return name.removesuffix("/process_time") + " (CPU)", b["cpu_time"] * SCALE[b["time_unit"]]
    return name.removesuffix("/real_time"), b["real_time"] * SCALE[b["time_unit"]]


def medians(path):
    """(name, milliseconds) of every median in the Google Benchmark JSON file at path."""
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        return []
    with open(path) as f:
        return [median_row(b) for b in json.load(f)["benchmarks"] if b.get("aggregate_name") == "median"]


def main(folder, programs):
    cat = next((ms for name, ms in medians(os.path.join(folder, "baseline.json")) if name == "BM_CatEightFiles"), None)
    print("| program | benchmark | median | × reading the files |")
    print("|---|---|---:|---:|")
    for program in programs:
        for name, ms in medians(os.path.join(folder, f"{program}.json")):
            ratio = f"{ms / cat:.2f}" if cat else "-"
            print(f"| {program} | `{name}` | {ms:.3f} ms | {ratio} |")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
