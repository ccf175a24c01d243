# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests of bench/table.py on small result folders like those bench.sh leaves."""
import contextlib
import io
import json
import os
import tempfile
import unittest

import table


def result(*medians):
    """Google Benchmark JSON with one repetition row and one median row per (name, value, unit)."""
    rows = []
    for name, value, unit in medians:
        rows.append({"run_name": name, "aggregate_name": "mean", "real_time": value * 2, "cpu_time": value * 6,
                     "time_unit": unit})
        rows.append({"run_name": name, "aggregate_name": "median", "real_time": value, "cpu_time": value * 3,
                     "time_unit": unit})
    return json.dumps({"context": {}, "benchmarks": rows})


class TableTest(unittest.TestCase):
    def run_table(self, files, programs):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in files.items():
                with open(os.path.join(folder, name), "w") as f:
                    f.write(text)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                table.main(folder, programs)
            return out.getvalue().splitlines()[2:]

    def test_rows_and_ratios(self):
        baseline = {"baseline.json": result(("BM_CatEightFiles", 100, "us"))}
        cases = [
            # a filter that matched nothing in one program: its file is empty, the others count
            ({"files.json": "", "vswap.json": result(("BM_SaveVswap/real_time", 1.5, "ms"))},
             ["| vswap | `BM_SaveVswap` | 1.500 ms | 15.00 |"]),
            # no file at all for a program, microseconds and nanoseconds scaled to milliseconds
            ({"maps.json": result(("BM_Fill", 50, "us"), ("BM_Undo", 20000, "ns"))},
             ["| maps | `BM_Fill` | 0.050 ms | 0.50 |", "| maps | `BM_Undo` | 0.020 ms | 0.20 |"]),
            # a run timed in the process's CPU time reports that, not its real time
            ({"browse.json": result(("BM_Step/tab:1/process_time", 400, "us"))},
             ["| browse | `BM_Step/tab:1 (CPU)` | 1.200 ms | 12.00 |"]),
        ]
        for files, rows in cases:
            with self.subTest(files=sorted(files)):
                self.assertEqual(self.run_table({**baseline, **files}, ["files", "vswap", "maps", "browse"]), rows)

    def test_without_a_baseline_the_ratios_are_missing(self):
        rows = self.run_table({"vswap.json": result(("BM_SaveVswap", 2, "ms"))}, ["vswap"])
        self.assertEqual(rows, ["| vswap | `BM_SaveVswap` | 2.000 ms | - |"])


if __name__ == "__main__":
    unittest.main()
