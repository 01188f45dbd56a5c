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
                                   "A closed disc that provably holds zeros of a polynomial.");
    root.attr("__module__") = "vandrel";
    root.def(py::init([](std::complex<double> center, double radius, int cluster, int multiplicity,
                         bool rounded) {
                 return vandrel::root{complexe(center), radius, cluster, multiplicity, rounded};
             }),
             py::arg("center"), py::arg("radius"), py::arg("cluster"), py::arg("multiplicity") = 1,
             py::arg("rounded") = false, "Builds the disc of these fields.")
        .def_property_readonly(
            "center", [](const vandrel::root& r) { return to_python(r.center); },
            "The disc's center: the zero as Polynomial.roots() gives it, correctly rounded when "
            "rounded says so.")
        .def_readonly("radius", &vandrel::root::radius,
                      "The disc's radius, every rounding of its computation accounted for.")
        .def_readonly("cluster", &vandrel::root::cluster,
                      "The number of the cluster of overlapping discs this one belongs to; a "
                      "cluster of k discs holds exactly k zeros.")
        .def_readonly("multiplicity", &vandrel::root::multiplicity,
                      "The number of zeros the disc holds, counted with multiplicity: 1 for a zero "
                      "isolated in a disc of its own, k for each of the k entries of a zero of "
                      "multiplicity k or of k zeros no disc centred at a double tells apart.")
        .def_readonly("rounded", &vandrel::root::rounded,
                      "True when both parts of the center are proven to be the zero's rounded to "
                      "nearest; for zeros sharing a cluster, when the disc lies in the center's "
                      "rounding cell.")
        .def("__repr__",
             [](const vandrel::root& r) {
                 return "Root(center=" +
                        py::cast<std::string>(py::repr(py::cast(to_python(r.center)))) +
                        ", radius=" + py::cast<std::string>(py::repr(py::float_(r.radius))) +
                        ", cluster=" + std::to_string(r.cluster) +
                        ", multiplicity=" + std::to_string(r.multiplicity) +
                        ", rounded=" + (r.rounded ? "True" : "False") + ")";
             })
        .def(
            "__reduce__",
            [](py::handle self) {
                const auto& r = py::cast<const vandrel::root&>(self);
                return py::make_tuple(py::type::handle_of(self),
                                      py::make_tuple(to_python(r.center), r.radius, r.cluster,
                                                     r.multiplicity, r.rounded));
            },
            "Returns what pickle needs: the class and its constructor's arguments.");
    construct_in_new(root);

    auto polynomial = py::reinterpret_borrow<py::class_<polynome>>(m.attr("Polynomial"));
    polynomial
        .def(
            "roots",
            [](const polynome& p, bool refine, int precision_cap) {
                const vandrel::root_options options{refine, precision_cap};
                return owning_array(released([&] { return p.roots(options); }));
            },
            py::arg("refine") = true,
            py::arg("precision_cap") = vandrel::root_options{}.precision_cap,
            "Returns every zero, repeated by multiplicity and sorted by real part, then imaginary "
            "part, as a complex128 array: the centers of isolate_roots(). With refine, each part "
            "is the zero's own rounded to nearest (ties to even), proven by a disc, wherever the "
            "working precision needs at most precision_cap bits (a larger cap counts as 16384); "
            "otherwise the "
            "double-precision phase alone (the Aberth-Ehrlich iteration from Newton-polygon "
            "starting points), faster. The same bits on every machine. Raises ValueError for "
            "the zero polynomial, a NaN or infinite coefficient (naming it), or zeros beyond the "
            "doubles.")
        .def(
            "isolate_roots",
            [](const polynome& p, bool refine, int precision_cap) {
                const vandrel::root_options options{refine, precision_cap};
                return released([&] { return p.isolate_roots(options); });
            },
            py::arg("refine") = true,
            py::arg("precision_cap") = vandrel::root_options{}.precision_cap,
            "Returns the zeros as Root discs, in the order of roots(): each closed disc provably "
            "holds multiplicity zeros of the polynomial of these exact coefficients, discs that "
            "overlap share a cluster, and a cluster of k discs holds exactly k zeros. With "
            "refine, zeros are isolated one per disc, exact multiple zeros proven by a "
            "square-free decomposition, as far as precision_cap allows; otherwise Gerschgorin "
            "discs from the Weierstrass corrections of the double phase.");
}

} // namespace vandrel::python
