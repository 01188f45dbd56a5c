// SPDX-License-Identifier: MIT
// Python values in and out of the library: numbers and arrays of numbers
// read as complexe (in place where numpy already holds complex128), results
// handed to numpy without a copy.
#ifndef VANDREL_PYTHON_SRC_NUMPY_ARRAYS_HPP
#define VANDREL_PYTHON_SRC_NUMPY_ARRAYS_HPP

#include <vandrel/coefring.hpp>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <complex>
#include <optional>
#include <variant>
#include <vector>

namespace vandrel::python {

namespace py = pybind11;

// A complexe is laid out as numpy's complex128: two doubles, real first.
static_assert(sizeof(complexe) == sizeof(std::complex<double>) &&
              alignof(complexe) == alignof(std::complex<double>) &&
              std::is_standard_layout_v<complexe>);

// Contiguous and aligned: numpy marks an array unaligned (one unpickled
// from an odd offset of a buffer, say), and such an array is copied once.
constexpr int contiguous_aligned = static_cast<int>(py::array::c_style) |
                                   static_cast<int>(py::detail::npy_api::NPY_ARRAY_ALIGNED_);
using complex_array = py::array_t<std::complex<double>, contiguous_aligned>;

// A real scalar (bool, int, float and numpy's real scalars) or a complex one.
using scalar = std::variant<double, complexe>;

// Returns k as a complexe, a real k with imaginary part +0.
inline complexe as_complexe(const scalar& k) {
    return std::holds_alternative<double>(k) ? complexe(std::get<double>(k), 0)
                                             : std::get<complexe>(k);
}

// Returns x as a scalar, or nothing when x is not a Python or numpy number.
std::optional<scalar> scalar_of(py::handle x);

// Returns x as a C-contiguous complex128 array of any shape: x itself when
// it is one, else one conversion by numpy's rules. Raises TypeError, naming
// the argument, for anything but numbers (a Polynomial too), and
// MemoryError when the converted array cannot be allocated.
complex_array numbers(py::handle x, const char* name);

// Returns numbers(x, name) as one dimension (a scalar is one element);
// raises ValueError, naming the argument, for more dimensions.
complex_array vector_of(py::handle x, const char* name);

// Returns the array's elements as complexe, read in place.
inline const complexe* values(const complex_array& a) {
    return reinterpret_cast<const complexe*>(a.data());
}

// Returns a polynomial of the coefficients of x, constant term first.
polynome polynomial_of(py::handle x, const char* name, double binf, double bsup);

// Returns a 1-D complex128 array that owns values, without a copy.
py::array owning_array(std::vector<complexe>&& values);

// Returns p's coefficients as a writable 1-D complex128 array that owns p.
py::array owning_array(polynome&& p);

// Returns a read-only 1-D complex128 view of p's coefficients, kept alive
// by owner.
py::array coefficient_view(const polynome& p, py::handle owner);

// Returns c as a Python complex.
inline std::complex<double> to_python(const complexe& c) {
    return static_cast<std::complex<double>>(c);
}

} // namespace vandrel::python

#endif
