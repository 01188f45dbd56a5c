# SPDX-License-Identifier: MIT
"""vandrel: complex polynomials whose every result is the same, bit for bit,
on every machine and thread count.

The API follows numpy.polynomial.Polynomial where the two meet::

    >>> import vandrel
    >>> p = vandrel.Polynomial([1, 0, 1j])        # 1 + i x^2 on [0, 1]
    >>> p(0.5)
    (1+0.25j)
    >>> vandrel.convolve([1, 2], [3, 4])
    array([ 3.+0.j, 10.+0.j,  8.+0.j])

and the module's functions take stacks of polynomials, one per row::

    >>> vandrel.polyroots([[-1, 0, 1], [-4, 0, 1]])
    array([[-1.+0.j,  1.+0.j],
           [-2.+0.j,  2.+0.j]])
"""

import functools

from . import _vandrel
from ._vandrel import Polynomial, Root, __version__


def _by_name(compiled):
    """compiled as a function of this module, which pickle (and so Dask and
    multiprocessing) sends by name, as it does numpy's: the compiled
    function itself does not pickle."""

    @functools.wraps(compiled)
    def function(*args, **kwargs):
        return compiled(*args, **kwargs)

    function.__module__ = __name__
    function.__qualname__ = compiled.__name__
    return function


convolve = _by_name(_vandrel.convolve)
polyval = _by_name(_vandrel.polyval)
polyroots = _by_name(_vandrel.polyroots)
polyfromroots = _by_name(_vandrel.polyfromroots)
set_max_threads = _by_name(_vandrel.set_max_threads)
max_threads = _by_name(_vandrel.max_threads)
kernel_name = _by_name(_vandrel.kernel_name)

__all__ = [
    "Polynomial",
    "Root",
    "__version__",
    "convolve",
    "kernel_name",
    "max_threads",
    "polyfromroots",
    "polyroots",
    "polyval",
    "set_max_threads",
]
