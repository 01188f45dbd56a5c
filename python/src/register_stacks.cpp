// SPDX-License-Identifier: MIT
// numpy's polynomial functions over stacks of polynomials: convolve,
// polyval, polyroots, isolate_roots and polyfromroots, each polynomial of a stack one row
// of <vandrel/rows.hpp>. The arrays are only reshaped, broadcast and
// copied here; every value comes from the library.
#include "bindings.hpp"
#include "evaluation.hpp"
#include "numpy_arrays.hpp"
#include "released.hpp"

#include <vandrel/rows.hpp>

#include <pybind11/complex.h>
#include <pybind11/stl.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vandrel::python {
namespace {

using shape = std::vector<py::ssize_t>;

shape shape_of(const py::array& a) {
    return {a.shape(), a.shape() + a.ndim()};
}

py::object numpy() {
    return py::module_::import("numpy");
}

// a as a C-contiguous complex128 array, copied once if it is not one (a
// broadcast view, a transposed one).
complex_array contiguous(const py::object& a) {
    return complex_array::ensure(numpy().attr("ascontiguousarray")(a));
}

complex_array broadcast(const complex_array& a, const shape& to) {
    return contiguous(numpy().attr("broadcast_to")(a, py::tuple(py::cast(to))));
}

std::size_t product(const shape& s) {
    std::size_t n = 1;
    for (const py::ssize_t k : s) {
        n *= static_cast<std::size_t>(k);
    }
    return n;
}

complexe* writable(complex_array& a) {
    return reinterpret_cast<complexe*>(a.mutable_data());
}

// The degree of `width` coefficients (width ≥ 1); raises ValueError when no
// polynomial can have it, never reading another.
int degree_of(std::size_t width, const char* function) {
    if (width - 1 > static_cast<std::size_t>(INT_MAX)) {
        throw py::value_error(std::string(function) + ": " + std::to_string(width) +
                              " coefficients make a degree above 2^31 - 1");
    }
    return static_cast<int>(width - 1);
}

// f(), a bad row raised as ValueError naming its index in the stack.
template <class F> void naming_rows(const char* function, const shape& rows, F&& f) {
    try {
        released(f);
    } catch (const vandrel::row_error& e) {
        const py::tuple index = numpy().attr("unravel_index")(e.row(), py::tuple(py::cast(rows)));
        std::string at;
        for (const py::handle i : index) {
            at += (at.empty() ? "" : ", ") + py::cast<std::string>(py::str(i));
        }
        throw py::value_error(std::string(function) + ": c[" + at + "]: " + e.reason());
    }
}

// The zeros of c: a polynomial's (1-D, as Polynomial(c).roots()), or of each
// row of a stack, its last axis the coefficients.
py::array polyroots(py::handle c, bool refine, int precision_cap) {
    const vandrel::root_options options{refine, precision_cap};
    const complex_array a = numbers(c, "c");
    if (a.ndim() == 0 || a.shape(a.ndim() - 1) == 0) {
        throw py::value_error("polyroots: c holds no coefficient");
    }
    if (a.ndim() == 1) {
        const polynome p = polynomial_of(c, "c", 0, 1);
        return owning_array(released([&] { return p.roots(options); }));
    }
    shape rows = shape_of(a);
    const auto width = static_cast<std::size_t>(rows.back());
    rows.pop_back();
    shape out_shape = rows;
    out_shape.push_back(static_cast<py::ssize_t>(width - 1));
    if (product(rows) == 0) {
        return complex_array(out_shape);
    }
    const int degree = degree_of(width, "polyroots");
    complex_array out(out_shape);
    complexe* into = writable(out);
    naming_rows("polyroots", rows,
                [&] { vandrel::roots_of_rows(values(a), product(rows), degree, into, options); });
    return std::move(out);
}

// The discs of the zeros of c, as polyroots gives the zeros: arrays of
// their centers, radii, clusters, multiplicities and rounded flags.
py::tuple isolate_roots(py::handle c, bool refine, int precision_cap) {
    const vandrel::root_options options{refine, precision_cap};
    const complex_array a = numbers(c, "c");
    if (a.ndim() == 0 || a.shape(a.ndim() - 1) == 0) {
        throw py::value_error("isolate_roots: c holds no coefficient");
    }
    shape rows = shape_of(a);
    const auto width = static_cast<std::size_t>(rows.back());
    rows.pop_back();
    std::vector<vandrel::root> discs;
    shape out_shape = rows;
    if (a.ndim() == 1) {
        const polynome p = polynomial_of(c, "c", 0, 1);
        discs = released([&] { return p.isolate_roots(options); });
        out_shape.push_back(static_cast<py::ssize_t>(discs.size()));
    } else {
        out_shape.push_back(static_cast<py::ssize_t>(width - 1));
        if (product(rows) > 0) {
            const int degree = degree_of(width, "isolate_roots");
            discs.resize(product(rows) * static_cast<std::size_t>(degree));
            naming_rows("isolate_roots", rows, [&] {
                vandrel::isolate_roots_of_rows(values(a), product(rows), degree, discs.data(),
                                               options);
            });
        }
    }
    complex_array center(out_shape);
    py::array_t<double> radius(out_shape);
    py::array_t<std::int64_t> cluster(out_shape);
    py::array_t<std::int64_t> multiplicity(out_shape);
    py::array_t<bool> rounded(out_shape);
    complexe* centers = writable(center);
    for (std::size_t i = 0; i < discs.size(); ++i) {
        centers[i] = discs[i].center;
        radius.mutable_data()[i] = discs[i].radius;
        cluster.mutable_data()[i] = discs[i].cluster;
        multiplicity.mutable_data()[i] = discs[i].multiplicity;
        rounded.mutable_data()[i] = discs[i].rounded;
    }
    return py::make_tuple(center, radius, cluster, multiplicity, rounded);
}

// The coefficients of the product of (x - r) over r's last axis.
py::array polyfromroots(py::handle r) {
    complex_array a = numbers(r, "r");
    if (a.ndim() == 0) {
        a = contiguous(a.attr("reshape")(1));
    }
    shape rows = shape_of(a);
    const auto n = static_cast<std::size_t>(rows.back());
    rows.pop_back();
    shape out_shape = rows;
    out_shape.push_back(static_cast<py::ssize_t>(n + 1));
    if (product(rows) == 0) {
        return complex_array(out_shape);
    }
    if (n > static_cast<std::size_t>(INT_MAX)) {
        throw py::value_error("polyfromroots: " + std::to_string(n) +
                              " roots make a degree above 2^31 - 1");
    }
    complex_array out(out_shape);
    complexe* into = writable(out);
    released([&] { vandrel::from_roots_of_rows(values(a), product(rows), n, into); });
    return std::move(out);
}

// numpy's polyval: c's first axis holds the coefficients, its others index
// polynomials; with tensor, each polynomial at every x (shape c.shape[1:] +
// x.shape), else x broadcast against c.shape[1:], each polynomial at the
// points over it.
py::object polyval(py::handle x, py::handle c, bool tensor) {
    const complex_array coefficients = numbers(c, "c");
    if (coefficients.ndim() == 0 || coefficients.shape(0) == 0) {
        throw py::value_error("polyval: c holds no coefficient");
    }
    if (coefficients.ndim() == 1) {
        return evaluate(polynomial_of(c, "c", 0, 1), x);
    }
    if (py::isinstance<polynome>(x)) {
        throw py::type_error("x: a Polynomial is not a point (composition is not supported)");
    }
    const py::object np = numpy();
    const complex_array points = numbers(x, "x");
    const auto width = static_cast<std::size_t>(coefficients.shape(0));
    if (width == 0) {
        throw py::value_error("polyval: c holds no coefficient");
    }
    const shape polys(coefficients.shape() + 1, coefficients.shape() + coefficients.ndim());
    // No polynomial, or no point: the empty result of numpy's shape.
    const auto empty = [&](const shape& of) { return product(polys) == 0 || product(of) == 0; };
    if (tensor) {
        shape out_shape = polys;
        const shape at = shape_of(points);
        out_shape.insert(out_shape.end(), at.begin(), at.end());
        complex_array out(out_shape);
        if (empty(at)) {
            return std::move(out);
        }
        const int degree = degree_of(width, "polyval");
        // One row per polynomial, its coefficients contiguous.
        const complex_array rows = contiguous(np.attr("moveaxis")(coefficients, 0, -1));
        complexe* into = writable(out);
        released([&] {
            vandrel::evaluate_rows(values(rows), product(polys), degree, values(points),
                                   product(at), into);
        });
        return std::move(out);
    }
    // x broadcast against the polynomials: numpy's layout, each point of
    // polynomial r at r's place in the trailing axes, read as columns.
    const shape all = py::cast<shape>(np.attr("broadcast_shapes")(
        py::tuple(py::cast(polys)), py::tuple(py::cast(shape_of(points)))));
    if (empty(all)) {
        return complex_array(all);
    }
    const int degree = degree_of(width, "polyval");
    const std::size_t lead = all.size() - polys.size();
    const shape over(all.begin() + static_cast<std::ptrdiff_t>(lead), all.end());
    shape full{static_cast<py::ssize_t>(width)};
    full.insert(full.end(), over.begin(), over.end());
    const complex_array columns = broadcast(coefficients, full);
    const complex_array at = broadcast(points, all);
    complex_array out(all);
    complexe* into = writable(out);
    released([&] {
        vandrel::evaluate_columns_at_own_points(values(columns), product(over), degree, values(at),
                                                product(all) / product(over), into);
    });
    return std::move(out);
}

// numpy.convolve for 1-D a and b; over stacks, the product of each pair of
// rows, the leading axes broadcast.
py::array convolve(py::handle a, py::handle b) {
    const complex_array x = numbers(a, "a");
    const complex_array y = numbers(b, "b");
    if (x.ndim() <= 1 && y.ndim() <= 1) {
        const polynome p = polynomial_of(a, "a", 0, 1);
        const polynome q = polynomial_of(b, "b", 0, 1);
        if (p.size() == 0 || q.size() == 0) {
            throw py::value_error(p.size() == 0 ? "convolve: a is empty" : "convolve: b is empty");
        }
        return owning_array(released([&] { return p * q; }));
    }
    if (x.ndim() == 0 || y.ndim() == 0 || x.shape(x.ndim() - 1) == 0 ||
        y.shape(y.ndim() - 1) == 0) {
        throw py::value_error("convolve: a and b need a last axis of coefficients");
    }
    shape lx = shape_of(x);
    shape ly = shape_of(y);
    const auto n = lx.back();
    const auto m = ly.back();
    lx.pop_back();
    ly.pop_back();
    const shape rows = py::cast<shape>(
        numpy().attr("broadcast_shapes")(py::tuple(py::cast(lx)), py::tuple(py::cast(ly))));
    shape out_shape = rows;
    out_shape.push_back(n + m - 1);
    if (product(rows) == 0) {
        return complex_array(out_shape);
    }
    const int degree_a = degree_of(static_cast<std::size_t>(n), "convolve");
    const int degree_b = degree_of(static_cast<std::size_t>(m), "convolve");
    complex_array out(out_shape);
    shape sx = rows;
    sx.push_back(n);
    shape sy = rows;
    sy.push_back(m);
    const complex_array left = broadcast(x, sx);
    const complex_array right = broadcast(y, sy);
    complexe* into = writable(out);
    released([&] {
        vandrel::multiply_rows(values(left), degree_a, values(right), degree_b, product(rows),
                               into);
    });
    return std::move(out);
}

} // namespace

void register_stacks(py::module_& m) {
    m.def("convolve", &convolve, py::arg("a"), py::arg("b"),
          "Returns the full discrete convolution of a and b as complex128: for 1-D a and b, "
          "numpy.convolve(a, b); for stacks, the last axes hold the sequences, the leading axes "
          "broadcast, and each pair is convolved. Each output is summed in the library's exact "
          "order.");
    m.def("polyval", &polyval, py::arg("x"), py::arg("c"), py::arg("tensor") = true,
          "Returns numpy.polynomial.polynomial.polyval(x, c, tensor), each value bit for bit "
          "Polynomial(column)(point): c's first axis holds the coefficients, constant first, and "
          "its other axes index polynomials; with tensor, every polynomial at every x (shape "
          "c.shape[1:] + x.shape), else x broadcast against c.shape[1:].");
    m.def("polyroots", &polyroots, py::arg("c"), py::arg("refine") = true,
          py::arg("precision_cap") = vandrel::root_options{}.precision_cap,
          "Returns the zeros of the polynomial of coefficients c (constant first) as "
          "Polynomial(c).roots() does; for a stack (c of two dimensions or more, the last axis "
          "holding each polynomial's coefficients), each row's degree zeros, a row of lower "
          "effective degree ending with inf for the zeros gone to infinity. Raises ValueError "
          "naming the row for a NaN or infinite coefficient or a zero polynomial, before "
          "anything is computed. The zeros carry no sign of one the precision cap stopped "
          "(correct in a valid disc but not rounded): isolate_roots gives each one's flag.");
    m.def("isolate_roots", &isolate_roots, py::arg("c"), py::arg("refine") = true,
          py::arg("precision_cap") = vandrel::root_options{}.precision_cap,
          "Returns the discs of the zeros of c, in the order and shape polyroots gives the zeros, "
          "as arrays (center, radius, cluster, multiplicity, rounded): each closed disc provably "
          "holds `multiplicity` zeros, and `rounded` says its center is the zero correctly "
          "rounded; False where the precision cap stopped the refinement, where polyroots gives "
          "the center with no sign of it. A stack's zeros gone to infinity come last with center "
          "and radius inf.");
    m.def("polyfromroots", &polyfromroots, py::arg("r"),
          "Returns the coefficients, constant first, of the product of the factors (x - r_k) "
          "over r's last axis, as Polynomial.fromroots gives them: for a stack of roots, one row "
          "of coefficients per row of roots.");
}

} // namespace vandrel::python
