# SPDX-License-Identifier: MIT
"""Pickles under every protocol keep every bit; what cannot be a
polynomial is refused, never half made; allocation failure is MemoryError;
a degree past 2**31 - 1 is refused before any work."""

import pickle

import numpy as np
import pytest
import vandrel
from vandrel import Polynomial, Root

NAN_PAYLOAD = np.array([0x7FF0000000000123], dtype=np.uint64).view(np.float64)[0]
ODD = Polynomial([complex(-0.0, NAN_PAYLOAD), complex(np.inf, 5e-324), -1e308j, 0.1],
                 binf=-0.0, bsup=float(NAN_PAYLOAD))


def test_bound_methods_and_functions_pickle_by_name_under_cloudpickle():
    # Dask sends a task's function with cloudpickle.
    cloudpickle = pytest.importorskip("cloudpickle")
    p = Polynomial([2, -3, 1])
    for method in (p.roots, p.isolate_roots, p.deriv):
        twin = pickle.loads(cloudpickle.dumps(method))
        assert repr(twin()) == repr(method())
    assert pickle.loads(cloudpickle.dumps(Polynomial.fromroots))([1, 2]) == p
    for function in (vandrel.polyroots, vandrel.isolate_roots, vandrel.convolve):
        assert pickle.loads(cloudpickle.dumps(function)) is function


@pytest.mark.parametrize("protocol", range(pickle.HIGHEST_PROTOCOL + 1))
def test_every_protocol_keeps_every_bit(protocol):
    for p in (ODD, Polynomial([]), Polynomial([0])):
        twin = pickle.loads(pickle.dumps(p, protocol=protocol))
        assert type(twin) is Polynomial and twin.identical(p)
    disc = Root(1 + 2j, 0.5, 3, 2, True)
    again = pickle.loads(pickle.dumps(disc, protocol=protocol))
    fields = (again.center, again.radius, again.cluster, again.multiplicity, again.rounded)
    assert fields == (1 + 2j, 0.5, 3, 2, True)


class Forged:
    """Unpickles as Polynomial(*args): a pickle written by hand."""

    def __init__(self, *args):
        self.args = args

    def __reduce__(self):
        return Polynomial, self.args


@pytest.mark.parametrize(
    "args, error",
    [
        ((np.zeros((2, 2)), 0.0, 1.0), ValueError),
        (("12", 0.0, 1.0), TypeError),
        ((np.array([1, None]), 0.0, 1.0), TypeError),
        (([1], "a", 1.0), TypeError),
        ((), TypeError),
        (([1], 0.0, 1.0, 2.0), TypeError),
    ],
)
def test_a_forged_pickle_is_refused(args, error):
    with pytest.raises(error):
        pickle.loads(pickle.dumps(Forged(*args)))


def test_no_instance_exists_without_its_value():
    for cls, args in ((Polynomial, ()), (Polynomial, ([1, 2],)), (Root, ())):
        with pytest.raises(TypeError):
            cls.__new__(cls, *args)
    with pytest.raises(TypeError):
        type("Derived", (Polynomial,), {})
    p = Polynomial([1, 2])
    p.__init__([5, 6, 7])  # ignored: a polynomial never changes
    assert p.coef.tolist() == [1, 2]


HUGE = np.broadcast_to(np.complex128(1j), (2**40,))  # 16 TiB once made contiguous


@pytest.mark.parametrize(
    "call",
    [
        lambda: Polynomial(HUGE),
        lambda: Polynomial([1, 2])(HUGE),
        lambda: vandrel.convolve(HUGE, [1]),
        lambda: vandrel.convolve([1], HUGE),
        lambda: Polynomial.fromroots(HUGE),
        lambda: vandrel.polyval(HUGE, [1]),
        lambda: vandrel.polyval(1, HUGE),
        lambda: Polynomial([1]) + HUGE,
    ],
)
def test_allocation_failure_is_memory_error(call):
    with pytest.raises(MemoryError):
        call()


def test_a_degree_past_int_max_is_refused_at_once():
    with pytest.raises(ValueError, match="has degree 2147483648"):
        Polynomial([1, 0, 1]) ** 2**30
    with pytest.raises(OverflowError):
        Polynomial([1, 0, 1]) ** 2**31
    assert (Polynomial([1]) ** (2**31 - 1)).degree() == 0
