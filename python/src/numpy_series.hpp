// SPDX-License-Identifier: MIT
// numpy.polynomial's classes beside vandrel.Polynomial: conversions between
// them, and the refusal to mix them in arithmetic.
#ifndef VANDREL_PYTHON_SRC_NUMPY_SERIES_HPP
#define VANDREL_PYTHON_SRC_NUMPY_SERIES_HPP

#include <vandrel/coefring.hpp>

#include <pybind11/pybind11.h>

namespace vandrel::python {

// Returns true for an instance of one of numpy.polynomial's classes.
bool is_numpy_series(pybind11::handle x);

// Returns the coefficients of a numpy.polynomial.Polynomial whose domain
// and window are equal, so that its coefficients are those of the
// polynomial in x. Raises ValueError for any other domain and window (it
// stands for p(off + scl·x), which vandrel does not map), TypeError for
// another basis (Chebyshev, Legendre...).
pybind11::object power_basis_coefficients(pybind11::handle series);

// Raises TypeError when x is one of numpy.polynomial's classes: an operand
// that numpy would read as coefficients in its own basis and domain.
void refuse_numpy_series(pybind11::handle x);

// Returns true for numpy.polynomial.Polynomial or a class derived from it.
bool is_numpy_power_series_class(pybind11::handle cls);

// Returns numpy.polynomial.Polynomial(p.coef), numpy's default domain and
// window.
pybind11::object to_numpy(const polynome& p);

// Registers cls as a virtual subclass of numpy.polynomial's abstract base,
// so that numpy's classes refuse to mix with it ("Polynomial types differ")
// instead of taking a vandrel polynomial as a coefficient.
void register_with_numpy_series(pybind11::handle cls);

} // namespace vandrel::python

#endif
