#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns vandrel_bench's JSON output into a log-log plot (with gnuplot) and a
Markdown table of time ratios against vandrel, all from the same run.

usage: bench/report.py BENCH.json [PLOT.png]
"""
import json
import os
import subprocess
import sys
import tempfile
from collections import defaultdict

SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
PEERS = {"vandrel": "vandrel", "literal": "literal reference", "boost": "Boost.Math"}


def load(path):
    """Returns {(operation, size): {implementation: microseconds}}."""
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    times = defaultdict(dict)
    for run in runs:
        if run.get("run_type", "iteration") != "iteration":
            continue
        family, *args = run["name"].split("/")
        operation, implementation = family.rsplit("_", 1)
        size = tuple(int(a.split(":")[1]) for a in args)
        times[(operation, size)][implementation] = run["real_time"] * SCALE[run["time_unit"]]
    return times


def case_name(operation, size):
    if operation == "product":
        return f"product {size[0]} × {size[1]}"
    return f"{operation} n = {size[0]}"


def table(times):
    lines = ["| case | vandrel | literal / vandrel | Boost.Math / vandrel |",
             "|---|---:|---:|---:|"]
    for (operation, size), by_impl in times.items():
        base = by_impl["vandrel"]
        ratio = lambda peer: f"{by_impl[peer] / base:,.1f}" if peer in by_impl else "—"
        lines.append(f"| {case_name(operation, size)} | {base:,.1f} µs | "
                     f"{ratio('literal')} | {ratio('boost')} |")
    return "\n".join(lines)


def plot(times, png):
    series = {"product": lambda s: s[0] == s[1], "eval": lambda s: True}
    with tempfile.TemporaryDirectory() as tmp:
        commands = [
            "set terminal pngcairo size 1100,460 font ',10'",
            f"set output '{png}'",
            "set multiplot layout 1,2",
            "set logscale xy", "set grid", "set key top left",
            "set xlabel 'degree n'", "set ylabel 'time per call (µs)'",
        ]
        titles = {"product": "product n × n", "eval": "evaluation at one point"}
        for operation, keep in series.items():
            plots = []
            for impl in PEERS:
                points = sorted((size[0], t[impl]) for (op, size), t in times.items()
                                if op == operation and keep(size) and impl in t)
                if not points:
                    continue
                data = os.path.join(tmp, f"{operation}_{impl}.dat")
                with open(data, "w", encoding="utf-8") as f:
                    f.writelines(f"{n} {t}\n" for n, t in points)
                plots.append(f"'{data}' with linespoints title '{PEERS[impl]}'")
            commands += [f"set title '{titles[operation]}'", "plot " + ", ".join(plots)]
        commands.append("unset multiplot")
        subprocess.run(["gnuplot"], input="\n".join(commands), text=True, check=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    times = load(sys.argv[1])
    if len(sys.argv) == 3:
        plot(times, sys.argv[2])
    print(table(times))


if __name__ == "__main__":
    main()
