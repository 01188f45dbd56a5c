// SPDX-License-Identifier: MIT
// A polynomial's values at a Python number or array of points.
#include "evaluation.hpp"
#include "numpy_arrays.hpp"
#include "released.hpp"

#include <pybind11/complex.h>

#include <vector>

namespace vandrel::python {

py::object evaluate(const polynome& p, py::handle x) {
    if (const auto k = scalar_of(x)) {
        return py::cast(to_python(p(as_complexe(*k))));
    }
    if (py::isinstance<polynome>(x)) {
        throw py::type_error("x: a Polynomial is not a point (composition is not supported)");
    }
    const complex_array points = numbers(x, "x");
    std::vector<py::ssize_t> shape(points.shape(), points.shape() + points.ndim());
    complex_array out(shape);
    const auto n = static_cast<std::size_t>(points.size());
    auto* into = reinterpret_cast<complexe*>(out.mutable_data());
    released([&] { p.evaluate(values(points), n, into); });
    return std::move(out);
}

} // namespace vandrel::python
