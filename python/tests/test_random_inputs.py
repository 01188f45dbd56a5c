# SPDX-License-Identifier: MIT
"""Random arrays, shapes and dtypes: never a crash, always numpy's shapes,
and the module's operations consistent with each other."""

import numpy as np
from hypothesis import given, settings
from hypothesis import strategies as st
from hypothesis.extra import numpy as hnp
import vandrel
from vandrel import Polynomial

dtypes = st.sampled_from([np.complex128, np.complex64, np.float64, np.float32, np.int64, np.int8,
                          np.bool_, ">c16"])
vectors = hnp.arrays(dtypes, st.integers(1, 40), elements={"allow_nan": True})


@settings(max_examples=300, deadline=None)
@given(vectors, vectors)
def test_convolve_is_the_product_of_the_polynomials(a, b):
    c = vandrel.convolve(a, b)
    assert c.shape == np.convolve(a, b).shape and c.dtype == np.complex128
    product = (Polynomial(a) * Polynomial(b)).coef
    assert c.view(np.uint64).tolist() == product.view(np.uint64).tolist()


@settings(max_examples=300, deadline=None)
@given(vectors, hnp.arrays(dtypes, hnp.array_shapes(min_dims=0, max_dims=3, max_side=5)))
def test_evaluation_keeps_the_shape_and_each_points_value(coef, x):
    p = Polynomial(coef)
    values = p(x)  # a 0-d array too gives an array
    assert values.shape == np.shape(x) and values.dtype == np.complex128
    flat = np.asarray(x, dtype=np.complex128).ravel()
    one_by_one = np.array([p(complex(v)) for v in flat], dtype=np.complex128)
    parts = [np.asarray(v).view(np.float64).copy() for v in (values.ravel(), one_by_one)]
    for part in parts:
        part[np.isnan(part)] = np.nan  # payloads are the hardware's where NaNs meet
    assert parts[0].view(np.uint64).tolist() == parts[1].view(np.uint64).tolist()


@settings(max_examples=200, deadline=None)
@given(st.one_of(st.none(), st.text(max_size=3), st.lists(st.text(max_size=2), max_size=3),
                 st.dictionaries(st.text(max_size=2), st.integers(), max_size=2),
                 hnp.arrays(hnp.scalar_dtypes(),
                            hnp.array_shapes(min_dims=0, max_dims=3, max_side=3))))
def test_any_argument_raises_or_builds(coef):
    try:
        p = Polynomial(coef)
    except (TypeError, ValueError):
        return
    assert p.coef.dtype == np.complex128 and p.coef.ndim == 1
