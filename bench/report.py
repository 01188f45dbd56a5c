#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns vandrel_bench's JSON output into a log-log plot (with gnuplot) and
Markdown tables of time ratios against vandrel, all from the same run.

usage: bench/report.py BENCH.json [PLOT.png]

BENCH.json may hold repetitions (--benchmark_repetitions): their medians
are used. PLOT.png is overwritten: name docs/benchmarks.png only to replace
the committed plot with this run's.
"""
import json
import os
import subprocess
import sys
import tempfile

SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
PEERS = {"literal": "literal", "boost": "Boost.Math", "numpy": "numpy.convolve",
         "polymul": "numpy polymul"}


def load(path):
    """Returns {(family, args): run}, args a dict of the named arguments, with
    the time per call in µs as run["us"]."""
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    # In the order the benchmarks were registered, which a run with random
    # interleaving does not keep.
    runs.sort(key=lambda r: (r.get("family_index", 0), r.get("per_family_instance_index", 0)))
    found = {}
    # A run with repetitions is read by its medians.
    medians = any(r.get("aggregate_name") == "median" for r in runs)
    for run in runs:
        if run.get("error_occurred"):
            continue
        if medians != (run.get("aggregate_name") == "median"):
            continue
        family, *args = run["run_name"].split("/") if medians else run["name"].split("/")
        # A fixed iteration count is part of the name, not an argument.
        named = dict(a.split(":") for a in args if ":" in a and not a.startswith("iterations:"))
        run["us"] = run["real_time"] * SCALE[run["time_unit"]]
        values = ((k, int(v) if v.lstrip("-").isdigit() else v) for k, v in named.items())
        found[(family, tuple(sorted(values)))] = run
    return found


def get(runs, name, **args):
    return runs.get((name, tuple(sorted(args.items()))))


def us(t):
    return f"{t:,.1f} µs" if t < 10000 else f"{t / 1000:,.1f} ms"


def ratio(peer, base):
    return f"{peer['us'] / base['us']:,.1f}" if peer and base else "—"


def product_table(runs):
    sizes = sorted({(dict(a)["n"], dict(a)["m"]) for (f, a) in runs
                    if f == "product_vandrel" and dict(a)["n"] != 100000},
                   key=lambda s: (min(s) > 16, max(s), s[0] < s[1], min(s)))
    lines = ["| product n × m | vandrel, 1 thread | vandrel, all threads | "
             + " | ".join(f"{p} / vandrel" for p in PEERS.values()) + " |",
             "|---|---:|---:|" + "---:|" * len(PEERS)]
    for n, m in sorted(sizes, key=lambda s: (min(s) <= 16, max(s), min(s), s[0] < s[1])):
        one = get(runs, "product_vandrel", n=n, m=m, threads=1)
        alls = get(runs, "product_vandrel", n=n, m=m, threads=0)
        if not one or not alls:
            continue
        peers = [ratio(get(runs, f"product_{p}", n=n, m=m), one) for p in PEERS]
        lines.append(f"| {n} × {m} | {us(one['us'])} | {us(alls['us'])} "
                     f"({one['us'] / alls['us']:,.1f}×) | " + " | ".join(peers) + " |")
    return "\n".join(lines)


def ratio2(peer, base):
    return f"{peer['us'] / base['us']:.2f}" if peer and base else "—"


def kernel_lines(runs):
    peak = get(runs, "machine_peak", width=8) or get(runs, "machine_peak", width=4)
    one = get(runs, "product_vandrel", n=2000, m=2000, threads=1)
    alls = get(runs, "product_vandrel", n=2000, m=2000, threads=0)
    eight_one = get(runs, "product_vandrel", n=8000, m=8000, threads=1)
    eight_all = get(runs, "product_vandrel", n=8000, m=8000, threads=0)
    old = get(runs, "product_interleaved", n=2000)
    numpy = get(runs, "product_numpy", n=2000, m=2000)
    moved = get(runs, "product_moved", n=1, m=1000000)
    long_short = get(runs, "product_vandrel", n=1000000, m=1, threads=0)
    short_long = get(runs, "product_vandrel", n=1, m=1000000, threads=0)
    lines = []
    if peak and one:
        lines.append(f"- 2000 × 2000 on one thread: {one['flops'] / 1e9:.1f} GFLOP/s, "
                     f"{100 * one['flops'] / peak['flops']:.0f}% of the unfused peak of "
                     f"{peak['flops'] / 1e9:.1f} GFLOP/s that the register-only probe measured "
                     f"on this core in the same run, at the widest vectors it runs")
    if old and one:
        lines.append(f"- the split-layout kernel against the previous interleaved one: "
                     f"{ratio2(old, one)}× faster ({us(old['us'])} against {us(one['us'])})")
    if numpy and one and alls:
        lines.append(f"- against numpy.convolve ({numpy.get('label', '')}) at 2000 × 2000: "
                     f"{ratio2(numpy, one)}× faster on one thread, {ratio2(numpy, alls)}× on all")
    if eight_one and eight_all:
        lines.append(f"- 8000 × 8000 on all threads: {ratio2(eight_one, eight_all)}× faster "
                     f"than on one, the same bits")
    if moved and long_short and short_long:
        lines.append(f"- 1 × 10⁶ with the right operand moved in: {us(moved['us'])}, "
                     f"{moved['us'] / long_short['us']:.2f}× the time of 10⁶ × 1 "
                     f"({us(long_short['us'])}); with an lvalue, whose by-value copy comes on "
                     f"top, {us(short_long['us'])} and {short_long['faults']:,.0f} page faults "
                     f"a call, against {long_short['faults']:,.0f} for 10⁶ × 1")
    return "\n".join(lines)


FAMILIES = ("portable", "avx2", "avx512")


def family_table(runs):
    """Each kernel family on one thread, and what AVX-512 gains over AVX2."""
    lines = ["| one thread | portable | AVX2 | AVX-512 | AVX-512 against AVX2 |",
             "|---|---:|---:|---:|---:|"]
    cases = sorted({(f, dict(a)["n"], dict(a)["m"]) for (f, a) in runs
                    if f in ("product_family", "eval_points_family")},
                   key=lambda c: (c[0] != "product_family", c[2] < 100, c[1], c[2]))
    for row, n, m in cases:
        times = [get(runs, row, n=n, m=m, family=i) for i in range(3)]
        name = (f"product {n} × {m}" if row == "product_family"
                else f"{m:,} points, {n} coefficients")
        cells = [us(t["us"]) if t else "not run" for t in times]
        gain = ratio2(times[1], times[2]) + "×" if times[1] and times[2] else "—"
        lines.append(f"| {name} | " + " | ".join(cells) + f" | {gain} |")
    peaks = [get(runs, "machine_peak", width=w) for w in (4, 8)]
    if all(peaks):
        lines.append(f"| unfused peak probe | — | {peaks[0]['flops'] / 1e9:.1f} GFLOP/s | "
                     f"{peaks[1]['flops'] / 1e9:.1f} GFLOP/s | {ratio2(peaks[0], peaks[1])}× |")
    return "\n".join(lines)


def cold_table(runs):
    lines = ["| n × n after a sleep | 1 thread | all threads | all / 1 |", "|---|---:|---:|---:|"]
    for n in (2000, 8000):
        for sleep in (10, 100):
            one = get(runs, "product_cold", n=n, sleep_ms=sleep, threads=1)
            alls = get(runs, "product_cold", n=n, sleep_ms=sleep, threads=0)
            if one and alls:
                lines.append(f"| {n} × {n}, {sleep} ms | {us(one['us'])} | {us(alls['us'])} | "
                             f"{one['us'] / alls['us']:.1f}× faster |")
    return "\n".join(lines)


def roots_table(runs):
    lines = ["| degree | roots, 1 thread | roots, all threads | isolate_roots, all threads | "
             "numpy.roots / vandrel | Eigen / vandrel |", "|---|---:|---:|---:|---:|---:|"]
    for n in (20, 100, 1000, 2000):
        one = get(runs, "roots_vandrel", n=n, threads=1)
        alls = get(runs, "roots_vandrel", n=n, threads=0)
        discs = get(runs, "isolate_roots_vandrel", n=n, threads=0)
        if one and alls:
            lines.append(f"| {n} | {us(one['us'])} | {us(alls['us'])} | "
                         f"{us(discs['us']) if discs else '—'} | "
                         f"{ratio(get(runs, 'roots_numpy', n=n), one)} | "
                         f"{ratio(get(runs, 'roots_eigen', n=n), one)} |")
    return "\n".join(lines)


def root_families_table(runs):
    """The families of the roots tests against MPSolve: vandrel's correctly
    rounded zeros (isolate_roots) on one thread and all, MPSolve's 16-digit
    goal and double mode over them, and vandrel's double phase alone."""
    lines = ["| family | vandrel, 1 thread | vandrel, all threads | MPSolve 16 digits / vandrel "
             "(1 thread, all) | MPSolve double mode / vandrel (1 thread, all) | "
             "double phase alone, 1 thread |", "|---|---:|---:|---:|---:|---:|"]
    names = []
    for (f, a) in runs:
        name = dict(a).get("family")
        if f == "family_roots_vandrel" and name not in names:
            names.append(name)
    for name in names:
        one = get(runs, "family_roots_vandrel", family=name, refine=1, threads=1)
        alls = get(runs, "family_roots_vandrel", family=name, refine=1, threads=0)
        fast = get(runs, "family_roots_vandrel", family=name, refine=0, threads=1)
        peer = {(d, t): get(runs, "family_roots_mpsolve", family=name, digits=d, threads=t)
                for d in (16, 0) for t in (1, 0)}
        if one and alls:
            lines.append(f"| {name} | {us(one['us'])} | {us(alls['us'])} | "
                         f"{ratio(peer[16, 1], one)}, {ratio(peer[16, 0], alls)} | "
                         f"{ratio(peer[0, 1], one)}, {ratio(peer[0, 0], alls)} | "
                         f"{us(fast['us']) if fast else '—'} |")
    return "\n".join(lines)


def per_item(run):
    """Microseconds per polynomial of a row that counts them."""
    return 1e6 / run["items_per_second"] if run else None


def rows_table(runs):
    """Many polynomials at once against numpy's routes, per polynomial."""
    lines = ["| per polynomial | vandrel, 1 thread | vandrel, all threads | all / 1 | "
             "numpy's loop / vandrel (1 thread) | stacked eigvals or 2-D polyval / vandrel "
             "(1 thread) |", "|---|---:|---:|---:|---:|---:|"]
    cases = [(f"zeros, degree {d}", ("rows_roots_vandrel", {"degree": d}),
              ("rows_roots_numpy_loop", {"degree": d}), ("rows_roots_eigvals", {"degree": d}))
             for d in (2, 4, 20, 100)]
    cases.append(("coefficients of 4 roots", ("rows_from_roots_vandrel", {}),
                  ("rows_from_roots_numpy_loop", {}), (None, {})))
    cases.append(("degree 10 at its own 100 points", ("rows_eval_vandrel", {}), (None, {}),
                  ("rows_eval_numpy", {})))
    for text, (name, args), (loop, largs), (stacked, sargs) in cases:
        one = get(runs, name, threads=1, **args)
        alls = get(runs, name, threads=0, **args)
        if not (one and alls):
            continue
        a, b = per_item(one), per_item(alls)
        peers = [per_item(get(runs, p, **pa)) if p else None
                 for p, pa in ((loop, largs), (stacked, sargs))]
        cells = [f"{p / a:,.1f}" if p else "—" for p in peers]
        lines.append(f"| {text} | {a:,.2f} µs | {b:,.2f} µs | {a / b:,.1f}× | {cells[0]} | "
                     f"{cells[1]} |")
    return "\n".join(lines)


def python_table(runs):
    lines = ["| from Python | vandrel, 1 thread | vandrel, all threads | numpy / vandrel "
             "(1 thread, all) | scipy fftconvolve / vandrel (1 thread) |",
             "|---|---:|---:|---:|---:|"]
    for n in (10, 100, 2000, 100000):
        one = get(runs, "py_convolve_vandrel", n=n, threads=1)
        alls = get(runs, "py_convolve_vandrel", n=n, threads=0)
        numpy = get(runs, "py_convolve_numpy", n=n)
        if one and alls:
            lines.append(f"| convolve, n = {n:,} | {us(one['us'])} | {us(alls['us'])} | "
                         f"{ratio(numpy, one)}, {ratio(numpy, alls)} | "
                         f"{ratio2(get(runs, 'py_fftconvolve', n=n), one)} |")
    for points in (10000, 1000000):
        one = get(runs, "py_eval_vandrel", points=points, threads=1)
        alls = get(runs, "py_eval_vandrel", points=points, threads=0)
        numpy = get(runs, "py_eval_numpy", points=points)
        if one and alls:
            lines.append(f"| p(x), degree 100, {points:,} points | {us(one['us'])} | "
                         f"{us(alls['us'])} | {ratio(numpy, one)}, {ratio(numpy, alls)} | — |")
    return "\n".join(lines)


def module_table(runs):
    """vandrel.polynomial against numpy.polynomial.polynomial, each case
    real and complex."""
    lines = ["| numpy's module | data | numpy | vandrel, 1 thread | vandrel, all threads "
             "| numpy / vandrel (1 thread, all) |",
             "|---|---|---:|---:|---:|---:|"]
    cases = []
    for family, args in runs:
        named = dict(args)
        if family == "module" and named["case"] not in cases:
            cases.append(named["case"])
    for case in cases:
        for data in ("real", "complex"):
            numpy = get(runs, "module", case=case, data=data, peer="numpy")
            one = get(runs, "module", case=case, data=data, peer="vandrel_1")
            alls = get(runs, "module", case=case, data=data, peer="vandrel_all")
            if not numpy or not one:
                continue
            lines.append(f"| {case} | {data} | {us(numpy['us'])} | {us(one['us'])} | "
                         f"{us(alls['us']) if alls else '—'} | {ratio(numpy, one)}"
                         f"{', ' + ratio(numpy, alls) if alls else ''} |")
    return "\n".join(lines)


def fft_table(runs):
    lines = ["| n × n | vandrel, all threads (exact) | scipy.signal.fftconvolve | "
             "vandrel / fftconvolve | fftconvolve's largest error |",
             "|---|---:|---:|---:|---:|"]
    for n in (10000, 100000):
        exact = get(runs, "product_vandrel", n=n, m=n, threads=0)
        fast = get(runs, "product_fftconvolve", n=n, m=n)
        if exact and fast:
            lines.append(f"| {n} × {n} | {us(exact['us'])} | {us(fast['us'])} | "
                         f"{exact['us'] / fast['us']:,.1f} | {fast.get('error', 0):.1e} |")
    return "\n".join(lines)


def evaluation_table(runs):
    lines = ["| case | vandrel | literal / vandrel | Boost.Math / vandrel |",
             "|---|---:|---:|---:|"]
    for n in (100, 10000, 1000000):
        base = get(runs, "eval_vandrel", n=n)
        if base:
            lines.append(f"| one point, degree {n} | {us(base['us'])} | "
                         f"{ratio(get(runs, 'eval_literal', n=n), base)} | "
                         f"{ratio(get(runs, 'eval_boost', n=n), base)} |")
    loop = get(runs, "eval_points_loop", n=100, points=10000)
    for threads, text in ((1, "1 thread"), (0, "all threads")):
        batch = get(runs, "eval_points_vandrel", n=100, points=10000, threads=threads)
        if batch and loop:
            lines.append(f"| 10⁴ points, degree 100, {text} | {us(batch['us'])} | "
                         f"loop of p(x): {ratio(loop, batch)} | — |")
    norm = get(runs, "norm2_vandrel", n=2000)
    if norm:
        lines.append(f"| norm2, degree 2000 | {us(norm['us'])} | "
                     f"{ratio(get(runs, 'norm2_literal', n=2000), norm)} | — |")
    return "\n".join(lines)


def plot(runs, png):
    lines = {"vandrel, 1 thread": ("product_vandrel", {"threads": 1}),
             "vandrel, all threads": ("product_vandrel", {"threads": 0}),
             "literal": ("product_literal", {}), "Boost.Math": ("product_boost", {}),
             "numpy.convolve": ("product_numpy", {})}
    with tempfile.TemporaryDirectory() as tmp:
        commands = [
            "set terminal pngcairo size 1500,460 font ',10'",
            f"set output '{png}'",
            "set multiplot layout 1,3",
            "set logscale xy", "set grid", "set key top left",
            "set xlabel 'degree n'", "set ylabel 'time per call (µs)'",
        ]
        plots = []
        for title, (family, extra) in lines.items():
            points = sorted((dict(a)["n"], r["us"]) for (f, a), r in runs.items()
                            if f == family and dict(a).get("n") == dict(a).get("m")
                            and dict(a)["n"] <= 8000
                            and all(dict(a).get(k) == v for k, v in extra.items()))
            if points:
                data = os.path.join(tmp, f"product_{len(plots)}.dat")
                with open(data, "w", encoding="utf-8") as f:
                    f.writelines(f"{n} {t}\n" for n, t in points)
                plots.append(f"'{data}' with linespoints title '{title}'")
        commands += ["set title 'product n × n'", "set xrange [30:12000]",
                     "plot " + ", ".join(plots), "set autoscale x"]
        plots = []
        for impl, title in (("vandrel", "vandrel"), ("literal", "literal"),
                            ("boost", "Boost.Math")):
            points = sorted((dict(a)["n"], r["us"]) for (f, a), r in runs.items()
                            if f == f"eval_{impl}")
            if points:
                data = os.path.join(tmp, f"eval_{impl}.dat")
                with open(data, "w", encoding="utf-8") as f:
                    f.writelines(f"{n} {t}\n" for n, t in points)
                plots.append(f"'{data}' with linespoints title '{title}'")
        commands += ["set title 'evaluation at one point'", "plot " + ", ".join(plots)]
        plots = []
        for title, family, extra in (("vandrel.convolve, 1 thread", "py_convolve_vandrel",
                                      {"threads": 1}),
                                     ("vandrel.convolve, all threads", "py_convolve_vandrel",
                                      {"threads": 0}),
                                     ("numpy.convolve", "py_convolve_numpy", {}),
                                     ("scipy.signal.fftconvolve", "py_fftconvolve", {})):
            points = sorted((dict(a)["n"], r["us"]) for (f, a), r in runs.items()
                            if f == family
                            and all(dict(a).get(k) == v for k, v in extra.items()))
            if points:
                data = os.path.join(tmp, f"{family}_{len(plots)}.dat")
                with open(data, "w", encoding="utf-8") as f:
                    f.writelines(f"{n} {t}\n" for n, t in points)
                plots.append(f"'{data}' with linespoints title '{title}'")
        if plots:
            commands += ["set title 'from Python: convolve(a, b), n each'",
                         "set xlabel 'n'", "plot " + ", ".join(plots)]
        commands.append("unset multiplot")
        subprocess.run(["gnuplot"], input="\n".join(commands), text=True, check=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    runs = load(sys.argv[1])
    if len(sys.argv) == 3:
        plot(runs, sys.argv[2])
    print("\n\n".join([product_table(runs), kernel_lines(runs), family_table(runs),
                       cold_table(runs), fft_table(runs), evaluation_table(runs),
                       roots_table(runs), root_families_table(runs), rows_table(runs),
                       python_table(runs), module_table(runs)]))


if __name__ == "__main__":
    main()
