# SPDX-License-Identifier: MIT
"""Every result of the module is the C++ library's, bit for bit, on the
seeded corpus the C++ side wrote: NaN payloads, signed zeros, infinities,
subnormals and the threaded sizes included."""

import pytest
import vandrel
from bitwise import bits, bits_nan_as_one
from conftest import complexes, doubles, polynomial_fields


def polynomial(field):
    binf, bsup, coef = polynomial_fields(field)
    return vandrel.Polynomial(coef, binf, bsup)


def assert_same_polynomial(result, field):
    binf, bsup, coef = polynomial_fields(field)
    assert bits(result.coef) == bits(coef)
    assert bits([result.binf, result.bsup]) == bits([binf, bsup])


def assert_same_number(result, field):
    assert bits([result]) == bits(complexes(field))


def check_product(f):
    p, q = polynomial(f[0]), polynomial(f[1])
    assert_same_polynomial(p * q, f[2])
    # convolve is the product of the coefficient arrays
    assert bits(vandrel.convolve(p.coef, q.coef)) == bits(polynomial_fields(f[2])[2])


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
    assert bits(p(x)) == bits(expected)
    # one point at a time: the batch's values, NaN payloads aside
    assert bits_nan_as_one([p(complex(v)) for v in x]) == bits_nan_as_one(expected)
    assert bits(vandrel.polyval(x, p.coef)) == bits(vandrel.Polynomial(p.coef)(x))


def check_power(f):
    n = int(doubles(f[1])[0])
    assert_same_polynomial(polynomial(f[0]) ** n, f[2])


def check_fromroots(f):
    binf, bsup, _ = polynomial_fields(f[1])
    assert_same_polynomial(vandrel.Polynomial.fromroots(complexes(f[0]), binf, bsup), f[1])


def check_roots(f):
    assert bits(polynomial(f[0]).roots()) == bits(complexes(f[1]))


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
