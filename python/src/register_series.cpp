// SPDX-License-Identifier: MIT
// The computations behind vandrel.polynomial, numpy's power-series module:
// each over coefficient arrays of one kind, float64 (through the library's
// real path, <vandrel/real.hpp>) or complex128 (through polynome), which
// the Python layer chooses and converts to. Shapes, dtypes, trimming and
// numpy's conventions are the Python layer's; every value is computed here.
#include "bindings.hpp"
#include "numpy_arrays.hpp"
#include "released.hpp"

#include <vandrel/real.hpp>
#include <vandrel/rows.hpp>
#include <vandrel/series.hpp>

#include <pybind11/complex.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <climits>
#include <complex>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vandrel::python {
namespace {

using real_array = py::array_t<double, contiguous_aligned>;
using cplx = std::complex<double>;

bool complex_kind(const py::array& a) {
    return a.dtype().kind() == 'c';
}

real_array real_of(const py::array& a) {
    return real_array::ensure(a);
}

complex_array complex_of(const py::array& a) {
    return complex_array::ensure(a);
}

std::vector<py::ssize_t> shape_of(const py::array& a) {
    return {a.shape(), a.shape() + a.ndim()};
}

py::array real_result(std::vector<double>&& v) {
    real_array out(static_cast<py::ssize_t>(v.size()));
    std::copy(v.begin(), v.end(), out.mutable_data());
    return std::move(out);
}

py::array complex_result(const polynome& p) {
    complex_array out(static_cast<py::ssize_t>(p.size()));
    std::copy(p.begin(), p.end(), reinterpret_cast<complexe*>(out.mutable_data()));
    return std::move(out);
}

polynome polynomial_from(const py::array& a) {
    const complex_array c = complex_of(a);
    const complexe* v = values(c);
    return {v, v + c.size()};
}

// The degree of `size` coefficients; ValueError past an int.
void check_size(std::size_t size, const char* function) {
    if (size == 0 || size - 1 > static_cast<std::size_t>(INT_MAX)) {
        throw py::value_error(std::string(function) + ": " + std::to_string(size) +
                              " coefficients make no polynomial of degree 0 to 2^31 - 1");
    }
}

// a + b, or a - b, at the larger length, the missing coefficients 0.
py::array sum(const py::array& a, const py::array& b, bool subtract) {
    if (complex_kind(a)) {
        const polynome p = polynomial_from(a);
        const polynome q = polynomial_from(b);
        return complex_result(subtract ? p - q : p + q);
    }
    const real_array x = real_of(a);
    const real_array y = real_of(b);
    const auto n = static_cast<std::size_t>(std::max(x.size(), y.size()));
    std::vector<double> out(n);
    const auto na = static_cast<std::size_t>(x.size());
    const auto nb = static_cast<std::size_t>(y.size());
    if (subtract) {
        vandrel::real::subtract(x.data(), na, y.data(), nb, out.data());
    } else {
        vandrel::real::add(x.data(), na, y.data(), nb, out.data());
    }
    return real_result(std::move(out));
}

py::array product(const py::array& a, const py::array& b) {
    check_size(static_cast<std::size_t>(a.size() + b.size() - 1), "polymul");
    if (complex_kind(a)) {
        const polynome p = polynomial_from(a);
        const polynome q = polynomial_from(b);
        return complex_result(released([&] { return p * q; }));
    }
    const real_array x = real_of(a);
    const real_array y = real_of(b);
    real_array out(x.size() + y.size() - 1);
    double* o = out.mutable_data();
    released([&] {
        vandrel::real::multiply(x.data(), static_cast<std::size_t>(x.size()), y.data(),
                                static_cast<std::size_t>(y.size()), o);
    });
    return std::move(out);
}

py::tuple quotient(const py::array& a, const py::array& b) {
    if (complex_kind(a)) {
        const polynome p = polynomial_from(a);
        const polynome q = polynomial_from(b);
        const auto qr = released([&] { return polynome::divmod(p, q); });
        return py::make_tuple(complex_result(qr.first), complex_result(qr.second));
    }
    const real_array x = real_of(a);
    const real_array y = real_of(b);
    auto qr = released([&] {
        return vandrel::real::divmod(x.data(), static_cast<std::size_t>(x.size()), y.data(),
                                     static_cast<std::size_t>(y.size()));
    });
    return py::make_tuple(real_result(std::move(qr.first)), real_result(std::move(qr.second)));
}

py::array power(const py::array& a, int n) {
    const polynome p = polynomial_from(a);
    const polynome result = released([&] { return ::pow(p, n); });
    return complex_result(result);
}

// c's values at every point of x (any shape, flattened), as x's shape.
py::array values_at(const py::array& c, const py::array& x) {
    const std::vector<py::ssize_t> shape = shape_of(x);
    const auto n = static_cast<std::size_t>(x.size());
    if (!complex_kind(c) && !complex_kind(x)) {
        const real_array coefficients = real_of(c);
        const real_array points = real_of(x);
        real_array out(shape);
        released([&] {
            vandrel::real::evaluate(coefficients.data(), static_cast<std::size_t>(c.size()),
                                    points.data(), n, out.mutable_data());
        });
        return std::move(out);
    }
    const complex_array points = complex_of(x);
    complex_array out(shape);
    auto* into = reinterpret_cast<complexe*>(out.mutable_data());
    if (!complex_kind(c)) {
        const real_array coefficients = real_of(c);
        released([&] {
            vandrel::real::evaluate(coefficients.data(), static_cast<std::size_t>(c.size()),
                                    values(points), n, into);
        });
    } else {
        const polynome p = polynomial_from(c);
        released([&] { p.evaluate(values(points), n, into); });
    }
    return std::move(out);
}

// Each row of c (rows × width) at every point of x: rows × points, real
// when both are.
py::array rows_at(const py::array& c, const py::array& x) {
    const auto rows = static_cast<std::size_t>(c.shape(0));
    const auto width = static_cast<std::size_t>(c.shape(1));
    const auto n = static_cast<std::size_t>(x.size());
    check_size(width, "polyval");
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(rows),
                                         static_cast<py::ssize_t>(n)};
    if (!complex_kind(c) && !complex_kind(x)) {
        const real_array coefficients = real_of(c);
        const real_array points = real_of(x);
        real_array out(shape);
        double* into = out.mutable_data();
        released([&] {
            for (std::size_t r = 0; r < rows; ++r) {
                vandrel::real::evaluate(coefficients.data() + r * width, width, points.data(), n,
                                        into + r * n);
            }
        });
        return std::move(out);
    }
    const complex_array coefficients = complex_of(c);
    const complex_array points = complex_of(x);
    complex_array out(shape);
    auto* into = reinterpret_cast<complexe*>(out.mutable_data());
    released([&] {
        vandrel::evaluate_rows(values(coefficients), rows, static_cast<int>(width - 1),
                               values(points), n, into);
    });
    return std::move(out);
}

// Each column of c (width × count) at its own points, x's columns (points ×
// count).
py::array columns_at(const complex_array& c, const complex_array& x) {
    const auto width = static_cast<std::size_t>(c.shape(0));
    const auto count = static_cast<std::size_t>(c.shape(1));
    check_size(width, "polyval");
    complex_array out({x.shape(0), x.shape(1)});
    auto* into = reinterpret_cast<complexe*>(out.mutable_data());
    released([&] {
        vandrel::evaluate_columns_at_own_points(values(c), count, static_cast<int>(width - 1),
                                                values(x), static_cast<std::size_t>(x.shape(0)),
                                                into);
    });
    return std::move(out);
}

// One row of coefficients, computed by the library: a polynome for
// complex128 rows, doubles through <vandrel/real.hpp> for float64 ones.
using real_row = std::vector<double>;

polynome row_of(const complexe* c, std::size_t n) {
    return {c, c + n};
}
real_row row_of(const double* c, std::size_t n) {
    return {c, c + n};
}
polynome scaled(const complexe& k, const polynome& p) {
    return k * p;
}
real_row scaled(double k, const real_row& p) {
    real_row out(p.size());
    vandrel::real::scale(k, p.data(), p.size(), out.data());
    return out;
}
polynome derivative_of(const polynome& p) {
    return p.derivative();
}
real_row derivative_of(const real_row& p) {
    return vandrel::real::derivative(p.data(), p.size());
}
polynome primitive_of(const polynome& p) {
    return p.primitive();
}
real_row primitive_of(const real_row& p) {
    return vandrel::real::primitive(p.data(), p.size());
}
polynome plus(const polynome& p, const complexe& constant) {
    return p + constant;
}
real_row plus(const real_row& p, double constant) {
    real_row out(p.size());
    vandrel::real::add(p.data(), p.size(), &constant, 1, out.data());
    return out;
}
// p plus the constant that makes its value at x the given one.
polynome through(const polynome& p, const complexe& x, const complexe& value) {
    return p + (value - p(x));
}
real_row through(const real_row& p, double x, double value) {
    double at = 0;
    vandrel::real::evaluate(p.data(), p.size(), &x, 1, &at);
    double shift = 0;
    vandrel::real::subtract(&value, 1, &at, 1, &shift);
    return plus(p, shift);
}
bool is_one(const complexe& k) {
    return k.reel() == 1 && k.img() == 0;
}
bool is_zero_constant(const polynome& p) {
    return p.degre() == 0 && p[0].reel() == 0 && p[0].img() == 0;
}
bool is_zero_constant(const real_row& p) {
    return p.size() == 1 && p[0] == 0;
}

// The numpy array of a library value's type: complex128 for complexe.
template <class Value>
using array_of = py::array_t<std::conditional_t<std::is_same_v<Value, complexe>, cplx, double>,
                             contiguous_aligned>;

// The m-th derivative (0 < m < n) of each row of c (rows × n), each step
// of scl · c as numpy's: rows × (n - m).
template <class Value> py::array derivatives_of(const array_of<Value>& c, int m, const Value& scl) {
    const auto rows = static_cast<std::size_t>(c.shape(0));
    const auto n = static_cast<std::size_t>(c.shape(1));
    const std::size_t width = n - static_cast<std::size_t>(m);
    array_of<Value> out({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(width)});
    const bool unscaled = is_one(complexe(scl));
    const auto* from = reinterpret_cast<const Value*>(c.data());
    auto* into = reinterpret_cast<Value*>(out.mutable_data());
    for (std::size_t r = 0; r < rows; ++r) {
        auto p = row_of(from + r * n, n);
        for (int i = 0; i < m; ++i) {
            p = derivative_of(unscaled ? p : scaled(scl, p));
        }
        std::copy(p.begin(), p.end(), into + r * width);
    }
    return std::move(out);
}

// c's rows as the library's values: complexe for complex128.
py::array derivatives(const py::array& c, int m, cplx scl) {
    if (complex_kind(c)) {
        return derivatives_of<complexe>(complex_of(c), m, complexe(scl));
    }
    return derivatives_of<double>(real_of(c), m, scl.real());
}

// The m-th integral of each row of c as numpy's polyint: each step the
// primitive of scl · c plus the constant that makes its value at lbnd the
// next of k, where every row a zero constant the integral is the constant
// itself.
template <class Value>
py::array integrals_of(const array_of<Value>& c, int m, const std::vector<Value>& k,
                       const Value& lbnd, const Value& scl) {
    const auto rows = static_cast<std::size_t>(c.shape(0));
    const auto n = static_cast<std::size_t>(c.shape(1));
    const bool unscaled = is_one(complexe(scl));
    const auto* from = reinterpret_cast<const Value*>(c.data());
    std::vector<decltype(row_of(from, n))> out;
    out.reserve(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        out.push_back(row_of(from + r * n, n));
    }
    for (int i = 0; i < m; ++i) {
        const Value& constant = k[static_cast<std::size_t>(i)];
        const bool zeros =
            std::all_of(out.begin(), out.end(), [](const auto& p) { return is_zero_constant(p); });
        for (auto& p : out) {
            if (!unscaled) {
                p = scaled(scl, p);
            }
            p = zeros ? plus(p, constant) : through(primitive_of(p), lbnd, constant);
        }
    }
    const auto width = static_cast<py::ssize_t>(out.empty() ? 1 : out.front().size());
    array_of<Value> result({static_cast<py::ssize_t>(rows), width});
    auto* into = reinterpret_cast<Value*>(result.mutable_data());
    for (std::size_t r = 0; r < rows; ++r) {
        std::copy(out[r].begin(), out[r].end(), into + r * static_cast<std::size_t>(width));
    }
    return std::move(result);
}

py::array integrals(const py::array& c, int m, const std::vector<cplx>& k, cplx lbnd, cplx scl) {
    if (complex_kind(c)) {
        std::vector<complexe> constants(k.begin(), k.end());
        return integrals_of<complexe>(complex_of(c), m, constants, complexe(lbnd), complexe(scl));
    }
    std::vector<double> constants(k.size());
    std::transform(k.begin(), k.end(), constants.begin(), [](const cplx& v) { return v.real(); });
    return integrals_of<double>(real_of(c), m, constants, lbnd.real(), scl.real());
}

py::array factors(const py::array& r) {
    if (complex_kind(r)) {
        const complex_array roots = complex_of(r);
        const complexe* v = values(roots);
        return complex_result(released(
            [&] { return polynome::from_roots(v, v + static_cast<std::size_t>(roots.size())); }));
    }
    const real_array roots = real_of(r);
    return real_result(released([&] {
        return vandrel::real::from_roots(roots.data(), static_cast<std::size_t>(roots.size()));
    }));
}

py::array zeros(const py::array& c) {
    std::vector<complexe> z;
    if (complex_kind(c)) {
        const polynome p = polynomial_from(c);
        z = released([&] { return p.roots(); });
    } else {
        const real_array coefficients = real_of(c);
        z = released([&] {
            return vandrel::real::roots(coefficients.data(),
                                        static_cast<std::size_t>(coefficients.size()));
        });
    }
    return owning_array(std::move(z));
}

// The powers x^0 to x^degree of every point: points × (degree + 1).
py::array vandermonde(const py::array& x, std::size_t degree) {
    const auto n = static_cast<std::size_t>(x.size());
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(n),
                                         static_cast<py::ssize_t>(degree + 1)};
    if (complex_kind(x)) {
        const complex_array points = complex_of(x);
        complex_array out(shape);
        vandrel::vandermonde(values(points), n, degree,
                             reinterpret_cast<complexe*>(out.mutable_data()));
        return std::move(out);
    }
    const real_array points = real_of(x);
    real_array out(shape);
    vandrel::vandermonde(points.data(), n, degree, out.mutable_data());
    return std::move(out);
}

// The companion matrix of c (n + 1 ≥ 3 coefficients): ones below the
// diagonal and the last column 0 - c[k] / c[n].
py::array companion(const py::array& c) {
    const auto n = static_cast<std::size_t>(c.size()) - 1;
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(n), static_cast<py::ssize_t>(n)};
    if (complex_kind(c)) {
        const complex_array coefficients = complex_of(c);
        complex_array out(shape);
        auto* m = reinterpret_cast<complexe*>(out.mutable_data());
        vandrel::companion_matrix(values(coefficients), n, m);
        return std::move(out);
    }
    const real_array coefficients = real_of(c);
    real_array out(shape);
    vandrel::companion_matrix(coefficients.data(), n, out.mutable_data());
    return std::move(out);
}

// The products of each row's values of a and b: rows × (p · q).
py::array outer(const py::array& a, const py::array& b) {
    const auto rows = static_cast<std::size_t>(a.shape(0));
    const auto p = static_cast<std::size_t>(a.shape(1));
    const auto q = static_cast<std::size_t>(b.shape(1));
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(rows),
                                         static_cast<py::ssize_t>(p * q)};
    if (complex_kind(a)) {
        const complex_array x = complex_of(a);
        const complex_array y = complex_of(b);
        complex_array out(shape);
        vandrel::outer_products(values(x), rows, p, values(y), q,
                                reinterpret_cast<complexe*>(out.mutable_data()));
        return std::move(out);
    }
    const real_array x = real_of(a);
    const real_array y = real_of(b);
    real_array out(shape);
    vandrel::outer_products(x.data(), rows, p, y.data(), q, out.mutable_data());
    return std::move(out);
}

// The product over the roots (r's first axis) of x - r_i, at each point of
// x against the roots over it: x (points) and r (roots × points).
// The product over the roots of x - r_i at every point x (flattened): r
// 1-D, roots shared by every point, or (roots × points), each point's own.
py::array root_products(const py::array& x, const py::array& r) {
    const auto points = static_cast<std::size_t>(x.size());
    const auto roots = static_cast<std::size_t>(r.shape(0));
    const std::size_t root_step = r.ndim() == 1 ? 1 : points;
    const std::size_t point_step = r.ndim() == 1 ? 0 : 1;
    if (!complex_kind(x) && !complex_kind(r)) {
        const real_array at = real_of(x);
        const real_array of = real_of(r);
        real_array out(static_cast<py::ssize_t>(points));
        double* into = out.mutable_data();
        released([&] {
            vandrel::root_products(at.data(), points, of.data(), roots, root_step, point_step,
                                   into);
        });
        return std::move(out);
    }
    const complex_array at = complex_of(x);
    const complex_array of = complex_of(r);
    complex_array out(static_cast<py::ssize_t>(points));
    auto* into = reinterpret_cast<complexe*>(out.mutable_data());
    released([&] {
        vandrel::root_products(values(at), points, values(of), roots, root_step, point_step, into);
    });
    return std::move(out);
}

// numpy's polyfit past its checks: x (m points), y (m × k), the degrees to
// fit (ascending), the weights or None, rcond (< 0 for numpy's default).
// Returns (c, residuals, rank, singular values), c of the degrees' rows.
py::tuple least_squares(const py::array& x, const py::array& y,
                        const std::vector<std::size_t>& degrees, const py::object& w,
                        double rcond) {
    const auto m = static_cast<std::size_t>(x.shape(0));
    const auto k = static_cast<std::size_t>(y.ndim() == 2 ? y.shape(1) : 1);
    real_array weights;
    if (!w.is_none()) {
        weights = real_of(w);
    }
    const double* weight = w.is_none() ? nullptr : weights.data();
    std::vector<double> residuals(k);
    const std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(degrees.size()),
                                         static_cast<py::ssize_t>(k)};
    vandrel::fit_summary summary;
    py::array c;
    if (complex_kind(x) || complex_kind(y)) {
        const complex_array points = complex_of(x);
        const complex_array data = complex_of(y);
        complex_array out(shape);
        auto* into = reinterpret_cast<complexe*>(out.mutable_data());
        summary = released([&] {
            return vandrel::fit_powers(values(points), m, values(data), k, weight, degrees.data(),
                                       degrees.size(), rcond, into, residuals.data());
        });
        c = std::move(out);
    } else {
        const real_array points = real_of(x);
        const real_array data = real_of(y);
        real_array out(shape);
        summary = released([&] {
            return vandrel::fit_powers(points.data(), m, data.data(), k, weight, degrees.data(),
                                       degrees.size(), rcond, out.mutable_data(), residuals.data());
        });
        c = std::move(out);
    }
    return py::make_tuple(c, py::cast(residuals), summary.rank, py::cast(summary.singular_values));
}

} // namespace

void register_series(py::module_& m) {
    m.def("_series_sum", &sum, py::arg("a"), py::arg("b"), py::arg("subtract"),
          "a + b or a - b, at the larger length.");
    m.def("_series_product", &product, py::arg("a"), py::arg("b"), "The product a · b.");
    m.def("_series_quotient", &quotient, py::arg("a"), py::arg("b"),
          "(quotient, remainder) of the long division of a by b.");
    m.def("_series_power", &power, py::arg("c"), py::arg("n"), "c ** n, complex128.");
    m.def("_series_values", &values_at, py::arg("c"), py::arg("x"), "c's values at x, x's shape.");
    m.def("_series_rows_at", &rows_at, py::arg("c"), py::arg("x"),
          "Each row of c at every point of x.");
    m.def("_series_columns_at", &columns_at, py::arg("c"), py::arg("x"),
          "Each column of c at its own points.");
    m.def("_series_derivatives", &derivatives, py::arg("c"), py::arg("m"), py::arg("scl"),
          "The m-th derivative of each row of c, numpy's scaling.");
    m.def("_series_integrals", &integrals, py::arg("c"), py::arg("m"), py::arg("k"),
          py::arg("lbnd"), py::arg("scl"), "The m-th integral of each row of c, as numpy's.");
    m.def("_series_from_roots", &factors, py::arg("r"), "The product of x - r_k.");
    m.def("_series_roots", &zeros, py::arg("c"), "The zeros, complex128, sorted.");
    m.def("_series_vandermonde", &vandermonde, py::arg("x"), py::arg("degree"),
          "The powers x^0 to x^degree of every point.");
    m.def("_series_companion", &companion, py::arg("c"), "The companion matrix.");
    m.def("_series_outer", &outer, py::arg("a"), py::arg("b"),
          "The products of each row's values of a and b.");
    m.def("_series_root_products", &root_products, py::arg("x"), py::arg("r"),
          "The product over the roots r (1-D, or roots × points) of x - r_i.");
    m.def("_series_fit", &least_squares, py::arg("x"), py::arg("y"), py::arg("columns"),
          py::arg("w"), py::arg("rcond"),
          "The least-squares fit: (coefficients, residuals, rank, singular values).");
}

} // namespace vandrel::python
