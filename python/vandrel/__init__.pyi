# SPDX-License-Identifier: MIT
# The package's names, with the signatures of the compiled module.
from typing import NamedTuple

import numpy as np
import numpy.typing as npt

from . import polynomial as polynomial
from ._vandrel import Polynomial as Polynomial
from ._vandrel import Root as Root
from ._vandrel import __version__ as __version__
from ._vandrel import convolve as convolve
from ._vandrel import kernel_name as kernel_name
from ._vandrel import max_threads as max_threads
from ._vandrel import polyfromroots as polyfromroots
from ._vandrel import polyroots as polyroots
from ._vandrel import polyval as polyval
from ._vandrel import set_max_threads as set_max_threads

class IsolatedRoots(NamedTuple):
    """The discs of isolate_roots, as arrays of one shape."""
    center: npt.NDArray[np.complex128]
    radius: npt.NDArray[np.float64]
    cluster: npt.NDArray[np.int64]
    multiplicity: npt.NDArray[np.int64]
    rounded: npt.NDArray[np.bool_]

def isolate_roots(c: npt.ArrayLike, refine: bool = True,
                  precision_cap: int = ...) -> IsolatedRoots: ...

__all__: list[str]
