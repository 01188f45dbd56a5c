# SPDX-License-Identifier: MIT
"""The GIL is released during long work, concurrent calls are safe, and
repeated calls hold no memory."""

import gc
import threading

import numpy as np
import vandrel
from vandrel import Polynomial


def resident_bytes():
    with open("/proc/self/statm", encoding="ascii") as f:
        return int(f.read().split()[1]) * 4096


def test_other_python_threads_run_during_a_long_product():
    rng = np.random.default_rng(2)
    a = rng.standard_normal(40000) + 0j
    done = threading.Event()
    ticks = 0

    def count():
        nonlocal ticks
        while not done.is_set():
            ticks += 1

    counter = threading.Thread(target=count)
    vandrel.set_max_threads(1)
    try:
        counter.start()
        before = ticks
        vandrel.convolve(a, a)  # about 1.6e9 multiply-adds: far longer than a switch interval
        during = ticks - before
    finally:
        done.set()
        counter.join()
        vandrel.set_max_threads(0)
    # With the GIL held, the counter would stall for the whole product.
    assert during > 10000


def test_concurrent_calls_from_python_threads_agree():
    rng = np.random.default_rng(3)
    p = Polynomial(rng.standard_normal(900) + 1j * rng.standard_normal(900))
    x = rng.standard_normal(20000) + 1j * rng.standard_normal(20000)
    expected = ((p * p).coef.copy(), p(x), p.roots()[:0], divmod(p * p, p)[1].coef.copy())
    results = []

    def work():
        for _ in range(3):
            results.append(((p * p).coef.copy(), p(x), p.roots()[:0],
                            divmod(p * p, p)[1].coef.copy()))

    threads = [threading.Thread(target=work) for _ in range(6)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert len(results) == 18
    for r in results:
        for got, want in zip(r, expected):
            assert got.view(np.uint64).tolist() == want.view(np.uint64).tolist()


def test_no_memory_is_held_over_many_calls():
    p, q = Polynomial([1, 2j, 3]), Polynomial([1, -1])
    x = np.arange(16, dtype=np.complex128)

    def calls():
        vandrel.convolve([1, 2, 3], x)
        _ = (p * q, p + 1, divmod(p, q), p(x), p(0.5), p.coef, p.roots(), repr(p), str(p))
        try:
            p // Polynomial([0])
        except ZeroDivisionError:
            pass
        try:
            Polynomial("x")
        except TypeError:
            pass

    for _ in range(2000):  # warm up the allocators
        calls()
    gc.collect()
    before = resident_bytes()
    for _ in range(100000):
        calls()
    gc.collect()
    assert resident_bytes() - before < 4 << 20
