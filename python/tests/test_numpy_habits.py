# SPDX-License-Identifier: MIT
"""What a numpy user types: Polynomial is not an array, numpy's spellings
are chains of the library's own operations, coefficients come as lists,
tuples and arrays, and numpy's Polynomial converts both ways."""

import numpy as np
import numpy.polynomial.polynomial as series
import pytest
from numpy.polynomial import Chebyshev
from numpy.polynomial import Polynomial as NumpyPolynomial
from vandrel import Polynomial

from bitwise import bits


def same(p, q):
    return p.identical(q)


P = Polynomial([1, 2j, -3.5, 0.25], binf=-1.0, bsup=2.0)


@pytest.mark.parametrize(
    "call",
    [
        lambda: np.add(P, np.ones(3)),
        lambda: np.add(np.ones(3), P),
        lambda: np.sin(P),
        lambda: np.float64(5) / P,
        lambda: P / np.array([1]),
        lambda: P / Chebyshev([1]),
        lambda: P + Chebyshev([1]),
        lambda: Chebyshev([1]) + P,
        lambda: P * NumpyPolynomial([1]),
        lambda: NumpyPolynomial([1]) - P,
        lambda: divmod(P, Chebyshev([1])),
        lambda: P(Polynomial([0, 1])),
    ],
)
def test_numpy_sees_a_scalar_it_cannot_compute_with(call):
    with pytest.raises(TypeError):
        call()


def test_numpy_arrays_hold_polynomials_whole():
    held = np.array([P, P])
    assert held.dtype == object and held.shape == (2,) and held[1] is P
    assert np.asarray(P).shape == () and np.asarray(P)[()] is P


def test_numpys_spellings_are_chains_of_the_librarys_operations():
    p = P
    assert p.degree() == 3 and len(p) == 4
    assert same(p.copy(), p) and p.copy() is not p
    assert same(p.cutdeg(1), Polynomial([1, 2j], -1.0, 2.0))
    assert same(p.truncate(3), p.cutdeg(2)) and same(p.truncate(9), p)
    assert same(Polynomial([1, 0, 0]).trim(), Polynomial([1]))
    assert same(p.trim(0.3), Polynomial([1, 2j, -3.5], -1.0, 2.0))
    assert p.has_samecoef(Polynomial(p.coef)) and not p.has_samecoef(Polynomial([*p.coef, 0]))
    # m derivatives of scl * p, and m primitives with their constants
    assert same(p.deriv(2, 3.0), (3.0 * (3.0 * p).deriv()).deriv())
    assert same(p.deriv(), p.deriv(1, 1)) and same(p.deriv(0), p)
    assert p.deriv(9).degree() == -1
    once = (2.0 * p).integ()
    once = once + (1j - once(0.5))
    twice = (2.0 * once).integ()
    twice = twice + (2 - twice(0.5))
    assert same(p.integ(2, k=[1j, 2], lbnd=0.5, scl=2.0), twice)
    assert same(p.integ(), p.integ(1, [], 0, 1)) and same(p.integ(k=0), p.integ())
    # over numpy's domain, which p.domain reports, not [binf, bsup]
    x, y = p.linspace(5)
    assert x.tolist() == np.linspace(-1.0, 1.0, 5).tolist() and bits(y) == bits(p(x))
    assert p.linspace(3, domain=[0, 1])[0].tolist() == [0, 0.5, 1]


def test_numpys_spellings_agree_with_numpys_values():
    rng = np.random.default_rng(11)
    for _ in range(20):
        c = rng.standard_normal(6) + 1j * rng.standard_normal(6)
        ours, theirs = Polynomial(c), NumpyPolynomial(c)
        for a, b in [
            (ours.deriv(2, 0.5).coef, series.polyder(c, 2, 0.5)),
            (ours.integ(3, [1, 2], 0.25, 2).coef, series.polyint(c, 3, [1, 2], 0.25, 2)),
            ((ours * [1, 2]).coef, (theirs * [1, 2]).coef),
            (divmod(ours, c[:3])[0].coef, divmod(theirs, c[:3])[0].coef),
        ]:
            np.testing.assert_allclose(a, b, rtol=1e-12, atol=1e-12)


def test_lists_tuples_and_arrays_are_coefficients_on_the_polynomials_bounds():
    c = [1, 0.5, 2]
    q = Polynomial(c, -1.0, 2.0)
    for operand in (c, tuple(c), np.array(c)):
        assert same(P + operand, P + q) and same(operand + P, q + P)
        assert same(P - operand, P - q) and same(operand - P, q - P)
        assert same(P * operand, P * q) and same(operand * P, q * P)
        assert same(P // operand, P // q) and same(operand // P, q // P)
        assert same(P % operand, P % q) and same(operand % P, q % P)
        assert all(same(a, b) for a, b in zip(divmod(operand, P), divmod(q, P)))
    # a number keeps its scalar meaning: the constant term alone
    assert same(Polynomial([-0.0, -0.0]) + 1, Polynomial([1, -0.0]))


def test_numpys_polynomial_converts_both_ways():
    theirs = NumpyPolynomial([1, 2j, 3])
    ours = Polynomial(theirs, 0.0, 2.0)
    assert bits(ours.coef) == bits(theirs.coef) and (ours.binf, ours.bsup) == (0.0, 2.0)
    assert Polynomial(NumpyPolynomial([1], domain=[0, 1], window=[0, 1])).coef.tolist() == [1]
    for back in (ours.to_numpy(), ours.convert(kind=NumpyPolynomial), NumpyPolynomial.cast(ours)):
        assert isinstance(back, NumpyPolynomial) and back == theirs
    assert same(ours.convert(), ours)
    assert ours.domain.tolist() == ours.window.tolist() == [-1, 1] and ours.mapparms() == (0, 1)


def test_numpys_answers_where_the_library_differs():
    p2 = Polynomial([1, 2, 3])
    # A dividend of lower degree is its own remainder, as numpy's.
    for remainder in (2 % p2, divmod(2, p2)[1], Polynomial([2, 1]) % p2):
        assert remainder.degree() == (0 if remainder.coef.size == 1 else 1)
    assert same(divmod(2, p2)[1], Polynomial([2])) and same(2 % p2, Polynomial([2]))
    assert same(divmod(2, p2)[0], Polynomial([0]))
    assert same(Polynomial([2, 1]) % p2, Polynomial([2, 1]))
    # Powers as numpy reads them: an integral float is an integer.
    assert same(p2 ** 2.0, p2 ** 2) and same(p2 ** np.float64(3), p2 ** 3)
    for bad in (1.5, -1, -2.0, float("nan")):
        with pytest.raises(ValueError):
            p2 ** bad
    # longdouble and clongdouble convert as other dtypes.
    for dtype in (np.longdouble, np.clongdouble, np.float16, np.uint8, ">c16"):
        assert bits(Polynomial(np.array([1, 2], dtype=dtype)).coef) == bits([1, 2])
    # A slice takes coefficients; numpy's keywords are named in the error.
    assert bits(p2[1:]) == bits([2, 3]) and bits(p2[::-1]) == bits([3, 2, 1])
    for keyword in ("domain", "window", "symbol"):
        with pytest.raises(TypeError, match=keyword + "="):
            Polynomial([1, 2], **{keyword: [0, 1]})
    with pytest.raises(TypeError, match="coef, binf=0.0 and bsup=1.0"):
        Polynomial([1], 0, 1, 2)
    with pytest.raises(TypeError, match="'scale'"):
        Polynomial([1], scale=2)
