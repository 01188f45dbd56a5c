// SPDX-License-Identifier: MIT
// Python values in and out of the library, read in place where numpy holds
// complex128 already.
#include "numpy_arrays.hpp"

#include <memory>
#include <string>

namespace vandrel::python {

namespace {

// numpy's dtype kinds that are numbers: bool, signed, unsigned, float,
// complex.
bool numeric_kind(char kind) {
    return kind == 'b' || kind == 'i' || kind == 'u' || kind == 'f' || kind == 'c';
}

py::array owned_by(void* data, std::size_t n, py::capsule owner) {
    return py::array(py::dtype::of<std::complex<double>>(), {static_cast<py::ssize_t>(n)},
                     {static_cast<py::ssize_t>(sizeof(complexe))}, data, owner);
}

// Returns x as a double, as float(x) would; an int too large raises
// OverflowError.
double real_of(py::handle x) {
    const double v = PyFloat_AsDouble(x.ptr());
    if (v == -1.0 && PyErr_Occurred() != nullptr) {
        throw py::error_already_set();
    }
    return v;
}

} // namespace

std::optional<scalar> scalar_of(py::handle x) {
    if (PyBool_Check(x.ptr()) || PyLong_Check(x.ptr()) || PyFloat_Check(x.ptr())) {
        return scalar(real_of(x));
    }
    if (PyComplex_Check(x.ptr())) {
        return scalar(complexe(py::cast<std::complex<double>>(x)));
    }
    if (py::isinstance(x, py::module_::import("numpy").attr("generic"))) {
        const char kind = py::cast<py::dtype>(x.attr("dtype")).kind();
        if (kind == 'c') {
            return scalar(complexe(py::cast<std::complex<double>>(x)));
        }
        if (numeric_kind(kind)) {
            return scalar(real_of(x));
        }
        // numpy counts its timedelta64 among its signed integers, a number
        // by the count of its units.
        if (kind == 'm') {
            return scalar(real_of(py::int_(py::reinterpret_borrow<py::object>(x))));
        }
    }
    return std::nullopt;
}

complex_array numbers(py::handle x, const char* name) {
    if (py::isinstance<py::str>(x) || py::isinstance<py::bytes>(x)) {
        throw py::type_error(std::string(name) + ": expected numbers, got a string");
    }
    if (py::isinstance<polynome>(x)) {
        throw py::type_error(std::string(name) + ": expected numbers, got a Polynomial");
    }
    // numpy's own conversions raise with the error set (pybind11's ensure()
    // would clear it): MemoryError stays MemoryError; anything else names
    // the argument.
    py::array a;
    try {
        a = py::array(py::reinterpret_borrow<py::object>(x));
    } catch (py::error_already_set& e) {
        if (e.matches(PyExc_MemoryError)) {
            throw;
        }
        throw py::type_error(std::string(name) + ": expected an array-like of numbers (" +
                             e.what() + ")");
    }
    if (!numeric_kind(a.dtype().kind())) {
        throw py::type_error(std::string(name) + ": expected numbers, got an array of dtype " +
                             py::cast<std::string>(py::str(a.dtype())));
    }
    // numpy's own cast, which takes every numeric dtype (longdouble's
    // extra bits rounded away), where array_t's safe cast refuses some.
    const py::dtype complex128 = py::dtype::of<std::complex<double>>();
    if (!a.dtype().attr("__eq__")(complex128).cast<bool>()) {
        a = a.attr("astype")(complex128);
    }
    complex_array converted(a);
    return converted;
}

complex_array vector_of(py::handle x, const char* name) {
    auto a = numbers(x, name);
    if (a.ndim() > 1) {
        throw py::value_error(std::string(name) + ": expected one dimension, got " +
                              std::to_string(a.ndim()));
    }
    return a;
}

polynome polynomial_of(py::handle x, const char* name, double binf, double bsup) {
    const auto a = vector_of(x, name);
    const complexe* c = values(a);
    return {c, c + a.size(), binf, bsup};
}

py::array owning_array(std::vector<complexe>&& values) {
    auto held = std::make_unique<std::vector<complexe>>(std::move(values));
    const py::capsule owner(held.get(), [](void* v) {
        delete static_cast<std::vector<complexe>*>(v); // NOLINT(cppcoreguidelines-owning-memory)
    });
    std::vector<complexe>& v = *held.release();
    return owned_by(v.data(), v.size(), owner);
}

py::array owning_array(polynome&& p) {
    auto held = std::make_unique<polynome>(std::move(p));
    const py::capsule owner(held.get(), [](void* q) {
        delete static_cast<polynome*>(q); // NOLINT(cppcoreguidelines-owning-memory)
    });
    polynome& q = *held.release();
    // The polynomial is the array's alone, so its storage may be written.
    return owned_by(const_cast<complexe*>(q.data()), q.size(), owner); // NOLINT
}

py::array coefficient_view(const polynome& p, py::handle owner) {
    py::array view(py::dtype::of<std::complex<double>>(), {static_cast<py::ssize_t>(p.size())},
                   {static_cast<py::ssize_t>(sizeof(complexe))}, p.data(), owner);
    py::detail::array_proxy(view.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
    return view;
}

} // namespace vandrel::python
