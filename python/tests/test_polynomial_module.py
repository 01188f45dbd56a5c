# SPDX-License-Identifier: MIT
"""vandrel.polynomial against numpy.polynomial.polynomial on seeded random
input of every dtype numpy takes (integers, floats of every size, complex,
objects): the same dtype and shape always, the same values to numpy's
tolerance, exactly where both are exact (small integers), and vandrel's
bits the same on every thread count."""

import fractions

import numpy as np
import numpy.polynomial.polynomial as npp
import pytest
import vandrel
import vandrel.polynomial as vp

from bitwise import bits_nan_as_one

DTYPES = [np.int32, np.int64, np.float16, np.float32, np.float64, np.longdouble, np.complex64,
          np.complex128, object]


def series(rng, n, dtype):
    if dtype == object:
        return np.array([fractions.Fraction(int(v), 3) for v in rng.integers(-5, 6, n)] +
                        [fractions.Fraction(1, 1)], dtype=object)
    if np.dtype(dtype).kind in "iu":
        return rng.integers(-9, 10, n).astype(dtype)
    values = rng.integers(-9, 10, n).astype(np.float64) / 4
    if np.dtype(dtype).kind == "c":
        values = values + 1j * rng.integers(-9, 10, n) / 4
    return values.astype(dtype)


def same(ours, theirs, exact):
    """numpy's type, dtype and shape, and its values: exactly for small
    integers, else to numpy's tolerance for the precision of the dtype."""
    if isinstance(theirs, tuple):
        assert isinstance(ours, tuple) and len(ours) == len(theirs)
        for a, b in zip(ours, theirs):
            same(a, b, exact)
        return
    assert type(ours) is type(theirs), (type(ours), type(theirs))
    ours, theirs = np.asarray(ours), np.asarray(theirs)
    assert ours.dtype == theirs.dtype and ours.shape == theirs.shape, (
        ours.dtype, theirs.dtype, ours.shape, theirs.shape)
    if ours.dtype == object or exact:
        assert np.array_equal(ours, theirs), (ours, theirs)
    else:
        precision = np.finfo(ours.dtype).resolution
        np.testing.assert_allclose(ours.astype(complex), theirs.astype(complex),
                                   rtol=1e3 * precision, atol=1e3 * precision)


@pytest.mark.parametrize("dtype", DTYPES, ids=[np.dtype(d).name for d in DTYPES])
def test_arithmetic_and_calculus_are_numpys(dtype):
    rng = np.random.default_rng(7)
    for _ in range(10):
        a = series(rng, rng.integers(1, 8), dtype)
        b = series(rng, rng.integers(1, 6), dtype)
        b[-1] = b[-1] or 1
        exact = np.dtype(dtype).kind in "iu" or dtype == object
        for name in ("polyadd", "polysub", "polymul"):
            same(getattr(vp, name)(a, b), getattr(npp, name)(a, b), exact)
        same(vp.polymulx(a), npp.polymulx(a), exact)
        same(vp.polydiv(a, b), npp.polydiv(a, b), False)
        same(vp.polypow(a, 3), npp.polypow(a, 3), exact)
        same(vp.polyder(a, 2, 3), npp.polyder(a, 2, 3), exact)
        same(vp.polyint(a, 2, [1, 2], 0.5, 2), npp.polyint(a, 2, [1, 2], 0.5, 2), False)
        same(vp.polytrim(a, 1), npp.polytrim(a, 1), True)
        same(vp.polycompanion(np.append(a, 1)), npp.polycompanion(np.append(a, 1)), False)


@pytest.mark.parametrize("dtype", DTYPES, ids=[np.dtype(d).name for d in DTYPES])
def test_values_vandermonde_and_roots_are_numpys(dtype):
    rng = np.random.default_rng(8)
    for shape in [(), (3,), (2, 4)]:
        c = series(rng, 5, dtype)
        x = series(rng, int(np.prod(shape)), dtype)[:int(np.prod(shape))].reshape(shape)
        exact = np.dtype(dtype).kind in "iu" or dtype == object
        same(vp.polyval(x, c), npp.polyval(x, c), exact)
        same(vp.polyvander(x, 3), npp.polyvander(x, 3), exact)
        same(vp.polyvalfromroots(x, c), npp.polyvalfromroots(x, c), exact)
    c = series(rng, 5, dtype)
    if dtype not in (object, np.float16, np.longdouble):  # numpy's linalg refuses those
        ours, theirs = vp.polyroots(c), npp.polyroots(c)
        assert ours.dtype == theirs.dtype and ours.shape == theirs.shape
        np.testing.assert_allclose(np.sort_complex(ours.astype(complex)),
                                   np.sort_complex(theirs.astype(complex)), rtol=1e-6, atol=1e-6)
    same(vp.polyfromroots(c[:3]), npp.polyfromroots(c[:3]), np.dtype(dtype).kind in "iuO")


def test_stacks_and_axes_are_numpys():
    rng = np.random.default_rng(9)
    c = rng.standard_normal((4, 3, 2))
    for x in (rng.standard_normal((5, 3, 2)), rng.standard_normal((3, 2)), 0.5):
        for tensor in (True, False):
            same(vp.polyval(x, c, tensor), npp.polyval(x, c, tensor), False)
            if tensor or np.ndim(x) < c.ndim:
                same(vp.polyvalfromroots(x, c, tensor), npp.polyvalfromroots(x, c, tensor),
                     False)
    for axis in (0, 1, 2, -1):
        same(vp.polyder(c, 2, 0.5, axis), npp.polyder(c, 2, 0.5, axis), False)
        same(vp.polyint(c, 2, [1, 2], 0.5, 3, axis), npp.polyint(c, 2, [1, 2], 0.5, 3, axis),
             False)
    y = rng.standard_normal((3, 4))
    same(vp.polyval2d(y, y, c[:, :, 0]), npp.polyval2d(y, y, c[:, :, 0]), False)
    same(vp.polygrid2d(y[0], y[1], c[:, :, 0]), npp.polygrid2d(y[0], y[1], c[:, :, 0]), False)
    same(vp.polyval3d(y, y, y, c), npp.polyval3d(y, y, y, c), False)
    same(vp.polygrid3d(y[0], y[1], y[2], c), npp.polygrid3d(y[0], y[1], y[2], c), False)
    same(vp.polyvander2d(y, y, [2, 3]), npp.polyvander2d(y, y, [2, 3]), False)
    same(vp.polyvander3d(y, y, y, [1, 2, 3]), npp.polyvander3d(y, y, y, [1, 2, 3]), False)


def exact_residual(x, y, c):
    """The sum of squared residuals of the fit c at (x, y), in rationals."""
    total = fractions.Fraction(0)
    for xi, yi in zip(x, y):
        value = fractions.Fraction(0)
        for ci in reversed(c):
            value = value * fractions.Fraction(xi) + fractions.Fraction(ci)
        total += (value - fractions.Fraction(yi)) ** 2
    return total


def test_fits_are_numpys_and_no_less_accurate():
    rng = np.random.default_rng(10)
    x = rng.uniform(-1, 1, 2000)
    y = np.cos(3 * x) + rng.normal(0, 1e-3, x.size)
    for deg in (3, [0, 2, 5], 10):
        ours, diagnostics = vp.polyfit(x, y, deg, full=True)
        theirs, numpys = npp.polyfit(x, y, deg, full=True)
        same(ours, theirs, False)
        assert diagnostics[1] == numpys[1]
        np.testing.assert_allclose(diagnostics[2], numpys[2], rtol=1e-10)
        assert diagnostics[0][0] <= numpys[0][0] * (1 + 1e-12)
    # Ill-conditioned fits: the exact residual of the coefficients found (in
    # rationals, free of any evaluation's rounding) no larger than numpy's,
    # beyond a relative 1e-6; numpy's rank where it is short, and its empty
    # residual array then.
    for lo, hi, deg in [(0, 1, 12), (0, 1, 20), (-1, 1, 20), (2, 3, 8), (10, 11, 5)]:
        x = np.linspace(lo, hi, 300)
        y = np.exp(x)
        ours, theirs = vp.polyfit(x, y, deg, full=True), npp.polyfit(x, y, deg, full=True)
        assert ours[1][1] == theirs[1][1]
        assert exact_residual(x, y, ours[0]) <= exact_residual(x, y, theirs[0]) * (1 + 1e-6)
    x = np.linspace(100, 101, 500)
    ours, theirs = vp.polyfit(x, x, 8, full=True), npp.polyfit(x, x, 8, full=True)
    assert ours[1][1] == theirs[1][1] < 9 and ours[1][0].size == theirs[1][0].size == 0
    # Complex data, weights and several columns.
    z = rng.uniform(-1, 1, 50) + 1j * rng.uniform(-1, 1, 50)
    w = rng.uniform(0.5, 2, 50)
    data = np.stack([z ** 2, 1j * z], axis=1)
    same(vp.polyfit(z, data, 2, w=w), npp.polyfit(z, data, 2, w=w), False)
    with pytest.warns(np.polynomial.polyutils.RankWarning, match="poorly conditioned"):
        vp.polyfit([0.0, 0.0, 1.0], [1.0, 2.0, 3.0], 2)


@pytest.mark.parametrize("call, error", [
    (lambda: vp.polyadd([], [1]), ValueError),
    (lambda: vp.polyadd([[1]], [1]), ValueError),
    (lambda: vp.polydiv([1], [0]), ZeroDivisionError),
    (lambda: vp.polypow([1, 1], 2.5), ValueError),
    (lambda: vp.polypow([1, 1], 3, maxpower=2), ValueError),
    (lambda: vp.polyder([1, 2], 0.5), TypeError),
    (lambda: vp.polyder([1, 2], scl=1j), TypeError),
    (lambda: vp.polyint([1, 2], lbnd=[0]), ValueError),
    (lambda: vp.polyvander([1, 2], -1), ValueError),
    (lambda: vp.polycompanion([1]), ValueError),
    (lambda: vp.polyval2d([1, 2], [1], [[1]]), ValueError),
    (lambda: vp.polyfit([1], [1], -1), ValueError),
    (lambda: vp.polyfit([[1]], [1], 0), TypeError),
])
def test_errors_are_numpys(call, error):
    with pytest.raises(error):
        call()


@pytest.fixture(params=[1, 3, 0], ids=["1 thread", "3 threads", "all threads"])
def threads(request):
    before = vandrel.max_threads()
    vandrel.set_max_threads(request.param)
    yield request.param
    vandrel.set_max_threads(before)


def test_the_same_bits_on_every_thread_count(threads):
    rng = np.random.default_rng(11)
    a, b = rng.standard_normal(3001), rng.standard_normal(3001)
    x = rng.standard_normal(300_000)
    y = np.sin(x)
    results = [vp.polymul(a, b), vp.polyval(x, a[:21]), vp.polyfit(x, y, 9),
               vp.polyroots(a[:60]), vp.polymul(a + 1j, b)]
    expected = getattr(test_the_same_bits_on_every_thread_count, "expected", None)
    if expected is None:
        test_the_same_bits_on_every_thread_count.expected = results
    else:
        for ours, first in zip(results, expected):
            assert bits_nan_as_one(ours) == bits_nan_as_one(first)


def test_real_values_are_the_complex_paths_real_parts():
    rng = np.random.default_rng(12)
    a, b = rng.standard_normal(40), rng.standard_normal(30)
    x = rng.standard_normal(100)
    assert vp.polymul(a, b).dtype == np.float64
    assert bits_nan_as_one(vp.polymul(a, b)) == bits_nan_as_one(
        vandrel.convolve(a + 0j, b + 0j).real)
    assert bits_nan_as_one(vp.polyval(x, a)) == bits_nan_as_one(
        vandrel.Polynomial(a)(x + 0j).real)
    assert bits_nan_as_one(vp.polyroots(a)) == bits_nan_as_one(vandrel.Polynomial(a).roots())
    # Calculus along an axis and products of shared roots, real against
    # complex, stacks included.
    c = rng.standard_normal((5, 40))
    for real, complex_ in [
            (vp.polyder(c, 2, scl=1.5, axis=1), vp.polyder(c + 0j, 2, scl=1.5, axis=1)),
            (vp.polyint(c, 2, k=[1, 2], lbnd=0.5, scl=-2, axis=1),
             vp.polyint(c + 0j, 2, k=[1, 2], lbnd=0.5, scl=-2, axis=1)),
            (vp.polyvalfromroots(x, a[:20]), vp.polyvalfromroots(x + 0j, a[:20]))]:
        assert real.dtype == np.float64
        assert bits_nan_as_one(real) == bits_nan_as_one(complex_.real)
