// SPDX-License-Identifier: MIT
// The module's functions: numpy's convolve and polyval in the library's
// order, and the controls of how it runs.
#include "bindings.hpp"
#include "evaluation.hpp"
#include "numpy_arrays.hpp"
#include "released.hpp"

#include <vandrel/version.hpp>

#include <pybind11/complex.h>

namespace vandrel::python {

void register_functions(py::module_& m) {
    m.def(
        "convolve",
        [](py::handle a, py::handle b) {
            const polynome p = polynomial_of(a, "a", 0, 1);
            const polynome q = polynomial_of(b, "b", 0, 1);
            if (p.size() == 0 || q.size() == 0) {
                throw py::value_error(p.size() == 0 ? "convolve: a is empty"
                                                    : "convolve: b is empty");
            }
            return owning_array(released([&] { return p * q; }));
        },
        py::arg("a"), py::arg("b"),
        "Returns the full discrete convolution of the 1-D arrays a and b as complex128, as "
        "numpy.convolve(a, b) does, each output summed in the library's exact order.");
    m.def(
        "polyval",
        [](py::handle x, py::handle c) { return evaluate(polynomial_of(c, "c", 0, 1), x); },
        py::arg("x"), py::arg("c"),
        "Returns Polynomial(c)(x), with numpy.polynomial.polynomial.polyval's argument order.");
    m.def("set_max_threads", &vandrel::set_max_threads, py::arg("n"),
          "Sets the number of threads large operations may use; n <= 0 means every CPU the "
          "process may use. No thread count changes a result.");
    m.def("max_threads", &vandrel::max_threads,
          "Returns the number of threads large operations may use.");
    m.def("kernel_name", &vandrel::kernel_name,
          "Returns the kernel family in use: 'portable', 'avx2' or 'avx512'.");
    m.attr("__version__") = VANDREL_VERSION;
}

} // namespace vandrel::python
