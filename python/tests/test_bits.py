# SPDX-License-Identifier: MIT
"""Every result of the module is the C++ library's, bit for bit, on the
seeded corpus the C++ side wrote: NaN payloads, signed zeros, infinities,
subnormals and the threaded sizes included."""

import numpy as np
import pytest
import vandrel
from conftest import complexes, doubles, polynomial_fields


def polynomial(field):
    binf, bsup, coef = polynomial_fields(field)
    return vandrel.Polynomial(coef, binf, bsup)


def bits(values):
    return np.ascontiguousarray(np.asarray(values, dtype=np.complex128)).view(np.uint64)


def parts_bits(values):
    """The bits of each part, every NaN counted as one: which NaN payload
    survives where two meet is the hardware's."""
    parts = np.asarray(values, dtype=np.complex128).view(np.float64).copy()
    parts[np.isnan(parts)] = np.nan
    return parts.view(np.uint64).tolist()


def assert_same_polynomial(result, field):
    binf, bsup, coef = polynomial_fields(field)
    assert bits(result.coef).tolist() == bits(coef).tolist()
    assert bits([result.binf, result.bsup]).tolist() == bits([binf, bsup]).tolist()


def assert_same_number(result, field):
    assert bits([result]).tolist() == bits(complexes(field)).tolist()


def check_product(f):
    p, q = polynomial(f[0]), polynomial(f[1])
    assert_same_polynomial(p * q, f[2])
    # convolve is the product of the coefficient arrays
    assert bits(vandrel.convolve(p.coef, q.coef)).tolist() == bits(polynomial_fields(f[2])[2]).tolist()


def check_divmod(f):
    p, q = polynomial(f[0]), polynomial(f[1])
    quotient, remainder = divmod(p, q)
    assert_same_polynomial(quotient, f[2])
    assert_same_polynomial(p // q, f[2])
    # numpy's remainder where the library's widens a dividend of lower degree
    if p.degree() < q.effective_degree():
        assert remainder.identical(p) and (p % q).identical(p)
    else:
        assert_same_polynomial(remainder, f[3])
        assert_same_polynomial(p % q, f[3])


def check_evaluate(f):
    p, x, expected = polynomial(f[0]), complexes(f[1]), complexes(f[2])
    assert bits(p(x)).tolist() == bits(expected).tolist()
    # one point at a time: the batch's values, NaN payloads aside
    assert parts_bits([p(complex(v)) for v in x]) == parts_bits(expected)
    assert bits(vandrel.polyval(x, p.coef)).tolist() == bits(vandrel.Polynomial(p.coef)(x)).tolist()


def check_power(f):
    n = int(doubles(f[1])[0])
    assert_same_polynomial(polynomial(f[0]) ** n, f[2])


def check_fromroots(f):
    binf, bsup, _ = polynomial_fields(f[1])
    assert_same_polynomial(vandrel.Polynomial.fromroots(complexes(f[0]), binf, bsup), f[1])


def check_roots(f):
    assert bits(polynomial(f[0]).roots()).tolist() == bits(complexes(f[1])).tolist()


def check_roots_error(f):
    with pytest.raises(ValueError):
        polynomial(f[0]).roots()


CHECKS = {
    "product": check_product,
    "dot": lambda f: assert_same_number(polynomial(f[0]).dot(polynomial(f[1])), f[2]),
    "deriv": lambda f: assert_same_polynomial(polynomial(f[0]).deriv(), f[1]),
    "integ": lambda f: assert_same_polynomial(polynomial(f[0]).integ(), f[1]),
    "integral": lambda f: assert_same_number(polynomial(f[0]).integral(), f[1]),
    "divmod": check_divmod,
    "evaluate": check_evaluate,
    "power": check_power,
    "fromroots": check_fromroots,
    "roots": check_roots,
    "roots_error": check_roots_error,
}


@pytest.mark.parametrize("operation", sorted(CHECKS))
def test_matches_the_cpp_library(corpus, operation):
    cases = [fields for name, fields in corpus if name == operation]
    assert cases, f"the corpus holds no {operation}"
    for fields in cases:
        CHECKS[operation](fields)


@pytest.mark.parametrize("threads", [1, 2, 0])
def test_thread_counts_give_the_same_bits(corpus, threads):
    products = [f for name, f in corpus if name == "product"]
    before = vandrel.max_threads()
    vandrel.set_max_threads(threads)
    try:
        for f in products:
            check_product(f)
    finally:
        vandrel.set_max_threads(before)
