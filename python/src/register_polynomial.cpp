// SPDX-License-Identifier: MIT
// vandrel.Polynomial: the C++ polynome behind numpy.polynomial.Polynomial's
// spelling. Immutable, so that calls may drop the GIL while other threads
// hold the same polynomial.
#include "bindings.hpp"
#include "construction.hpp"
#include "evaluation.hpp"
#include "numpy_arrays.hpp"
#include "numpy_series.hpp"
#include "released.hpp"

#include <pybind11/complex.h>
#include <pybind11/stl.h>

#include <climits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vandrel::python {

namespace {

// The polynomial behind a Python operand, or nullptr when it is not one.
const polynome* polynomial_in(py::handle x) {
    return py::isinstance<polynome>(x) ? &py::cast<const polynome&>(x) : nullptr;
}

py::object not_implemented() {
    return py::reinterpret_borrow<py::object>(Py_NotImplemented);
}

// A list, tuple or array operand: coefficients, as numpy's classes read
// it, on the bounds of the polynomial it meets.
bool is_coefficient_list(py::handle x) {
    return py::isinstance<py::list>(x) || py::isinstance<py::tuple>(x) ||
           py::isinstance<py::array>(x);
}

// Applies op to p and the other operand: a polynomial, a real or complex
// scalar (op's scalar form, which touches the constant term alone), or a
// list, tuple or array of coefficients; TypeError for numpy's series,
// NotImplemented for anything else, so that Python tries the reflected
// operation.
template <class Op> py::object with_operand(const polynome& p, py::handle other, Op op) {
    if (const polynome* q = polynomial_in(other)) {
        return py::cast(op(p, *q));
    }
    if (const auto k = scalar_of(other)) {
        return std::visit([&](const auto& v) { return py::cast(op(p, v)); }, *k);
    }
    if (is_coefficient_list(other)) {
        return py::cast(op(p, polynomial_of(other, "operand", p.binf(), p.bsup())));
    }
    refuse_numpy_series(other);
    return not_implemented();
}

// Raises ZeroDivisionError for a divisor with no coefficient but 0 + 0i.
polynome divisor(polynome d) {
    if (d.effective_degree() < 0) {
        PyErr_SetString(PyExc_ZeroDivisionError, "polynomial division by zero");
        throw py::error_already_set();
    }
    return d;
}

// The other operand of //, % and divmod as a polynomial (a scalar as a
// constant), with p's bounds; nothing when it is none of those.
std::optional<polynome> division_operand(const polynome& p, py::handle other) {
    if (const polynome* q = polynomial_in(other)) {
        return *q;
    }
    if (const auto k = scalar_of(other)) {
        return polynome({as_complexe(*k)}, p.binf(), p.bsup());
    }
    if (is_coefficient_list(other)) {
        return polynomial_of(other, "operand", p.binf(), p.bsup());
    }
    refuse_numpy_series(other);
    return std::nullopt;
}

// The remainder as numpy gives it: the dividend itself when its degree is
// below the divisor's effective degree, where the library's widens it.
polynome remainder(const polynome& n, const polynome& d) {
    return n.degre() < d.effective_degree() ? n : n % d;
}

py::tuple quotient_and_remainder(const polynome& n, const polynome& d) {
    if (n.degre() < d.effective_degree()) {
        return py::make_tuple(n / d, n);
    }
    const std::pair<polynome, polynome> qr = polynome::divmod(n, d);
    return py::make_tuple(qr.first, qr.second);
}

// op(n, d) for the long division operators, p being n (reflected false) or
// d (reflected true).
template <class Op> py::object divided(const polynome& p, py::handle other, bool reflected, Op op) {
    const std::optional<polynome> q = division_operand(p, other);
    if (!q) {
        return not_implemented();
    }
    const polynome d = divisor(reflected ? p : *q);
    const polynome& n = reflected ? *q : p;
    if constexpr (std::is_same_v<decltype(op(n, d)), py::tuple>) {
        return op(n, d);
    } else {
        return py::cast(released([&] { return op(n, d); }));
    }
}

// A method evaluating at one complexe point, taking and giving Python's
// complex.
auto at_point(complexe (polynome::*method)(complexe) const) {
    return [method](const polynome& p, std::complex<double> x) {
        return to_python((p.*method)(complexe(x)));
    };
}

std::string text(const polynome& p) {
    std::ostringstream out;
    out << p;
    return out.str();
}

std::string representation(const polynome& p) {
    py::list coefficients;
    for (const complexe& c : p) {
        coefficients.append(py::cast(to_python(c)));
    }
    return "Polynomial(" + py::cast<std::string>(py::repr(coefficients)) +
           ", binf=" + py::cast<std::string>(py::repr(py::float_(p.binf()))) +
           ", bsup=" + py::cast<std::string>(py::repr(py::float_(p.bsup()))) + ")";
}

// Python's equality: same degree, bounds and coefficient values.
bool equal(const polynome& p, const polynome& q) {
    return p.degre() == q.degre() && p.binf() == q.binf() && p.bsup() == q.bsup() &&
           p.same_coefficients(q);
}

// The polynomial of the first `size` coefficients (all of them when there
// are fewer), with p's bounds.
polynome first_coefficients(const polynome& p, std::size_t size) {
    return {p.begin(), p.begin() + std::min(size, p.size()), p.binf(), p.bsup()};
}

// An integer argument as operator.index reads it (an int, a numpy integer;
// not a float), or OverflowError beyond a long long.
long long whole(py::handle x) {
    const auto n = py::reinterpret_steal<py::object>(PyNumber_Index(x.ptr()));
    if (!n) {
        throw py::error_already_set();
    }
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
    if (overflow != 0) {
        PyErr_SetString(PyExc_OverflowError, "the integer is too large");
        throw py::error_already_set();
    }
    return v;
}

// A size or degree as numpy's truncate reads it: a whole number (an integral
// float too) of at least `least`, else ValueError.
std::size_t count_argument(py::handle x, long long least, const char* what) {
    const double v = py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(x)));
    if (!(v >= static_cast<double>(least)) || v != static_cast<double>(static_cast<long long>(v))) {
        throw py::value_error(std::string(what) + " must be a whole number of at least " +
                              std::to_string(least));
    }
    return static_cast<std::size_t>(std::min(v, 1e18));
}

// An order of differentiation or integration: an integer from 0 to INT_MAX.
int order(py::handle m, const char* what) {
    const long long n = whole(m);
    if (n < 0 || n > INT_MAX) {
        throw py::value_error(std::string("the order of ") + what + " must be from 0 to 2**31 - 1");
    }
    return static_cast<int>(n);
}

// A scalar argument, as a complexe: ValueError for a sequence or array, as
// numpy's, TypeError for what is not a number.
complexe scalar_argument(py::handle x, const char* name) {
    const auto k = scalar_of(x);
    if (!k) {
        if (is_coefficient_list(x)) {
            throw py::value_error(std::string(name) + " must be a scalar");
        }
        throw py::type_error(std::string(name) + ": expected a number");
    }
    return as_complexe(*k);
}

// m derivatives, each of scl · p (numpy's order: scale, then differentiate;
// the scaling skipped for scl = 1, which changes no bit); the derivative of
// degree -1, the zero polynomial without coefficients, being itself.
polynome derivatives(polynome p, py::handle m, py::handle scl) {
    const int count = order(m, "derivation");
    const complexe k = scalar_argument(scl, "scl");
    const bool scaled = !(k.reel() == 1 && k.img() == 0);
    for (int i = 0; i < count && p.degre() >= 0; ++i) {
        p = (scaled ? k * p : p).derivative();
    }
    return p;
}

// m integrations as numpy's polyint: each step p = (scl · p).primitive(),
// then its constant term set so that p(lbnd) = k_i: p + (k_i - p(lbnd)),
// a step left out where k_i and lbnd are 0, the primitive's own constant.
polynome integrals(polynome p, py::handle m, py::handle k, py::handle lbnd, py::handle scl) {
    const int count = order(m, "integration");
    std::vector<complexe> constants;
    if (const auto single = scalar_of(k)) {
        constants.push_back(as_complexe(*single));
    } else {
        const complex_array list = vector_of(k, "k");
        constants.assign(values(list), values(list) + list.size());
    }
    if (constants.size() > static_cast<std::size_t>(count)) {
        throw py::value_error("integ: more integration constants than integrations");
    }
    constants.resize(static_cast<std::size_t>(count), complexe(0, 0));
    const complexe lower = scalar_argument(lbnd, "lbnd");
    const complexe factor = scalar_argument(scl, "scl");
    const bool scaled = !(factor.reel() == 1 && factor.img() == 0);
    const auto zero = [](const complexe& c) { return c.reel() == 0 && c.img() == 0; };
    for (const complexe& constant : constants) {
        p = (scaled ? factor * p : p).primitive();
        if (!zero(constant) || !zero(lower)) {
            p = p + (constant - p(lower));
        }
    }
    return p;
}

// numpy's linspace: n points evenly spaced over the domain (by default
// numpy's, [-1, 1], which domain reports) and the polynomial's values there.
py::tuple sampled(const polynome& p, py::handle n, py::handle domain) {
    const py::module_ numpy = py::module_::import("numpy");
    py::object ends = domain.is_none() ? py::object(py::make_tuple(-1.0, 1.0))
                                       : py::reinterpret_borrow<py::object>(domain);
    py::object x = numpy.attr("linspace")(ends[py::int_(0)], ends[py::int_(1)], n);
    return py::make_tuple(x, evaluate(p, x));
}

// numpy's view of the polynomial as a scalar: a 0-d object array holding
// it, so that np.array([p, q]) holds two polynomials, not their
// coefficients.
py::object as_object_array(py::handle self, py::handle dtype) {
    py::object a = py::module_::import("numpy").attr("empty")(py::tuple(), "object");
    a[py::tuple()] = self;
    return dtype.is_none() ? a : a.attr("astype")(dtype);
}

// The power n as numpy reads it: an integer, or a float equal to one
// (ValueError for another); beyond an int's range it cannot be computed.
polynome power(const polynome& p, py::handle n) {
    if (PyFloat_Check(n.ptr()) ||
        py::isinstance(n, py::module_::import("numpy").attr("floating"))) {
        const double v = py::cast<double>(py::float_(py::reinterpret_borrow<py::object>(n)));
        if (!(v >= 0) || v != std::floor(v)) {
            throw py::value_error("Power must be a non-negative integer.");
        }
        return power(p, py::int_(py::float_(v)));
    }
    const long long e = whole(n);
    if (e > INT_MAX || e < INT_MIN) {
        PyErr_SetString(PyExc_OverflowError, "Polynomial power: the exponent is too large");
        throw py::error_already_set();
    }
    return released([&] { return ::pow(p, static_cast<int>(e)); });
}

// The arguments Polynomial(coef, binf, bsup) takes back: coefficients and
// bounds as numpy values, whose pickles keep every bit under every protocol.
py::tuple constructor_arguments(const polynome& p) {
    const py::module_ numpy = py::module_::import("numpy");
    return py::make_tuple(owning_array(polynome(p)), numpy.attr("float64")(p.binf()),
                          numpy.attr("float64")(p.bsup()));
}

// A fresh array [-1., 1.]: the domain and window of numpy's classes by
// default, equal, so that they map nothing.
py::object identity_interval() {
    return py::module_::import("numpy").attr("array")(py::make_tuple(-1.0, 1.0));
}

// numpy's convert(domain, kind, window) for the kinds vandrel has: itself
// and numpy's power series, both with the identity map.
py::object converted(py::handle self, py::handle domain, py::handle kind, py::handle window) {
    const auto& p = py::cast<const polynome&>(self);
    const py::module_ numpy = py::module_::import("numpy");
    const py::object d =
        domain.is_none() ? identity_interval() : py::reinterpret_borrow<py::object>(domain);
    const py::object w =
        window.is_none() ? identity_interval() : py::reinterpret_borrow<py::object>(window);
    if (!py::cast<bool>(numpy.attr("array_equal")(d, w))) {
        throw py::value_error("convert: a domain that differs from the window maps x, which "
                              "vandrel does not do");
    }
    if (kind.is_none() || kind.is(py::type::handle_of(self))) {
        return py::cast(polynome(p));
    }
    if (is_numpy_power_series_class(kind)) {
        return kind(owning_array(polynome(p)), d, w);
    }
    throw py::type_error("convert: vandrel converts to vandrel.Polynomial and "
                         "numpy.polynomial.Polynomial only");
}

polynome from_coefficients(py::handle coef, double binf, double bsup) {
    if (is_numpy_series(coef)) {
        return polynomial_of(power_basis_coefficients(coef), "coef", binf, bsup);
    }
    return polynomial_of(coef, "coef", binf, bsup);
}

// The operations behind + - * // % divmod, from one table: each applies
// its C++ operator to a and b (a polynomial, or for + - * a scalar).
struct add {
    template <class A, class B> polynome operator()(const A& a, const B& b) const { return a + b; }
};
struct subtract {
    template <class A, class B> polynome operator()(const A& a, const B& b) const { return a - b; }
};
struct multiply {
    template <class A, class B> polynome operator()(const A& a, const B& b) const {
        return released([&] { return a * b; });
    }
};
struct floor_divide {
    polynome operator()(const polynome& n, const polynome& d) const { return n / d; }
};
struct modulo {
    polynome operator()(const polynome& n, const polynome& d) const { return remainder(n, d); }
};
struct divide_and_modulo {
    py::tuple operator()(const polynome& n, const polynome& d) const {
        return quotient_and_remainder(n, d);
    }
};

// p op other, or with `reflected` other op p.
template <class Op, bool reflected> py::object arithmetic(const polynome& p, py::handle other) {
    return with_operand(p, other, [](const polynome& a, const auto& b) {
        if constexpr (reflected) {
            return Op{}(b, a);
        } else {
            return Op{}(a, b);
        }
    });
}

template <class Op, bool reflected> py::object long_division(const polynome& p, py::handle other) {
    return divided(p, other, reflected, Op{});
}

struct binary_method {
    const char* name;
    py::object (*apply)(const polynome&, py::handle);
    const char* argument;
    const char* doc;
};

const binary_method binary_operators[] = {
    {"__add__", arithmetic<add, false>, "q",
     "Returns p + q: a polynomial's (or a list of coefficients') sum at the larger degree, a "
     "scalar's on the constant term."},
    {"__radd__", arithmetic<add, true>, "k", "Returns k + p."},
    {"__sub__", arithmetic<subtract, false>, "q", "Returns p - q."},
    {"__rsub__", arithmetic<subtract, true>, "k", "Returns k - p."},
    {"__mul__", arithmetic<multiply, false>, "q",
     "Returns p * q: the product in the library's exact order, or a scalar multiple."},
    {"__rmul__", arithmetic<multiply, true>, "k", "Returns k * p."},
    {"__floordiv__", long_division<floor_divide, false>, "d",
     "Returns the quotient of long division by d; raises ZeroDivisionError when d is 0."},
    {"__rfloordiv__", long_division<floor_divide, true>, "n", "Returns n // p."},
    {"__mod__", long_division<modulo, false>, "d",
     "Returns the remainder of long division by d, as numpy's: p itself when its degree is below "
     "d's; raises ZeroDivisionError when d is 0."},
    {"__rmod__", long_division<modulo, true>, "n", "Returns n % p."},
    {"__divmod__", long_division<divide_and_modulo, false>, "d",
     "Returns (p // d, p % d) from one long division."},
    {"__rdivmod__", long_division<divide_and_modulo, true>, "n", "Returns divmod(n, p)."},
};

// The constructor's other calls: a clear TypeError in place of pybind11's
// list of signatures, numpy's keywords named.
void refused_arguments(const py::args& args, const py::kwargs& kwargs) {
    for (const char* numpy_keyword : {"domain", "window", "symbol"}) {
        if (kwargs.contains(numpy_keyword)) {
            throw py::type_error(std::string("Polynomial: no ") + numpy_keyword +
                                 "=: vandrel.Polynomial maps no x and has no symbol; "
                                 "vandrel.polynomial.Polynomial is numpy's class, with them");
        }
    }
    py::list names;
    for (const auto& item : kwargs) {
        names.append(item.first);
    }
    throw py::type_error(
        "Polynomial takes coef, binf=0.0 and bsup=1.0; got " + std::to_string(args.size()) +
        " more positional arguments and the keywords " + py::cast<std::string>(py::repr(names)));
}

using polynomial_class = py::class_<polynome>;

// Construction, conversion to and from numpy's power series, copies and
// pickling.
void define_construction(polynomial_class& polynomial) {
    polynomial
        .def(py::init([](py::handle coef, double binf, double bsup, const py::args& args,
                         const py::kwargs& kwargs) {
                 if (!args.empty() || !kwargs.empty()) {
                     refused_arguments(args, kwargs);
                 }
                 return from_coefficients(coef, binf, bsup);
             }),
             py::arg("coef"), py::arg("binf") = 0.0, py::arg("bsup") = 1.0,
             "Builds the polynomial of the coefficients coef (any array-like of numbers, constant "
             "term first, or a numpy Polynomial whose domain equals its window) on [binf, bsup]; "
             "an empty coef gives degree -1. Other arguments raise TypeError, numpy's domain, "
             "window and symbol named.")
        .def_static(
            "fromroots",
            [](py::handle roots, double binf, double bsup) {
                const complex_array r = vector_of(roots, "roots");
                const complexe* first = values(r);
                const complexe* last = first + r.size();
                return released([&] { return polynome::from_roots(first, last, binf, bsup); });
            },
            py::arg("roots"), py::arg("binf") = 0.0, py::arg("bsup") = 1.0,
            "Returns the product of the factors (x - r) for the roots r in the given order, on "
            "[binf, bsup]; no roots give the constant 1.")
        .def("convert", &converted, py::arg("domain") = py::none(), py::arg("kind") = py::none(),
             py::arg("window") = py::none(),
             "Returns the polynomial as kind, numpy's spelling: a copy for vandrel.Polynomial (the "
             "default), to_numpy() for numpy.polynomial.Polynomial; ValueError for a domain that "
             "differs from the window (a map), TypeError for another kind.")
        .def(
            "copy", [](const polynome& p) { return p; }, "Returns a copy.")
        .def("to_numpy", &to_numpy,
             "Returns numpy.polynomial.Polynomial(coef): the same coefficients, numpy's default "
             "domain and window.")
        .def(
            "__copy__", [](const polynome& p) { return p; }, "Returns a copy.")
        .def(
            "__deepcopy__", [](const polynome& p, py::handle) { return p; }, py::arg("memo"),
            "Returns a copy.")
        .def(
            "__reduce__",
            [](py::handle self) {
                return py::make_tuple(py::type::handle_of(self),
                                      constructor_arguments(py::cast<const polynome&>(self)));
            },
            "Returns what pickle needs under every protocol: the class and its constructor's "
            "arguments, every bit kept.");
}

// The coefficients and numpy's views of them: degree, interval, domain
// and window, indexing, trimming.
void define_coefficients(polynomial_class& polynomial) {
    polynomial
        .def_property_readonly(
            "coef",
            [](py::handle self) { return coefficient_view(py::cast<const polynome&>(self), self); },
            "The coefficients, constant term first, as a read-only complex128 array.")
        .def("degree", &polynome::degre,
             "Returns the degree, leading zero coefficients kept (len(coef) - 1).")
        .def_property_readonly("binf", &polynome::binf, "The interval's lower bound.")
        .def_property_readonly("bsup", &polynome::bsup, "The interval's upper bound.")
        .def_property_readonly(
            "domain", [](const polynome&) { return identity_interval(); },
            "numpy's default domain, [-1, 1]: equal to the window, since vandrel maps no x.")
        .def_property_readonly(
            "window", [](const polynome&) { return identity_interval(); },
            "numpy's default window, [-1, 1]: equal to the domain, since vandrel maps no x.")
        .def(
            "mapparms", [](const polynome&) { return py::make_tuple(0.0, 1.0); },
            "Returns (0.0, 1.0), numpy's parameters of the identity map: x is never mapped.")
        .def("__len__", &polynome::size, "Returns the number of coefficients.")
        .def(
            "__getitem__",
            [](py::handle self, py::handle i) -> py::object {
                const auto& p = py::cast<const polynome&>(self);
                if (py::isinstance<py::slice>(i)) {
                    return coefficient_view(p, self)[i].attr("copy")();
                }
                const long long k = whole(i);
                const auto n = static_cast<long long>(p.size());
                if (k < -n || k >= n) {
                    throw py::index_error("Polynomial index out of range");
                }
                return py::cast(to_python(p.get(static_cast<int>(k < 0 ? k + n : k))));
            },
            "Returns coefficient i (negative i counts from the leading one), or for a slice the "
            "coefficients it takes, as a complex128 array.")
        .def("effective_degree", &polynome::effective_degree,
             "Returns the highest index whose coefficient is not 0 + 0i, -1 when none is.")
        .def("trimmed", &polynome::trimmed, py::arg("tol") = 0.0,
             "Returns the polynomial without its leading coefficients of modulus at most tol, "
             "never below degree 0.")
        .def(
            "trim",
            [](const polynome& p, double tol) {
                if (!(tol >= 0)) {
                    throw py::value_error("trim: tol must be non-negative");
                }
                return p.trimmed(tol);
            },
            py::arg("tol") = 0.0,
            "Returns trimmed(tol), numpy's spelling; unlike numpy's, a constant term at most tol "
            "is kept as it is. Raises ValueError for a negative tol.")
        .def(
            "truncate",
            [](const polynome& p, py::handle size) {
                return first_coefficients(p, count_argument(size, 1, "truncate: size"));
            },
            py::arg("size"), "Returns the polynomial of the first size coefficients, as numpy's.")
        .def(
            "cutdeg",
            [](const polynome& p, py::handle degree) {
                return first_coefficients(p, count_argument(degree, 0, "cutdeg: deg") + 1);
            },
            py::arg("deg"), "Returns the polynomial cut to degree deg at most, as numpy's.")
        .def(
            "has_samecoef",
            [](const polynome& p, const polynome& q) {
                return p.size() == q.size() && p.same_coefficients(q);
            },
            py::arg("other"),
            "Returns True when other has as many coefficients, equal in value, as numpy's.");
}

// Values at points: the library's order, Horner's and the compensated
// scheme, and numpy's linspace.
void define_evaluation(polynomial_class& polynomial) {
    polynomial
        .def("linspace", &sampled, py::arg("n") = 100, py::arg("domain") = py::none(),
             "Returns (x, p(x)) for n points evenly spaced over domain, by default [-1, 1] as "
             "numpy's (the domain property), not [binf, bsup].")
        .def("__call__", &evaluate, py::arg("x"),
             "Returns the value at x: a Python complex for a number, a complex128 array of x's "
             "shape for an array (evaluated on several threads when large).")
        .def("horner", at_point(&polynome::horner), py::arg("x"),
             "Returns the value at x in Horner's order from the leading coefficient (numpy's "
             "polyval starts from c[-1] + x*0 instead, which may change the sign of a zero).")
        .def("accurate", at_point(&polynome::accurate), py::arg("x"),
             "Returns the value at x by the compensated Horner scheme, as accurate as Horner's in "
             "twice the precision.");
}

// The operators: negation, division by a number, powers, and the binary
// operators of the table.
void define_arithmetic(polynomial_class& polynomial) {
    polynomial
        .def(
            "__neg__", [](const polynome& p) { return -p; }, "Returns -p.")
        .def(
            "__pos__", [](const polynome& p) { return p; }, "Returns a copy of p.")
        .def(
            "__truediv__",
            [](const polynome& p, py::handle k) -> py::object {
                // numpy's classes refuse a bool divisor too.
                const auto v = PyBool_Check(k.ptr()) ? std::nullopt : scalar_of(k);
                if (v) {
                    return std::visit([&](const auto& d) { return py::cast(p / d); }, *v);
                }
                refuse_numpy_series(k);
                return not_implemented();
            },
            py::arg("k"),
            "Returns p / k for a number k, each coefficient by the robust division, IEEE's "
            "infinities and NaN for k = 0 (numpy's Polynomial raises ZeroDivisionError there); use "
            "// for a polynomial divisor.")
        .def("__pow__", &power, py::arg("n"),
             "Returns p ** n by binary powering, n an integer or a float equal to one, as numpy's; "
             "raises ValueError for n < 0, another float or a degree past 2**31 - 1 (before any "
             "work), OverflowError for an n beyond an int.");
    for (const binary_method& op : binary_operators) {
        polynomial.def(op.name, op.apply, py::arg(op.argument), op.doc);
    }
}

// Derivatives, integrals, the conjugate and the scalar product.
void define_calculus(polynomial_class& polynomial) {
    polynomial
        .def("deriv", &derivatives, py::arg("m") = 1, py::arg("scl") = 1,
             "Returns the m-th derivative, each step differentiating scl * p as numpy's does; a "
             "constant's derivative has degree -1 (no coefficient), and stays so.")
        .def("integ", &integrals, py::arg("m") = 1, py::arg("k") = py::list(), py::arg("lbnd") = 0,
             py::arg("scl") = 1,
             "Returns the m-th integral as numpy's: m times the primitive of scl * p plus the "
             "constant that makes its value at lbnd the next of k (0 when k runs out); with k 0 "
             "and lbnd 0, the primitive itself.")
        .def(
            "integral", [](const polynome& p) { return to_python(p.integral()); },
            "Returns the integral over [binf, bsup].")
        .def("conj", &polynome::conjuge,
             "Returns the polynomial of the conjugate coefficients, on [0, 1].")
        .def(
            "dot",
            [](const polynome& p, const polynome& q) {
                return to_python(released([&] { return (p, q); }));
            },
            py::arg("q"),
            "Returns the L2 scalar product: p times q's conjugate, integrated over p's interval.")
        .def(
            "norm2",
            [](const polynome& p) { return to_python(released([&] { return p.norm2(); })); },
            "Returns the squared L2 norm p.dot(p), a complex number.");
}

// Comparisons and numpy's and Python's protocols of a value.
void define_comparison(polynomial_class& polynomial) {
    polynomial
        .def("same_coefficients", &polynome::same_coefficients, py::arg("q"),
             "Returns True when q has equal coefficient values up to the effective degree; bounds "
             "are ignored.")
        .def("identical", &polynome::identical, py::arg("q"),
             "Returns True when q has the same degree, bounds and coefficient bits.")
        .def(
            "__eq__",
            [](const polynome& p, py::handle q) -> py::object {
                const polynome* other = polynomial_in(q);
                return other ? py::bool_(equal(p, *other)) : not_implemented();
            },
            py::arg("q"), "Returns True for the same degree, bounds and coefficient values.")
        .def(
            "__ne__",
            [](const polynome& p, py::handle q) -> py::object {
                const polynome* other = polynomial_in(q);
                return other ? py::bool_(!equal(p, *other)) : not_implemented();
            },
            py::arg("q"), "Returns the negation of ==.")
        .def("__array__", &as_object_array, py::arg("dtype") = py::none(),
             "Returns a 0-d object array holding the polynomial: numpy sees a scalar, not its "
             "coefficients.")
        .def("__str__", &text, "Returns the text form (c0)x^0 + (c1)x^1 + ...")
        .def("__repr__", &representation, "Returns an expression that builds an equal polynomial.");
}

} // namespace

void register_polynomial(py::module_& m) {
    py::class_<polynome> polynomial(m, "Polynomial", py::is_final(), R"doc(
A polynomial with complex coefficients over the interval [binf, bsup].

Every result is the C++ library's, bit for bit: products, quotients,
evaluation and calculus each round in a documented order, the same on
every machine and thread count. Polynomials are immutable.

It follows numpy.polynomial.Polynomial where the two meet (the constant term
first, degree(), coef, copy, cutdeg, truncate, trim, linspace,
has_samecoef, deriv, integ, fromroots, roots) and keeps its own meaning
elsewhere: [binf, bsup] is the interval of integral() and dot(), not a
domain, and no domain or window maps x. A numpy Polynomial whose domain
equals its window converts both ways (Polynomial(p), to_numpy()); numpy's
ufuncs, numpy arrays as operands and numpy's other classes raise TypeError.

== and != compare degree, bounds and coefficient values; the C++ ordering
by norm is not bound to < and >.
)doc");
    // Named as users import them, which pickle follows too.
    polynomial.attr("__module__") = "vandrel";
    // Not an array: numpy's ufuncs and operators defer to (and so refuse)
    // it, as numpy's own polynomial classes do.
    polynomial.attr("__array_ufunc__") = py::none();
    define_construction(polynomial);
    define_coefficients(polynomial);
    define_evaluation(polynomial);
    define_arithmetic(polynomial);
    define_calculus(polynomial);
    define_comparison(polynomial);
    construct_in_new(polynomial);
    register_with_numpy_series(polynomial);
}

} // namespace vandrel::python
