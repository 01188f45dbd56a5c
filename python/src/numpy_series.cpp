// SPDX-License-Identifier: MIT
// numpy.polynomial's classes: what vandrel takes from them and refuses.
#include "numpy_series.hpp"
#include "numpy_arrays.hpp"

#include <string>

namespace vandrel::python {
namespace {

// numpy.polynomial's abstract base class, looked up once and kept for the
// process (never released: the interpreter may be gone by then).
py::handle series_base() {
    static const py::handle base =
        py::object(py::module_::import("numpy.polynomial._polybase").attr("ABCPolyBase")).release();
    return base;
}

py::handle power_series() {
    static const py::handle cls =
        py::object(py::module_::import("numpy.polynomial").attr("Polynomial")).release();
    return cls;
}

std::string class_name(py::handle x) {
    return py::cast<std::string>(py::type::handle_of(x).attr("__qualname__"));
}

} // namespace

bool is_numpy_series(py::handle x) {
    return !py::isinstance<polynome>(x) && py::isinstance(x, series_base());
}

py::object power_basis_coefficients(py::handle series) {
    if (!py::isinstance(series, power_series())) {
        throw py::type_error("coef: a numpy.polynomial." + class_name(series) +
                             " series is not in the power basis; convert it first with "
                             ".convert(kind=numpy.polynomial.Polynomial)");
    }
    const py::module_ numpy = py::module_::import("numpy");
    if (!py::cast<bool>(numpy.attr("array_equal")(series.attr("domain"), series.attr("window")))) {
        throw py::value_error(
            "coef: a numpy Polynomial whose domain and window differ stands for p(off + scl·x), "
            "which vandrel does not map; convert it first with .convert()");
    }
    return series.attr("coef");
}

bool is_numpy_power_series_class(py::handle cls) {
    return PyType_Check(cls.ptr()) != 0 &&
           PyObject_IsSubclass(cls.ptr(), power_series().ptr()) == 1;
}

void refuse_numpy_series(py::handle x) {
    if (is_numpy_series(x)) {
        throw py::type_error("vandrel.Polynomial and numpy.polynomial." + class_name(x) +
                             " do not mix: convert one to the other first");
    }
}

py::object to_numpy(const polynome& p) {
    return power_series()(owning_array(polynome(p)));
}

void register_with_numpy_series(py::handle cls) {
    series_base().attr("register")(cls);
    // Looked up now, at import, rather than by a first call on some thread.
    (void)power_series();
}

} // namespace vandrel::python
