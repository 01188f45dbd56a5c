// SPDX-License-Identifier: MIT
// The areas of the module, each adding its names to it from its own file.
#ifndef VANDREL_PYTHON_SRC_BINDINGS_HPP
#define VANDREL_PYTHON_SRC_BINDINGS_HPP

#include <pybind11/pybind11.h>

namespace vandrel::python {

namespace py = pybind11;

// vandrel.Polynomial: construction, arithmetic, calculus, numpy's spelling.
void register_polynomial(py::module_& m);

// vandrel.Root, Polynomial.roots and Polynomial.isolate_roots.
void register_roots(py::module_& m);

// convolve, polyval, polyroots and polyfromroots, over stacks too.
void register_stacks(py::module_& m);

// The computations behind vandrel.polynomial, numpy's power-series module.
void register_series(py::module_& m);

// The thread count, the kernel name and __version__.
void register_functions(py::module_& m);

} // namespace vandrel::python

#endif
