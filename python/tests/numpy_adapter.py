# SPDX-License-Identifier: MIT
"""numpy.polynomial.polynomial's names on vandrel, for running numpy's own
tests against vandrel. Each function maps a name onto vandrel's calls, and
maps only where vandrel's documented conventions differ from numpy's:

- vandrel keeps every degree (leading zeros stay), where numpy's series
  functions drop trailing zeros: results go through trim();
- the derivative of a constant has degree -1, no coefficient, where numpy
  gives [0];
- trim keeps a constant term at most tol as it is, where numpy gives [0];
- the primitive of the zero constant has degree 1, where numpy's integral
  keeps it of degree 0;
- orders of differentiation and integration are integers only, where numpy
  still takes an integral float with a DeprecationWarning.

Nothing here computes: every coefficient comes from vandrel.
"""

import operator
import warnings

import numpy as np
import vandrel

Polynomial = vandrel.Polynomial


def _coef(p):
    return p.coef.copy()


def _series(p):
    return _coef(p.trim())


polyzero = _coef(Polynomial([0]))
polyone = _coef(Polynomial([1]))
polyx = _coef(Polynomial([0, 1]))


def polyline(off, scl):
    return _series(Polynomial([off, scl]))


def polyadd(c1, c2):
    return _series(Polynomial(c1) + c2)


def polysub(c1, c2):
    return _series(Polynomial(c1) - c2)


def polymul(c1, c2):
    return _series(Polynomial(c1) * c2)


def polymulx(c):
    return _series(Polynomial(c) * [0, 1])


def polydiv(c1, c2):
    quotient, remainder = divmod(Polynomial(c1), Polynomial(c2))
    return _series(quotient), _series(remainder)


def polypow(c, pow, maxpower=None):
    return _series(Polynomial(c) ** pow)


def polyval(x, c, tensor=True):
    return vandrel.polyval(x, c)


def _order(m):
    if isinstance(m, float) and m.is_integer():
        warnings.warn("an integral float order", DeprecationWarning, stacklevel=3)
        return int(m)
    return m


def polyder(c, m=1, scl=1, axis=0):
    operator.index(axis)
    coef = _coef(Polynomial(c).deriv(_order(m), scl))
    return coef if len(coef) else polyzero


def polyint(c, m=1, k=[], lbnd=0, scl=1, axis=0):
    operator.index(axis)
    m = _order(m)
    p = Polynomial(c)
    result = p.integ(m, k, lbnd, scl)
    if not p.has_samecoef(Polynomial([0])):
        return _coef(result)
    # numpy integrates the zero constant to the next constant, at degree 0
    constants = list(np.ravel(k)) + [0] * m
    for j in range(m):
        if constants[j] != 0:
            return _coef(Polynomial([constants[j]]).integ(m - j - 1, constants[j + 1:m], lbnd, scl))
    return polyzero


def polyfromroots(roots):
    return _coef(Polynomial.fromroots(roots))


def polyroots(c):
    return Polynomial(c).roots()


def polytrim(c, tol=0):
    trimmed = Polynomial(c).trim(tol)
    if len(trimmed) == 1 and abs(trimmed.coef[0]) <= tol:
        return polyzero
    return _coef(trimmed)


class PowerSeries:
    """The class-level names of numpy's Polynomial on vandrel.Polynomial,
    whose domain and window are numpy's defaults, always: a polynomial with
    another domain or window cannot be built."""

    domain = np.array([-1.0, 1.0])
    window = np.array([-1.0, 1.0])

    def __new__(cls, coef, domain=None, window=None, symbol="x"):
        cls._no_map(domain, window)
        return Polynomial(coef)

    @staticmethod
    def _no_map(domain, window):
        for interval in (domain, window):
            if interval is not None and not np.array_equal(interval, PowerSeries.domain):
                raise ValueError("vandrel maps no x: no domain or window but numpy's defaults")

    @classmethod
    def basis(cls, deg, domain=None, window=None, symbol="x"):
        cls._no_map(domain, window)
        return Polynomial([0] * deg + [1])

    @classmethod
    def fromroots(cls, roots, domain=None, window=None, symbol="x"):
        cls._no_map(domain, window)
        return Polynomial.fromroots(roots)

    @classmethod
    def cast(cls, series, domain=None, window=None):
        cls._no_map(domain, window)
        return Polynomial(series)
