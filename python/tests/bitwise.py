# SPDX-License-Identifier: MIT
"""Bit-for-bit comparisons of the tests: each part of a complex array as the
64 bits of its double."""

import numpy as np


def bits(values):
    """The bits of each part, NaN payloads included, as a list."""
    return np.ascontiguousarray(np.asarray(values, dtype=np.complex128)).view(np.uint64).tolist()


def bits_nan_as_one(values):
    """The bits of each part, every NaN counted as one: which payload
    survives where two NaNs meet is the hardware's."""
    parts = np.ascontiguousarray(np.asarray(values, dtype=np.complex128)).view(np.float64).copy()
    parts[np.isnan(parts)] = np.nan
    return parts.view(np.uint64).tolist()
