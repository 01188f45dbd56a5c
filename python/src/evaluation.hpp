// SPDX-License-Identifier: MIT
// A polynomial's values at Python points.
#ifndef VANDREL_PYTHON_SRC_EVALUATION_HPP
#define VANDREL_PYTHON_SRC_EVALUATION_HPP

#include <vandrel/coefring.hpp>

#include <pybind11/pybind11.h>

namespace vandrel::python {

// Returns p at x: a Python complex for a number, a complex128 array of x's
// shape for an array-like (read in place when it is C-contiguous
// complex128, evaluated side by side and on threads when large). Raises
// TypeError for a Polynomial (no composition) or anything but numbers.
pybind11::object evaluate(const polynome& p, pybind11::handle x);

} // namespace vandrel::python

#endif
