#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The zeros of 10^6 random complex polynomials of degree 20 on a Dask
cluster of worker processes against the same call in one process, and
their ratio: the README's Dask example, measured. A script rather than a
row of vandrel_bench, whose embedded interpreter cannot start worker
processes.

usage: PYTHONPATH=build/release/python bench/dask_roots.py [WORKERS THREADS]

WORKERS processes (4 unless given) of THREADS vandrel threads each (3), the
in-process call on WORKERS × THREADS threads. Needs Debian's python3-dask
and python3-distributed.
"""
import sys
import time

import numpy as np
import vandrel
from dask import array as da
from distributed import Client, LocalCluster


def best_of(runs, f):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        result = f()
        times.append(time.perf_counter() - start)
    return min(times), result


def main():
    workers, threads = (int(a) for a in sys.argv[1:3]) if len(sys.argv) == 3 else (4, 3)
    rng = np.random.default_rng(1)
    c = rng.standard_normal((10**6, 21)) + 1j * rng.standard_normal((10**6, 21))
    vandrel.set_max_threads(workers * threads)
    alone, expected = best_of(5, lambda: vandrel.polyroots(c))
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        client.run(vandrel.set_max_threads, threads)
        # The stack lives on the workers, as a cluster's data does, a chunk
        # each: a worker's threads then share all its rows, where two or
        # four chunks each, taken in turn, measured 1.3 to 2.5 times the
        # one process against 1.2 to 1.5.
        stack = client.persist(da.from_array(c, chunks=(10**6 // workers, 21)))
        zeros = stack.map_blocks(vandrel.polyroots, chunks=(stack.chunks[0], (20,)),
                                 dtype=np.complex128)
        spread, got = best_of(5, lambda: zeros.compute())
    same = got.view(np.uint64).tolist() == expected.view(np.uint64).tolist()
    print(f"in one process on {workers * threads} threads: {alone:.2f} s")
    print(f"{workers} worker processes of {threads} threads: {spread:.2f} s "
          f"({spread / alone:.2f} times the one process), same bits: {same}")
    sys.exit(0 if same else 1)


if __name__ == "__main__":
    main()
