# SPDX-License-Identifier: MIT
"""The module's functions over stacks of polynomials: each row bit for bit
the single polynomial's result on every thread count, numpy's shapes and
axis rules, the missing zeros of a lower degree at infinity, bad rows named
by their index, and the functions pickled by name."""

import pickle

import numpy as np
import numpy.polynomial.polynomial as npp
import pytest
import vandrel
from vandrel import Polynomial

from bitwise import bits_nan_as_one


def random_stack(rng, shape):
    return rng.standard_normal(shape) + 1j * rng.standard_normal(shape)


@pytest.fixture(params=[1, 3, 0], ids=["1 thread", "3 threads", "all threads"])
def threads(request):
    before = vandrel.max_threads()
    vandrel.set_max_threads(request.param)
    yield request.param
    vandrel.set_max_threads(before)


def test_polyroots_rows_are_each_polynomials_roots(threads):
    rng = np.random.default_rng(3)
    c = random_stack(rng, (4, 30, 6))
    c[1, 2, 5] = 0           # degree 4: one zero at infinity
    c[2, 7, 3:] = 0          # degree 2: three of them
    c[3, 0, 1:] = 0          # a constant: all five
    c[0, 4, :2] = 0          # two zeros at 0
    for refine in (True, False):
        z = vandrel.polyroots(c, refine=refine)
        assert z.shape == (4, 30, 5) and z.dtype == np.complex128
        for index in np.ndindex(4, 30):
            own = Polynomial(c[index]).roots(refine=refine)
            expected = np.concatenate([own, np.full(5 - len(own), np.inf + 0j)])
            assert bits_nan_as_one(z[index]) == bits_nan_as_one(expected), index
    # One polynomial gives its effective degree's zeros, as numpy's does;
    # other dtypes and layouts are converted.
    assert bits_nan_as_one(vandrel.polyroots([2, -3, 1, 0])) == bits_nan_as_one([1, 2])
    ints = np.array([[2, -3, 1], [-1, 0, 1]], dtype=np.int32)
    assert bits_nan_as_one(vandrel.polyroots(ints)) == bits_nan_as_one([[1, 2], [-1, 1]])
    strided = vandrel.polyroots(c.T.T[:, ::2])
    assert bits_nan_as_one(strided) == bits_nan_as_one(vandrel.polyroots(c)[:, ::2])


@pytest.mark.parametrize("bad, where, why", [
    ((1, 2, 3), "c[1, 2]", "coefficient 3 is not finite"),
    ((0, 0), "c[0, 0]", "the zero polynomial"),
])
def test_polyroots_names_the_bad_row(bad, where, why):
    c = np.ones((2, 3, 4), dtype=complex)
    if len(bad) == 3:
        c[bad] = np.nan
    else:
        c[bad] = 0
    with pytest.raises(ValueError, match=r"polyroots: " + where.replace("[", r"\[") + ": " + why):
        vandrel.polyroots(c)
    for empty in ([], np.zeros((3, 0))):
        with pytest.raises(ValueError, match="no coefficient"):
            vandrel.polyroots(empty)


def test_polyfromroots_rows_are_each_fromroots(threads):
    rng = np.random.default_rng(5)
    r = random_stack(rng, (3, 50, 4))
    r[1, 3, 2] = np.inf
    c = vandrel.polyfromroots(r)
    assert c.shape == (3, 50, 5)
    for index in np.ndindex(3, 50):
        own = Polynomial.fromroots(r[index]).coef
        assert bits_nan_as_one(c[index]) == bits_nan_as_one(own), index
    one = Polynomial.fromroots([1, 2]).coef
    assert bits_nan_as_one(vandrel.polyfromroots([1, 2])) == bits_nan_as_one(one)
    assert bits_nan_as_one(vandrel.polyfromroots(np.zeros((2, 0)))) == bits_nan_as_one([[1], [1]])


def test_polyval_follows_numpys_axes_and_gives_each_polynomials_values(threads):
    rng = np.random.default_rng(7)
    c = random_stack(rng, (5, 3, 4))          # 3 × 4 polynomials of degree 4
    x = random_stack(rng, (2, 6))
    t = vandrel.polyval(x, c)
    assert t.shape == npp.polyval(x, c).shape == (3, 4, 2, 6)
    for i, j in np.ndindex(3, 4):
        assert bits_nan_as_one(t[i, j]) == bits_nan_as_one(Polynomial(c[:, i, j])(x)), (i, j)
    # Without tensor, x broadcast against the polynomials: each at the
    # points over it.
    y = random_stack(rng, (7, 3, 4))
    own = vandrel.polyval(y, c, tensor=False)
    assert own.shape == npp.polyval(y, c, tensor=False).shape == (7, 3, 4)
    for k, i, j in np.ndindex(7, 3, 4):
        value = Polynomial(c[:, i, j])(y[k, i, j])
        assert bits_nan_as_one([own[k, i, j]]) == bits_nan_as_one([value])
    one = vandrel.polyval(0.5, c[:, 0, :], tensor=False)
    assert bits_nan_as_one(one) == bits_nan_as_one([Polynomial(c[:, 0, j])(0.5) for j in range(4)])
    np.testing.assert_allclose(t, npp.polyval(x, c), rtol=1e-12)
    assert vandrel.polyval(2, [1, 2, 3]) == 17


def test_convolve_over_stacks_broadcasts_the_leading_axes(threads):
    rng = np.random.default_rng(9)
    a = random_stack(rng, (4, 1, 8))
    b = random_stack(rng, (3, 5))
    out = vandrel.convolve(a, b)
    assert out.shape == (4, 3, 12)
    for i, j in np.ndindex(4, 3):
        pair = vandrel.convolve(a[i, 0], b[j])
        assert bits_nan_as_one(out[i, j]) == bits_nan_as_one(pair), (i, j)
    with pytest.raises(ValueError):
        vandrel.convolve(np.zeros((2, 0)), b)


def test_every_function_pickles_by_name():
    for name in vandrel.__all__:
        f = getattr(vandrel, name)
        if callable(f) and not isinstance(f, type):
            assert pickle.loads(pickle.dumps(f)) is f, name


def unaligned(values):
    """A copy of values in a buffer at an odd address, as pickle's
    out-of-band buffers can hand them over."""
    values = np.ascontiguousarray(values, dtype=np.complex128)
    raw = np.zeros(values.nbytes + 1, dtype=np.uint8)[1:]
    raw[:] = values.view(np.uint8).ravel()
    odd = raw.view(np.complex128).reshape(values.shape)
    assert not odd.flags.aligned
    return odd


def test_unaligned_arrays_are_read_as_their_aligned_copies():
    rng = np.random.default_rng(13)
    c = random_stack(rng, (6, 5))
    x = random_stack(rng, (7,))
    cases = [
        (vandrel.polyroots, (c,)),
        (vandrel.polyfromroots, (c,)),
        (vandrel.polyval, (x, c.T)),
        (vandrel.convolve, (c, c[::-1])),
        (lambda k: Polynomial(k).coef, (c[0],)),
        (lambda k, at: Polynomial(k)(at), (c[0], x)),
    ]
    for f, arguments in cases:
        expected = f(*arguments)
        assert bits_nan_as_one(f(*map(unaligned, arguments))) == bits_nan_as_one(expected), f


@pytest.mark.parametrize("call, shape", [
    (lambda c: vandrel.polyroots(c), (0, 2**31 + 4)),
    (lambda c: vandrel.polyfromroots(c), (0, 2**31 + 6)),
    (lambda c: vandrel.polyval([0.5, 2], c.T), (2**31 + 5, 0, 2)[1:]),
    (lambda c: vandrel.polyval(np.zeros((3, 0)), c.T, tensor=False), (0, 3, 0)[1:]),
    (lambda c: vandrel.convolve(c, c), (0, 2**32 + 9)),
], ids=["polyroots", "polyfromroots", "polyval", "polyval, tensor=False", "convolve"])
def test_empty_stacks_of_any_width_give_empty_results(call, shape):
    # A stack of no polynomials, each of 2^31 + 5 coefficients: numpy
    # allocates nothing, and the result is empty too.
    c = np.empty((0, 2**31 + 5))
    out = call(c)
    assert out.shape == shape and out.dtype == np.complex128


def test_counts_past_an_int_raise_and_never_read_another_polynomial(tmp_path):
    # 2^32 + 3 coefficients, a sparse file that is never read: a degree
    # cast to an int would be 2.
    c = np.memmap(tmp_path / "c", dtype=np.complex128, mode="w+", shape=(2**32 + 3, 1))
    with pytest.raises(ValueError, match="4294967299 coefficients"):
        vandrel.polyval([0.5], c)
    with pytest.raises(ValueError, match="4294967299 coefficients"):
        vandrel.polyval([0.5], c, tensor=False)
    with pytest.raises(ValueError, match="4294967299 coefficients"):
        vandrel.polyroots(c.reshape(1, -1))
    with pytest.raises(ValueError, match="4294967299 coefficients"):
        vandrel.convolve(c.reshape(1, -1), [[1]])
    with pytest.raises(ValueError, match="4294967299 roots"):
        vandrel.polyfromroots(c.reshape(1, -1))


def test_isolate_roots_gives_the_discs_and_flags_polyroots_leaves_out(threads):
    rng = np.random.default_rng(5)
    c = random_stack(rng, (3, 7, 5))
    c[1, 2, 4] = 0                   # a zero at infinity
    discs = vandrel.isolate_roots(c)
    assert discs.center.shape == discs.rounded.shape == (3, 7, 4)
    assert bits_nan_as_one(discs.center) == bits_nan_as_one(vandrel.polyroots(c))
    for index in np.ndindex(3, 7):
        own = Polynomial(c[index]).isolate_roots()
        assert [(d.radius, d.cluster, d.multiplicity, d.rounded) for d in own] == list(
            zip(discs.radius[index][:len(own)].tolist(), discs.cluster[index][:len(own)].tolist(),
                discs.multiplicity[index][:len(own)].tolist(),
                discs.rounded[index][:len(own)].tolist())), index
    assert np.isinf(discs.radius[1, 2, 3]) and not discs.rounded[1, 2, 3]
    # Wilkinson's polynomial of degree 20 at a cap of 64 bits: values in
    # valid discs, some of them not rounded, which only the flags say.
    wilkinson = Polynomial.fromroots(np.arange(1, 21)).coef
    capped = vandrel.isolate_roots(wilkinson, precision_cap=64)
    assert not capped.rounded.all() and vandrel.isolate_roots(wilkinson).rounded.all()
    zeros = vandrel.polyroots(wilkinson, precision_cap=64)
    assert bits_nan_as_one(capped.center) == bits_nan_as_one(zeros)
