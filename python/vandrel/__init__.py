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

import collections as _collections
import functools as _functools

try:
    import numpy as _numpy  # noqa: F401 (the compiled module needs it loaded)
except ImportError as _missing:
    raise ImportError(
        "vandrel needs numpy, which this Python lacks: on Debian "
        "`apt-get install python3-numpy`, or run vandrel with the Python that has it"
    ) from _missing

from . import _vandrel
from ._vandrel import Polynomial, Root, __version__


def _by_name(compiled, qualname=None):
    """compiled as a function of this module, which pickle (and so Dask,
    cloudpickle and multiprocessing) sends by name, as it does numpy's: the
    compiled function itself does not pickle."""

    @_functools.wraps(compiled)
    def function(*args, **kwargs):
        return compiled(*args, **kwargs)

    function.__module__ = __name__
    function.__qualname__ = qualname or compiled.__name__
    return function


# Polynomial's own functions likewise, so that a bound method (p.roots) and
# Polynomial.fromroots pickle by name.
for _name, _member in list(vars(Polynomial).items()):
    if _name.startswith("_"):
        continue
    if isinstance(_member, staticmethod):
        setattr(Polynomial, _name,
                staticmethod(_by_name(_member.__func__, "Polynomial." + _name)))
    elif callable(_member):
        setattr(Polynomial, _name, _by_name(_member, "Polynomial." + _name))

del _name, _member

IsolatedRoots = _collections.namedtuple(
    "IsolatedRoots", ["center", "radius", "cluster", "multiplicity", "rounded"])
IsolatedRoots.__doc__ = """The discs of isolate_roots, as arrays of one shape: each
closed disc of center `center` and radius `radius` provably holds
`multiplicity` zeros, discs that meet share their `cluster`, and `rounded`
says the center is the zero correctly rounded."""
IsolatedRoots.__module__ = __name__


@_functools.wraps(_vandrel.isolate_roots)
def isolate_roots(*args, **kwargs):
    return IsolatedRoots(*_vandrel.isolate_roots(*args, **kwargs))


isolate_roots.__module__ = __name__
isolate_roots.__qualname__ = "isolate_roots"


convolve = _by_name(_vandrel.convolve)
polyval = _by_name(_vandrel.polyval)
polyroots = _by_name(_vandrel.polyroots)
polyfromroots = _by_name(_vandrel.polyfromroots)
set_max_threads = _by_name(_vandrel.set_max_threads)
max_threads = _by_name(_vandrel.max_threads)
kernel_name = _by_name(_vandrel.kernel_name)

# numpy's power-series module, as numpy imports its own.
from . import polynomial  # noqa: E402 (after the names it wraps)

__all__ = [
    "IsolatedRoots",
    "Polynomial",
    "Root",
    "__version__",
    "convolve",
    "isolate_roots",
    "kernel_name",
    "max_threads",
    "polyfromroots",
    "polynomial",
    "polyroots",
    "polyval",
    "set_max_threads",
]
