// SPDX-License-Identifier: MIT
// vandrel.Root and the zeros of a Polynomial.
#include "bindings.hpp"
#include "construction.hpp"
#include "numpy_arrays.hpp"
#include "released.hpp"

#include <pybind11/complex.h>
#include <pybind11/stl.h>

#include <string>

namespace vandrel::python {

void register_roots(py::module_& m) {
    py::class_<vandrel::root> root(m, "Root", py::is_final(),
                                   "A closed disc that provably holds a zero of a polynomial.");
    root.attr("__module__") = "vandrel";
    root.def(py::init([](std::complex<double> center, double radius, int cluster) {
                 return vandrel::root{complexe(center), radius, cluster};
             }),
             py::arg("center"), py::arg("radius"), py::arg("cluster"),
             "Builds the disc of this center, radius and cluster number.")
        .def_property_readonly(
            "center", [](const vandrel::root& r) { return to_python(r.center); },
            "The disc's center: the computed zero, as Polynomial.roots() gives it.")
        .def_readonly("radius", &vandrel::root::radius,
                      "The disc's radius, every rounding of its computation accounted for.")
        .def_readonly("cluster", &vandrel::root::cluster,
                      "The number of the cluster of overlapping discs this one belongs to; a "
                      "cluster of k discs holds exactly k zeros.")
        .def("__repr__",
             [](const vandrel::root& r) {
                 return "Root(center=" +
                        py::cast<std::string>(py::repr(py::cast(to_python(r.center)))) +
                        ", radius=" + py::cast<std::string>(py::repr(py::float_(r.radius))) +
                        ", cluster=" + std::to_string(r.cluster) + ")";
             })
        .def(
            "__reduce__",
            [](py::handle self) {
                const auto& r = py::cast<const vandrel::root&>(self);
                return py::make_tuple(py::type::handle_of(self),
                                      py::make_tuple(to_python(r.center), r.radius, r.cluster));
            },
            "Returns what pickle needs: the class and its constructor's arguments.");
    construct_in_new(root);

    auto polynomial = py::reinterpret_borrow<py::class_<polynome>>(m.attr("Polynomial"));
    polynomial
        .def(
            "roots",
            [](const polynome& p) { return owning_array(released([&] { return p.roots(); })); },
            "Returns every zero, repeated by multiplicity and sorted by real part, then imaginary "
            "part, as a complex128 array: the centers of isolate_roots(), found by the "
            "Aberth-Ehrlich iteration from Newton-polygon starting points, the same bits on every "
            "machine. Raises ValueError for the zero polynomial, a NaN or infinite coefficient "
            "(naming it), or zeros beyond the doubles.")
        .def(
            "isolate_roots",
            [](const polynome& p) { return released([&] { return p.isolate_roots(); }); },
            "Returns the zeros as Root discs, in the order of roots(): each closed disc provably "
            "holds a zero of the polynomial of these exact coefficients (Gerschgorin discs from "
            "the Weierstrass corrections, every rounding bounded), and a cluster of k overlapping "
            "discs holds exactly k zeros.");
}

} // namespace vandrel::python
