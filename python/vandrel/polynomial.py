# SPDX-License-Identifier: MIT
"""numpy's power-series module, computed by vandrel.

Code written for ``numpy.polynomial.polynomial`` runs on vandrel by changing
one import::

    import vandrel.polynomial as P      # for: import numpy.polynomial.polynomial as P

Every public name of numpy's module is here, with numpy's signatures,
defaults, broadcasting, ``axis=`` and ``tensor=`` arguments, dtypes (float64
in, float64 out; complex where numpy gives complex) and exceptions, and
:class:`Polynomial` is numpy's class with vandrel's arithmetic. The values
come from vandrel's C++ library: products, quotients, values, calculus and
zeros in the library's documented order, the same bits on every machine and
thread count, real coefficients in real arithmetic; each zero correctly
rounded. Object arrays (Fractions, Decimals, Python integers) and extended
precision (longdouble, clongdouble) go through numpy's own routines, in
their own arithmetic, as numpy computes them.

Where vandrel is more exact than numpy the results still have numpy's dtypes
and shapes: ``polyroots`` gives float64 when every zero is real, as numpy
does when its eigenvalues are, the zeros here correctly rounded (a double
zero is real here, where numpy's eigenvalues may give it an imaginary part).
"""

import operator
import warnings

import numpy as np
import numpy.polynomial.polynomial as _numpy_series
from numpy.core.multiarray import normalize_axis_index
from numpy.polynomial import polyutils as _pu
from numpy.polynomial._polybase import ABCPolyBase

from . import _vandrel

__all__ = [
    "polyzero", "polyone", "polyx", "polydomain", "polyline", "polyadd", "polysub",
    "polymulx", "polymul", "polydiv", "polypow", "polyval", "polyvalfromroots", "polyder",
    "polyint", "polyfromroots", "polyvander", "polyfit", "polytrim", "polyroots",
    "Polynomial", "polyval2d", "polyval3d", "polygrid2d", "polygrid3d", "polyvander2d",
    "polyvander3d", "polycompanion",
]

polytrim = _pu.trimcoef

#: The default domain of the power series, [-1, 1].
polydomain = np.array([-1, 1])

#: The coefficients of the zero polynomial, [0].
polyzero = np.array([0])

#: The coefficients of one, [1].
polyone = np.array([1])

#: The coefficients of x, [0, 1].
polyx = np.array([0, 1])

_INTEGER_CODES = "?bBhHiIlLqQpP"


# The dtypes the library computes in, each its own kind.
_NATIVE = {np.dtype(np.float64): np.float64, np.dtype(np.complex128): np.complex128}


def _kind(dtype):
    """The dtype the library computes in: complex128, float64, or None for
    an object array or extended precision (longdouble), which numpy's
    routines compute in their own arithmetic."""
    native = _NATIVE.get(dtype)
    if native is not None:
        return native
    dtype = np.dtype(dtype)
    if dtype == object or np.finfo(np.result_type(dtype, 0.0)).bits > 64:
        return None
    return np.complex128 if dtype.kind == "c" else np.float64


def _series(arrays):
    """numpy's as_series: 1-D arrays of one dtype, trailing zeros trimmed;
    float64 and complex128 arrays without numpy's copies, since the library
    only reads them (a result that is an input is copied by its caller)."""
    if all(type(a) is np.ndarray and a.ndim == 1 and a.size and a.dtype in _NATIVE
           for a in arrays):
        if any(a.dtype != arrays[0].dtype for a in arrays):
            arrays = [a.astype(np.complex128) for a in arrays]
        return [_pu.trimseq(a) for a in arrays]
    return _pu.as_series(arrays)


def _in(a, kind):
    return np.asarray(a, dtype=kind, order="C")


def _out(a, dtype):
    """The library's result in numpy's dtype: a complex result of real
    inputs keeps its real part, which carries every value."""
    if a.dtype.kind == "c" and dtype.kind != "c":
        a = a.real
    return a.astype(dtype, copy=False)


def _as_int(value, desc):
    """value as an int, an integral float with numpy's DeprecationWarning."""
    try:
        return operator.index(value)
    except TypeError as error:
        try:
            as_int = int(value)
        except TypeError:
            raise TypeError(f"{desc} must be an integer") from error
        if as_int != value:
            raise TypeError(f"{desc} must be an integer") from error
        warnings.warn(
            f"In future, this will raise TypeError, as {desc} will need to be an integer "
            "not just an integral float.", DeprecationWarning, stacklevel=3)
        return as_int


def polyline(off, scl):
    """
    Returns an array representing a linear polynomial.

    Parameters
    ----------
    off, scl : scalars
        The "y-intercept" and "slope" of the line, respectively.

    Returns
    -------
    y : ndarray
        This module's representation of the linear polynomial ``off +
        scl*x``; ``[off]`` when `scl` is 0.

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polyline(1, -1)
    array([ 1, -1])
    >>> P.polyval(1, P.polyline(1, -1))  # should be 0
    0.0
    """
    if scl != 0:
        return np.array([off, scl])
    return np.array([off])


def _sum(c1, c2, subtract):
    [c1, c2] = _series([c1, c2])
    kind = _kind(c1.dtype)
    if kind is None:
        return (_numpy_series.polysub if subtract else _numpy_series.polyadd)(c1, c2)
    result = _vandrel._series_sum(_in(c1, kind), _in(c2, kind), subtract)
    return _pu.trimseq(_out(result, c1.dtype))


def polyadd(c1, c2):
    """
    Add one polynomial to another.

    Returns the sum of two polynomials `c1` + `c2`. The arguments are
    sequences of coefficients from lowest order term to highest, i.e.,
    [1,2,3] represents the polynomial ``1 + 2*x + 3*x**2``.

    Parameters
    ----------
    c1, c2 : array_like
        1-D arrays of polynomial coefficients ordered from low to high.

    Returns
    -------
    out : ndarray
        The coefficient array representing their sum, trailing zeros
        removed.

    See Also
    --------
    polysub, polymulx, polymul, polydiv, polypow

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> c1 = (1,2,3)
    >>> c2 = (3,2,1)
    >>> P.polyadd(c1, c2)
    array([4., 4., 4.])
    """
    return _sum(c1, c2, False)


def polysub(c1, c2):
    """
    Subtract one polynomial from another.

    Returns the difference of two polynomials `c1` - `c2`.

    Parameters
    ----------
    c1, c2 : array_like
        1-D arrays of polynomial coefficients ordered from low to high.

    Returns
    -------
    out : ndarray
        Of coefficients representing their difference, trailing zeros
        removed.

    See Also
    --------
    polyadd, polymulx, polymul, polydiv, polypow

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> c1 = (1,2,3)
    >>> c2 = (3,2,1)
    >>> P.polysub(c1,c2)
    array([-2.,  0.,  2.])
    >>> P.polysub(c2,c1) # -P.polysub(c1,c2)
    array([ 2.,  0., -2.])
    """
    return _sum(c1, c2, True)


def polymulx(c):
    """
    Multiply a polynomial by x.

    Multiply the polynomial `c` by x, where x is the independent variable.

    Parameters
    ----------
    c : array_like
        1-D array of polynomial coefficients ordered from low to high.

    Returns
    -------
    out : ndarray
        Array representing the result of the multiplication, one longer
        than `c` (the zero polynomial stays ``[0]``).

    See Also
    --------
    polyadd, polysub, polymul, polydiv, polypow

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polymulx([1, 2])
    array([0., 1., 2.])
    """
    [c] = _series([c])
    if len(c) == 1 and c[0] == 0:
        return c.copy()
    kind = _kind(c.dtype)
    if kind is None:
        return _numpy_series.polymulx(c)
    return _out(_vandrel._series_product(_in(c, kind), _in([0, 1], kind)), c.dtype)


def polymul(c1, c2):
    """
    Multiply one polynomial by another.

    Returns the product of two polynomials `c1` * `c2`, each output summed in
    the library's exact order.

    Parameters
    ----------
    c1, c2 : array_like
        1-D arrays of coefficients representing a polynomial, relative to the
        "standard" basis, and ordered from lowest order term to highest.

    Returns
    -------
    out : ndarray
        Of the coefficients of their product, trailing zeros removed.

    See Also
    --------
    polyadd, polysub, polymulx, polydiv, polypow

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> c1 = (1,2,3)
    >>> c2 = (3,2,1)
    >>> P.polymul(c1,c2)
    array([ 3.,  8., 14.,  8.,  3.])
    """
    [c1, c2] = _series([c1, c2])
    kind = _kind(c1.dtype)
    if kind is None:
        return _numpy_series.polymul(c1, c2)
    return _pu.trimseq(_out(_vandrel._series_product(_in(c1, kind), _in(c2, kind)), c1.dtype))


def polydiv(c1, c2):
    """
    Divide one polynomial by another.

    Returns the quotient-with-remainder of two polynomials `c1` / `c2`, by
    long division, each quotient coefficient one correctly rounded division
    by the divisor's leading coefficient.

    Parameters
    ----------
    c1, c2 : array_like
        1-D arrays of polynomial coefficients ordered from low to high.

    Returns
    -------
    [quo, rem] : ndarrays
        Of coefficient series representing the quotient and remainder.

    Raises
    ------
    ZeroDivisionError
        When `c2` is the zero polynomial.

    See Also
    --------
    polyadd, polysub, polymulx, polymul, polypow

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> c1 = (1,2,3)
    >>> c2 = (3,2,1)
    >>> P.polydiv(c1,c2)
    (array([3.]), array([-8., -4.]))
    >>> P.polydiv(c2,c1)
    (array([0.33333333]), array([2.66666667, 1.33333333]))
    """
    [c1, c2] = _series([c1, c2])
    if c2[-1] == 0:
        raise ZeroDivisionError()
    kind = _kind(c1.dtype)
    if kind is None:
        return _numpy_series.polydiv(c1, c2)
    if len(c1) < len(c2):
        return np.zeros(1, dtype=c1.dtype), c1.copy()
    quo, rem = _vandrel._series_quotient(_in(c1, kind), _in(c2, kind))
    return _out(quo, c1.dtype), _pu.trimseq(_out(rem, c1.dtype))


def polypow(c, pow, maxpower=None):
    """
    Raise a polynomial to a power.

    Returns the polynomial `c` raised to the power `pow`, by binary powering
    in the library's order.

    Parameters
    ----------
    c : array_like
        1-D array of array of series coefficients ordered from low to
        high degree.
    pow : integer
        Power to which the series will be raised.
    maxpower : integer, optional
        Maximum power allowed; no limit by default.

    Returns
    -------
    coef : ndarray
        Power series of power.

    Raises
    ------
    ValueError
        When `pow` is not a non-negative integer, or exceeds `maxpower`.

    See Also
    --------
    polyadd, polysub, polymulx, polymul, polydiv

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polypow([1,2,3], 2)
    array([ 1.,  4., 10., 12.,  9.])
    """
    [c] = _series([c])
    power = int(pow)
    if power != pow or power < 0:
        raise ValueError("Power must be a non-negative integer.")
    if maxpower is not None and power > maxpower:
        raise ValueError("Power is too large")
    kind = _kind(c.dtype)
    if kind is None:
        return _numpy_series.polypow(c, pow, maxpower)
    if power == 0:
        return np.array([1], dtype=c.dtype)
    if power == 1:
        return c.copy()
    return _out(_vandrel._series_power(_in(c, np.complex128), power), c.dtype)


def _is_numeric(a):
    return isinstance(a, np.ndarray) and a.dtype.kind in "biufc"


def _value_dtype(c, x):
    """numpy's dtype of polyval: an array's dtype against c's, a scalar's as
    numpy's scalar arithmetic promotes it (a float32 scalar with an integer
    gives float64)."""
    if isinstance(x, np.ndarray) and x.ndim > 0:
        return np.result_type(c.dtype, x.dtype)
    return np.result_type(c.dtype, np.result_type(np.asarray(x).dtype, np.int64))


def polyval(x, c, tensor=True):
    """
    Evaluate a polynomial at points x.

    If `c` is of length `n + 1`, this function returns the value

    .. math:: p(x) = c_0 + c_1 * x + ... + c_n * x^n

    each value the sum of the terms in increasing degree, each power of x
    formed from the one below by one product: the library's order, the same
    bits on every machine. If `x` is a tuple or a list, it is converted to
    an ndarray, otherwise it is left unchanged and treated as a scalar (an
    object that is not a number, a polynomial of another class say, goes
    through numpy's own evaluation).

    Parameters
    ----------
    x : array_like, compatible object
        Points at which to evaluate.
    c : array_like
        Array of coefficients ordered so that the coefficients for terms of
        degree n are contained in c[n]. If `c` is multidimensional the
        remaining indices enumerate multiple polynomials.
    tensor : boolean, optional
        If True, the shape of the coefficient array is extended with ones on
        the right, one for each dimension of `x`: every column of `c` is
        evaluated for every element of `x`. If False, `x` is broadcast over
        the columns of `c`.

    Returns
    -------
    values : ndarray, compatible object
        The shape of the returned array is described above.

    See Also
    --------
    polyval2d, polygrid2d, polyval3d, polygrid3d

    Examples
    --------
    >>> from vandrel.polynomial import polyval
    >>> polyval(1, [1,2,3])
    6.0
    >>> a = np.arange(4).reshape(2,2)
    >>> polyval(a, [1, 2, 3])
    array([[ 1.,  6.],
           [17., 34.]])
    """
    c = np.array(c, ndmin=1, copy=False)
    if c.dtype.char in _INTEGER_CODES:
        c = c.astype(np.double)
    if isinstance(x, (tuple, list)):
        x = np.asarray(x)
    kind = _kind(c.dtype)
    number = np.isscalar(x) and isinstance(x, (int, float, complex, np.number))
    if kind is None or not (_is_numeric(x) or number) or len(c) == 0 or _kind(
            _value_dtype(c, x)) is None:
        return _numpy_series.polyval(x, c, tensor)
    dtype = _value_dtype(c, x)
    xs = np.asarray(x)
    if xs.dtype.kind == "c" or dtype.kind == "c":
        points = _in(xs, np.complex128)
        kind = np.complex128
    else:
        points = _in(xs, np.float64)
    if c.ndim == 1:
        result = _out(_vandrel._series_values(_in(c, kind), points), dtype)
        return result[()] if result.ndim == 0 else result
    rest = c.shape[1:]
    if tensor or not isinstance(x, np.ndarray):
        rows = _in(c.reshape(len(c), -1).T, kind)
        values = _vandrel._series_rows_at(rows, _in(points.reshape(-1), kind))
        shape = rest + (points.shape if isinstance(x, np.ndarray) else ())
        return _out(values.reshape(shape), dtype)
    shape = np.broadcast_shapes(x.shape, rest)
    if len(shape) > len(rest):
        lead = shape[:len(shape) - len(rest)]
    else:
        lead = ()
    over = shape[len(lead):]
    columns = _in(np.broadcast_to(c, (len(c),) + over).reshape(len(c), -1), np.complex128)
    at = _in(np.broadcast_to(points, shape).reshape((-1,) + (int(np.prod(over, dtype=int)),)),
             np.complex128)
    values = _vandrel._series_columns_at(columns, at)
    return _out(values.reshape(shape), dtype)


def polyvalfromroots(x, r, tensor=True):
    """
    Evaluate a polynomial specified by its roots at points x.

    If `r` is of length `N`, this function returns the value

    .. math:: p(x) = \\prod_{n=1}^{N} (x - r_n)

    the product taken from 1 in the order of the roots. If `r` is
    multidimensional, its first axis holds the roots and the others index
    polynomials.

    Parameters
    ----------
    x : array_like, compatible object
        Points at which to evaluate; a tuple or a list is converted to an
        ndarray.
    r : array_like
        Array of roots.
    tensor : boolean, optional
        If True, the shape of the roots array is extended with ones on the
        right, one for each dimension of `x`. If False, `x` is broadcast over
        the columns of `r`, and `x.ndim` must be below `r.ndim`.

    Returns
    -------
    values : ndarray, compatible object
        The values at `x`.

    Raises
    ------
    ValueError
        When `tensor` is False and `x.ndim` is not below `r.ndim`.

    See Also
    --------
    polyroots, polyfromroots, polyval

    Examples
    --------
    >>> from vandrel.polynomial import polyvalfromroots
    >>> polyvalfromroots(1, [1,2,3])
    0.0
    >>> polyvalfromroots(np.arange(4), [0, 1])
    array([0., 0., 2., 6.])
    """
    r = np.array(r, ndmin=1, copy=False)
    if r.dtype.char in _INTEGER_CODES:
        r = r.astype(np.double)
    if isinstance(x, (tuple, list)):
        x = np.asarray(x)
    if isinstance(x, np.ndarray) and not tensor and x.ndim >= r.ndim:
        raise ValueError("x.ndim must be < r.ndim when tensor == False")
    number = np.isscalar(x) and isinstance(x, (int, float, complex, np.number))
    if _kind(r.dtype) is None or not (_is_numeric(x) or number):
        return _numpy_series.polyvalfromroots(x, r, tensor)
    xs = np.asarray(x)
    dtype = np.result_type(r.dtype, xs.dtype if isinstance(x, np.ndarray) else
                           np.result_type(xs.dtype, np.int64))
    if _kind(dtype) is None:
        return _numpy_series.polyvalfromroots(x, r, tensor)
    kind = _kind(dtype)
    if r.ndim == 1:
        # One polynomial: its roots shared by every point.
        values = _vandrel._series_root_products(_in(xs.reshape(-1), kind), _in(r, kind))
        result = _out(values.reshape(xs.shape), dtype)
        return result[()] if result.ndim == 0 else result
    if isinstance(x, np.ndarray) and tensor:
        r = r.reshape(r.shape + (1,) * x.ndim)
    shape = np.broadcast_shapes(xs.shape, r.shape[1:])
    points = _in(np.broadcast_to(xs, shape).reshape(-1), kind)
    roots = _in(np.broadcast_to(r, r.shape[:1] + shape).reshape(len(r), -1), kind)
    values = _vandrel._series_root_products(points, roots).reshape(shape)
    result = _out(values, dtype)
    return result[()] if result.ndim == 0 else result


def _along_axis(c, iaxis, compute, kind):
    """compute over the 1-D series along axis iaxis of c, as rows of kind."""
    c = np.moveaxis(c, iaxis, 0)
    rest = c.shape[1:]
    rows = _in(c.reshape(len(c), -1).T, kind)
    result = compute(rows).T
    return np.moveaxis(result.reshape(result.shape[:1] + rest), 0, iaxis)


def _check_scalar_cast(c, scl):
    """numpy scales the series in place, which refuses a complex factor of a
    real series with its casting TypeError."""
    result = np.result_type(c.dtype, scl)
    if not np.can_cast(result, c.dtype, "same_kind"):
        raise TypeError(f"Cannot cast ufunc 'multiply' output from {result!r} to {c.dtype!r} "
                        "with casting rule 'same_kind'")


def polyder(c, m=1, scl=1, axis=0):
    """
    Differentiate a polynomial.

    Returns the polynomial coefficients `c` differentiated `m` times along
    `axis`. At each iteration the result is multiplied by `scl` (the scaling
    factor is for use in a linear change of variable).

    Parameters
    ----------
    c : array_like
        Array of polynomial coefficients. If c is multidimensional the
        different axis correspond to different variables with the degree
        in each axis given by the corresponding index.
    m : int, optional
        Number of derivatives taken, must be non-negative. (Default: 1)
    scl : scalar, optional
        Each differentiation is multiplied by `scl`. (Default: 1)
    axis : int, optional
        Axis over which the derivative is taken. (Default: 0).

    Returns
    -------
    der : ndarray
        Polynomial coefficients of the derivative.

    See Also
    --------
    polyint

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> c = (1,2,3,4)
    >>> P.polyder(c) # (d/dx)(c)
    array([  2.,   6.,  12.])
    >>> P.polyder(c,3) # (d**3/dx**3)(c)
    array([24.])
    >>> P.polyder(c,scl=-1) # (d/d(-x))(c)
    array([ -2.,  -6., -12.])
    """
    c = np.array(c, ndmin=1, copy=True)
    if c.dtype.char in _INTEGER_CODES:
        c = c.astype(np.double)
    cnt = _as_int(m, "the order of derivation")
    iaxis = _as_int(axis, "the axis")
    if cnt < 0:
        raise ValueError("The order of derivation must be non-negative")
    iaxis = normalize_axis_index(iaxis, c.ndim)
    if cnt == 0:
        return c
    if _kind(c.dtype) is None:
        return _numpy_series.polyder(c, m, scl, axis)
    _check_scalar_cast(c, scl)
    if cnt >= c.shape[iaxis]:
        return np.zeros_like(np.moveaxis(np.moveaxis(c, iaxis, 0)[:1], 0, iaxis))
    result = _along_axis(c, iaxis, lambda rows: _vandrel._series_derivatives(
        rows, min(cnt, np.iinfo(np.int32).max), complex(scl)), _kind(c.dtype))
    return _out(result, c.dtype)


def polyint(c, m=1, k=[], lbnd=0, scl=1, axis=0):  # noqa: B006 (numpy's signature)
    """
    Integrate a polynomial.

    Returns the polynomial coefficients `c` integrated `m` times from
    `lbnd` along `axis`. At each iteration the resulting series is
    **multiplied** by `scl` and an integration constant, `k`, is added: the
    first integral's value at `lbnd` is the first value in the list `k`, the
    second's the second, and so on.

    Parameters
    ----------
    c : array_like
        1-D array of polynomial coefficients, ordered from low to high. If
        multidimensional, the different axes correspond to different
        variables.
    m : int, optional
        Order of integration, must be positive. (Default: 1)
    k : {[], list, scalar}, optional
        Integration constant(s). The value of the first integral at zero is
        the first value in the list, the value of the second integral at
        zero is the second value, etc. If ``k == []`` (the default), all
        constants are set to zero. If ``m == 1``, a single scalar can be
        given instead of a list.
    lbnd : scalar, optional
        The lower bound of the integral. (Default: 0)
    scl : scalar, optional
        Following each integration the result is *multiplied* by `scl`
        before the integration constant is added. (Default: 1)
    axis : int, optional
        Axis over which the integral is taken. (Default: 0).

    Returns
    -------
    S : ndarray
        Coefficient array of the integral.

    Raises
    ------
    ValueError
        If ``m < 1``, ``len(k) > m``, ``np.ndim(lbnd) != 0``, or
        ``np.ndim(scl) != 0``.

    See Also
    --------
    polyder

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> c = (1,2,3)
    >>> P.polyint(c) # should return array([0, 1, 1, 1])
    array([0.,  1.,  1.,  1.])
    >>> P.polyint(c, k=3) # should be 3 + x + x**2 + x**3
    array([3.,  1.,  1.,  1.])
    """
    c = np.array(c, ndmin=1, copy=True)
    if c.dtype.char in _INTEGER_CODES:
        c = c.astype(np.double)
    if not np.iterable(k):
        k = [k]
    cnt = _as_int(m, "the order of integration")
    iaxis = _as_int(axis, "the axis")
    if cnt < 0:
        raise ValueError("The order of integration must be non-negative")
    if len(k) > cnt:
        raise ValueError("Too many integration constants")
    if np.ndim(lbnd) != 0:
        raise ValueError("lbnd must be a scalar.")
    if np.ndim(scl) != 0:
        raise ValueError("scl must be a scalar.")
    iaxis = normalize_axis_index(iaxis, c.ndim)
    if cnt == 0:
        return c
    # A complex lower bound of a real series: numpy drops each step's
    # imaginary parts, in its own routine.
    if _kind(c.dtype) is None or (c.dtype.kind != "c" and np.iscomplexobj(lbnd)):
        return _numpy_series.polyint(c, m, k, lbnd, scl, axis)
    _check_scalar_cast(c, scl)
    constants = [complex(v) for v in list(k) + [0] * (cnt - len(k))]
    if c.dtype.kind != "c" and any(v.imag != 0 for v in constants):
        warnings.warn("Casting complex values to real discards the imaginary part",
                      np.ComplexWarning, stacklevel=2)
        constants = [complex(v.real) for v in constants]
    result = _along_axis(c, iaxis, lambda rows: _vandrel._series_integrals(
        rows, cnt, constants, complex(lbnd), complex(scl)), _kind(c.dtype))
    return _out(result, c.dtype)


def polyfromroots(roots):
    """
    Generate a monic polynomial with given roots.

    Return the coefficients of the polynomial

    .. math:: p(x) = (x - r_0) * (x - r_1) * ... * (x - r_n),

    the roots sorted first, then the factors multiplied in that order by
    the library's product.

    Parameters
    ----------
    roots : array_like
        Sequence containing the roots.

    Returns
    -------
    out : ndarray
        1-D array of the polynomial's coefficients. If all the roots are
        real, then `out` is also real, otherwise it is complex.

    See Also
    --------
    polyroots

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polyfromroots((-1,0,1)) # x(x - 1)(x + 1) = x^3 - x
    array([ 0., -1.,  0.,  1.])
    >>> j = complex(0,1)
    >>> P.polyfromroots((-j,j)) # complex returned, though values are real
    array([1.+0.j,  0.+0.j,  1.+0.j])
    """
    if len(roots) == 0:
        return np.ones(1)
    [roots] = _pu.as_series([roots], trim=False)
    kind = _kind(roots.dtype)
    if kind is None:
        return _numpy_series.polyfromroots(roots)
    ordered = np.sort(roots)
    # numpy's linear factors are built from Python's 1, in double at least.
    dtype = np.result_type(roots.dtype, np.float64)
    return _out(_vandrel._series_from_roots(_in(ordered, kind)), dtype)


def polyroots(c):
    """
    Compute the roots of a polynomial.

    Return the roots (a.k.a. "zeros") of the polynomial

    .. math:: p(x) = \\sum_i c[i] * x^i.

    Each part of each zero is the exact zero's correctly rounded (to
    nearest, ties to even), proven by a disc, sorted by real part, then
    imaginary part.

    Parameters
    ----------
    c : 1-D array_like
        1-D array of polynomial coefficients.

    Returns
    -------
    out : ndarray
        Array of the roots of the polynomial. If all the roots are real,
        then `out` is also real, otherwise it is complex.

    See Also
    --------
    polyfromroots, polyvalfromroots, vandrel.isolate_roots

    Examples
    --------
    >>> import vandrel.polynomial as poly
    >>> poly.polyroots(poly.polyfromroots((-1,0,1)))
    array([-1.,  0.,  1.])
    >>> j = complex(0,1)
    >>> poly.polyroots(poly.polyfromroots((-j,0,j)))
    array([ 0.+0.j,  0.-1.j,  0.+1.j])
    """
    [c] = _pu.as_series([c])
    if len(c) < 2:
        return np.array([], dtype=c.dtype)
    kind = _kind(c.dtype)
    if kind is None:
        return _numpy_series.polyroots(c)
    zeros = _vandrel._series_roots(_in(c, kind))
    # numpy's dtype: c's while the zeros are real, else the complex type of
    # c's precision. (numpy's eigenvalue solver refuses float16; here its
    # zeros come as float16 or complex64.)
    if c.dtype.kind != "c" and not zeros.imag.any():
        return zeros.real.astype(c.dtype)
    return zeros.astype(np.result_type(c.dtype, np.complex64), copy=False)


def polyvander(x, deg):
    """Vandermonde matrix of given degree.

    Returns the Vandermonde matrix of degree `deg` and sample points `x`:
    ``V[..., i] = x**i``, each power formed from the one below by one
    product.

    Parameters
    ----------
    x : array_like
        Array of points. The dtype is converted to float64 or complex128
        depending on whether any of the elements are complex.
    deg : int
        Degree of the resulting matrix.

    Returns
    -------
    vander : ndarray.
        The Vandermonde matrix. The shape of the returned matrix is
        ``x.shape + (deg + 1,)``.

    Raises
    ------
    ValueError
        When `deg` is negative.

    See Also
    --------
    polyvander2d, polyvander3d

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polyvander([1, 2, 3], 2)
    array([[1., 1., 1.],
           [1., 2., 4.],
           [1., 3., 9.]])
    """
    ideg = _as_int(deg, "deg")
    if ideg < 0:
        raise ValueError("deg must be non-negative")
    x = np.array(x, copy=False, ndmin=1)
    dtype = np.result_type(x.dtype, 0.0) if x.dtype != object else x.dtype
    kind = _kind(dtype)
    if kind is None:
        return _numpy_series.polyvander(x, ideg)
    v = _vandrel._series_vandermonde(_in(x.reshape(-1), kind), ideg)
    return _out(v.reshape(x.shape + (ideg + 1,)), dtype)


def _vander_nd(points, degrees):
    """The Vandermonde matrices of several variables, flattened: the
    products of each variable's powers, through the library."""
    n = len(points)
    if len(degrees) != n:
        raise ValueError(f"Expected {n} dimensions of degrees, got {len(degrees)}")
    points = tuple(np.array(tuple(points), copy=False))
    if _kind(np.result_type(*points)) is None:
        return _pu._vander_nd_flat((_numpy_series.polyvander,) * n, points, degrees)
    result = None
    for x, deg in zip(points, degrees):
        v = polyvander(x, deg)
        if result is None:
            result = v
            continue
        dtype = np.result_type(result.dtype, v.dtype)
        kind = _kind(dtype)
        shape = result.shape[:-1]
        outer = _vandrel._series_outer(_in(result.reshape(-1, result.shape[-1]), kind),
                                       _in(v.reshape(-1, v.shape[-1]), kind))
        result = _out(outer, dtype).reshape(shape + (-1,))
    return result


def polyvander2d(x, y, deg):
    """Pseudo-Vandermonde matrix of given degrees.

    Returns the pseudo-Vandermonde matrix of degrees `deg` and sample points
    `(x, y)`: ``V[..., (deg[1] + 1)*i + j] = x**i * y**j``.

    Parameters
    ----------
    x, y : array_like
        Arrays of point coordinates, all of the same shape.
    deg : list of ints
        List of maximum degrees of the form [x_deg, y_deg].

    Returns
    -------
    vander2d : ndarray
        The shape of the returned matrix is ``x.shape + (order,)``, where
        ``order = (deg[0]+1)*(deg[1]+1)``.

    See Also
    --------
    polyvander, polyvander3d, polyval2d, polyval3d

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polyvander2d([1, 2], [3, 4], [1, 1])
    array([[1., 3., 1., 3.],
           [1., 4., 2., 8.]])
    """
    return _vander_nd((x, y), deg)


def polyvander3d(x, y, z, deg):
    """Pseudo-Vandermonde matrix of given degrees.

    Returns the pseudo-Vandermonde matrix of degrees `deg` and sample points
    `(x, y, z)`: ``V[..., (m+1)(n+1)i + (n+1)j + k] = x**i * y**j * z**k``
    for the degrees ``deg = [l, m, n]``.

    Parameters
    ----------
    x, y, z : array_like
        Arrays of point coordinates, all of the same shape.
    deg : list of ints
        List of maximum degrees of the form [x_deg, y_deg, z_deg].

    Returns
    -------
    vander3d : ndarray
        The shape of the returned matrix is ``x.shape + (order,)``, where
        ``order = (deg[0]+1)*(deg[1]+1)*(deg[2]+1)``.

    See Also
    --------
    polyvander, polyvander2d, polyval2d, polyval3d

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polyvander3d([2], [3], [5], [1, 1, 1])
    array([[ 1.,  5.,  3., 15.,  2., 10.,  6., 30.]])
    """
    return _vander_nd((x, y, z), deg)


def _values_nd(c, points, names):
    args = [np.asanyarray(a) for a in points]
    if not all(a.shape == args[0].shape for a in args[1:]):
        raise ValueError(f"{names} are incompatible")
    c = polyval(args[0], c)
    for a in args[1:]:
        c = polyval(a, c, tensor=False)
    return c


def _grid_nd(c, points):
    for x in points:
        c = polyval(x, c)
    return c


def polyval2d(x, y, c):
    """
    Evaluate a 2-D polynomial at points (x, y).

    This function returns the value

    .. math:: p(x,y) = \\sum_{i,j} c_{i,j} * x^i * y^j

    Parameters
    ----------
    x, y : array_like, compatible objects
        The two dimensional series is evaluated at the points `(x, y)`,
        where `x` and `y` must have the same shape.
    c : array_like
        Array of coefficients ordered so that the coefficient of the term of
        multi-degree i,j is contained in `c[i,j]`.

    Returns
    -------
    values : ndarray, compatible object
        The values of the two dimensional polynomial at points formed with
        pairs of corresponding values from `x` and `y`.

    Raises
    ------
    ValueError
        When `x` and `y` differ in shape.

    See Also
    --------
    polyval, polygrid2d, polyval3d, polygrid3d

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polyval2d([1, 2], [3, 4], [[1, 2], [3, 4]])
    array([22., 45.])
    """
    return _values_nd(c, (x, y), "x, y")


def polygrid2d(x, y, c):
    """
    Evaluate a 2-D polynomial on the Cartesian product of x and y.

    This function returns the values

    .. math:: p(a,b) = \\sum_{i,j} c_{i,j} * a^i * b^j

    where the points `(a, b)` consist of all pairs formed by taking `a` from
    `x` and `b` from `y`.

    Parameters
    ----------
    x, y : array_like, compatible objects
        The two dimensional series is evaluated at the points in the
        Cartesian product of `x` and `y`.
    c : array_like
        Array of coefficients ordered so that the coefficients for terms of
        degree i,j are contained in ``c[i,j]``.

    Returns
    -------
    values : ndarray, compatible object
        The values of the two dimensional polynomial at points in the
        Cartesian product of `x` and `y`: ``x.shape + y.shape`` (and the
        remaining axes of `c`).

    See Also
    --------
    polyval, polyval2d, polyval3d, polygrid3d

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polygrid2d([1, 2], [3, 4], [[1, 2], [3, 4]])
    array([[22., 27.],
           [37., 45.]])
    """
    return _grid_nd(c, (x, y))


def polyval3d(x, y, z, c):
    """
    Evaluate a 3-D polynomial at points (x, y, z).

    This function returns the values:

    .. math:: p(x,y,z) = \\sum_{i,j,k} c_{i,j,k} * x^i * y^j * z^k

    Parameters
    ----------
    x, y, z : array_like, compatible object
        The three dimensional series is evaluated at the points `(x, y,
        z)`, where `x`, `y`, and `z` must have the same shape.
    c : array_like
        Array of coefficients ordered so that the coefficient of the term of
        multi-degree i,j,k is contained in ``c[i,j,k]``.

    Returns
    -------
    values : ndarray, compatible object
        The values of the multidimensional polynomial on points formed with
        triples of corresponding values from `x`, `y`, and `z`.

    Raises
    ------
    ValueError
        When `x`, `y` and `z` differ in shape.

    See Also
    --------
    polyval, polyval2d, polygrid2d, polygrid3d

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polyval3d([1], [1], [1], np.ones((2, 2, 2)))
    array([8.])
    """
    return _values_nd(c, (x, y, z), "x, y, z")


def polygrid3d(x, y, z, c):
    """
    Evaluate a 3-D polynomial on the Cartesian product of x, y and z.

    This function returns the values:

    .. math:: p(a,b,c) = \\sum_{i,j,k} c_{i,j,k} * a^i * b^j * c^k

    where the points ``(a, b, c)`` consist of all triples formed by taking
    `a` from `x`, `b` from `y`, and `c` from `z`.

    Parameters
    ----------
    x, y, z : array_like, compatible objects
        The three dimensional series is evaluated at the points in the
        Cartesian product of `x`, `y`, and `z`.
    c : array_like
        Array of coefficients ordered so that the coefficients for terms of
        degree i,j are contained in ``c[i,j]``.

    Returns
    -------
    values : ndarray, compatible object
        The values of the two dimensional polynomial at points in the
        Cartesian product of `x`, `y` and `z`.

    See Also
    --------
    polyval, polyval2d, polygrid2d, polyval3d

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polygrid3d([1, 2], [1], [1], np.ones((2, 2, 2))).shape
    (2, 1, 1)
    """
    return _grid_nd(c, (x, y, z))


def polycompanion(c):
    """
    Return the companion matrix of c.

    The companion matrix for power series: its eigenvalues are the roots of
    the polynomial, its last column ``-c[:-1] / c[-1]``, ones just below the
    diagonal.

    Parameters
    ----------
    c : array_like
        1-D array of polynomial coefficients ordered from low to high
        degree.

    Returns
    -------
    mat : ndarray
        Companion matrix of dimensions (deg, deg).

    Raises
    ------
    ValueError
        When `c` has fewer than two coefficients (after trimming).

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> P.polycompanion([1, 2, 3])
    array([[ 0.        , -0.33333333],
           [ 1.        , -0.66666667]])
    """
    [c] = _pu.as_series([c])
    if len(c) < 2:
        raise ValueError("Series must have maximum degree of at least 1.")
    kind = _kind(c.dtype)
    if kind is None:
        return _numpy_series.polycompanion(c)
    return _out(_vandrel._series_companion(_in(c, kind)), c.dtype)


def polyfit(x, y, deg, rcond=None, full=False, w=None):
    """
    Least-squares fit of a polynomial to data.

    Return the coefficients of a polynomial of degree `deg` that is the
    least squares fit to the data values `y` given at points `x`. If `y` is
    1-D the returned coefficients will also be 1-D. If `y` is 2-D multiple
    fits are done, one for each column of `y`, and the resulting
    coefficients are stored in the corresponding columns of a 2-D return.
    The fitted polynomial(s) are in the form

    .. math::  p(x) = c_0 + c_1 * x + ... + c_n * x^n,

    where `n` is `deg`. As numpy's, the design matrix's columns are scaled to
    unit norm and the solution is the minimum-norm one in the singular
    values above `rcond` times the largest; the factorization is Householder
    QR over blocks of points as they are made (the design matrix is never
    stored), then the singular value decomposition of its small triangular
    factor (Eigen's, in scalar code: the same bits on every machine and
    thread count).

    Parameters
    ----------
    x : array_like, shape (`M`,)
        x-coordinates of the `M` sample (data) points ``(x[i], y[i])``.
    y : array_like, shape (`M`,) or (`M`, `K`)
        y-coordinates of the sample points. Several sets of sample points
        sharing the same x-coordinates can be (independently) fit with one
        call to `polyfit` by passing in for `y` a 2-D array that contains
        one data set per column.
    deg : int or 1-D array_like
        Degree(s) of the fitting polynomials. If `deg` is a single integer
        all terms up to and including the `deg`'th term are included in the
        fit. A list of integers gives the degrees of the terms to include.
    rcond : float, optional
        Relative condition number of the fit. Singular values smaller than
        `rcond`, relative to the largest singular value, will be ignored.
        The default value is ``len(x)*eps``, where `eps` is the relative
        precision of the platform's float type.
    full : bool, optional
        Switch determining the nature of the return value. When ``False``
        (the default) just the coefficients are returned; when ``True``,
        diagnostic information is also returned.
    w : array_like, shape (`M`,), optional
        Weights. If not None, the weight ``w[i]`` applies to the unsquared
        residual ``y[i] - y_hat[i]`` at ``x[i]``.

    Returns
    -------
    coef : ndarray, shape (`deg` + 1,) or (`deg` + 1, `K`)
        Polynomial coefficients ordered from low to high.
    [residuals, rank, singular_values, rcond] : list
        These values are only returned if ``full == True``: the sum of
        squared residuals of the least squares fit (empty when the rank is
        below the number of coefficients or there are not more points), the
        effective rank of the scaled Vandermonde matrix, its singular
        values, and the value of `rcond`.

    Warns
    -----
    RankWarning
        Raised if the matrix in the least-squares fit is rank deficient
        (numpy's ``numpy.polynomial.polyutils.RankWarning``), only when
        ``full == False``.

    See Also
    --------
    polyval, polyvander, Polynomial.fit

    Examples
    --------
    >>> from vandrel import polynomial as P
    >>> x = np.linspace(-1,1,51)
    >>> y = x**3 - x
    >>> c = P.polyfit(x, y, 3)
    >>> np.round(c, 12) + 0
    array([ 0., -1.,  0.,  1.])
    """
    x = np.asarray(x)
    y = np.asarray(y)
    x = x.astype(np.result_type(x.dtype, 0.0)) if x.dtype != object else x
    y = y.astype(np.result_type(y.dtype, 0.0)) if y.dtype != object else y
    deg = np.asarray(deg)
    if deg.ndim > 1 or deg.dtype.kind not in "iu" or deg.size == 0:
        raise TypeError("deg must be an int or 1-D array of int")
    if deg.min() < 0:
        raise ValueError("expected deg >= 0")
    if x.ndim != 1:
        raise TypeError("expected 1D vector for x")
    if x.size == 0:
        raise TypeError("expected non-empty vector for x")
    if y.ndim < 1 or y.ndim > 2:
        raise TypeError("expected 1D or 2D array for y")
    if len(x) != len(y):
        raise TypeError("expected x and y to have same length")
    if w is not None:
        w = np.asarray(w)
        w = w.astype(np.result_type(w.dtype, 0.0)) if w.dtype != object else w
        if w.ndim != 1:
            raise TypeError("expected 1D vector for w")
        if len(x) != len(w):
            raise TypeError("expected x and w to have same length")
    dtype = np.result_type(x.dtype, y.dtype) if w is None else np.result_type(
        x.dtype, y.dtype, w.dtype)
    if _kind(dtype) is None or (w is not None and w.dtype.kind == "c"):
        return _numpy_series.polyfit(x, y, deg, rcond, full, w)
    degrees = sorted(int(d) for d in np.atleast_1d(deg))
    lmax = degrees[-1]
    order = lmax + 1 if deg.ndim == 0 else len(degrees)
    columns = list(range(lmax + 1)) if deg.ndim == 0 else degrees
    if rcond is None:
        rcond = len(x) * np.finfo(x.dtype).eps
    kind = np.complex128 if dtype.kind == "c" else np.float64
    fitted, residuals, rank, singular = _vandrel._series_fit(
        _in(x, kind), _in(y.reshape(len(y), -1), kind), columns,
        None if w is None else _in(w, np.float64), float(rcond))
    coefficients = np.zeros((lmax + 1, fitted.shape[1]), dtype=fitted.dtype)
    coefficients[columns] = fitted
    c = _out(coefficients if y.ndim == 2 else coefficients[:, 0], dtype)
    if rank != order and not full:
        warnings.warn("The fit may be poorly conditioned", _pu.RankWarning, stacklevel=2)
    if full:
        if rank < len(columns) or len(x) <= len(columns):
            resids = np.array([], dtype=np.result_type(dtype, 0.0).type(0).real.dtype)
        else:
            resids = np.array(residuals, dtype=np.float64).astype(
                np.finfo(dtype).dtype, copy=False)
        return c, [resids, rank, np.array(singular).astype(np.finfo(dtype).dtype, copy=False),
                   rcond]
    return c


_numpy_polynomial = np.polynomial.Polynomial


class Polynomial(ABCPolyBase):
    """A power series class, numpy's, with vandrel's arithmetic.

    The Polynomial class provides the standard Python numerical methods
    '+', '-', '*', '//', '%', 'divmod', '**', and '()' as well as the
    attributes and methods listed in the `ABCPolyBase` documentation, with
    numpy's semantics (domain, window, symbol, the mapping of x, fitting,
    printing, conversion to and from numpy's other series classes); the
    products, quotients, values, calculus, zeros and fits are vandrel's.

    Parameters
    ----------
    coef : array_like
        Polynomial coefficients in order of increasing degree, i.e.,
        ``(1, 2, 3)`` give ``1 + 2*x + 3*x**2``.
    domain : (2,) array_like, optional
        Domain to use. The interval ``[domain[0], domain[1]]`` is mapped
        to the interval ``[window[0], window[1]]`` by shifting and scaling.
        The default value is [-1, 1].
    window : (2,) array_like, optional
        Window, see `domain` for its use. The default value is [-1, 1].
    symbol : str, optional
        Symbol used to represent the independent variable in string
        representations of the polynomial expression, e.g. for printing.
        The symbol must be a valid Python identifier. Default value is 'x'.

    Examples
    --------
    >>> from vandrel.polynomial import Polynomial
    >>> p = Polynomial([1, 2, 3])
    >>> p(2)
    17.0
    >>> Polynomial.fit([0, 1, 2, 3], [1, 3, 5, 7], 1).convert().coef.round(12) + 0
    array([1., 2.])
    """

    # Virtual functions
    _add = staticmethod(polyadd)
    _sub = staticmethod(polysub)
    _mul = staticmethod(polymul)
    _div = staticmethod(polydiv)
    _pow = staticmethod(polypow)
    _val = staticmethod(polyval)
    _int = staticmethod(polyint)
    _der = staticmethod(polyder)
    _fit = staticmethod(polyfit)
    _line = staticmethod(polyline)
    _roots = staticmethod(polyroots)
    _fromroots = staticmethod(polyfromroots)

    # Virtual properties
    domain = np.array(polydomain)
    window = np.array(polydomain)
    basis_name = None

    # Printing as numpy's power series prints.
    _str_term_unicode = vars(_numpy_polynomial)["_str_term_unicode"]
    _str_term_ascii = vars(_numpy_polynomial)["_str_term_ascii"]
    _repr_latex_term = vars(_numpy_polynomial)["_repr_latex_term"]
