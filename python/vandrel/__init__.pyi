# SPDX-License-Identifier: MIT
# The package's names, with the signatures of the compiled module.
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

__all__: list[str]
