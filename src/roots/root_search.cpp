// SPDX-License-Identifier: MIT
// The zeros of a polynomial by the Aberth–Ehrlich iteration (Ehrlich, "A
// modified Newton method for polynomials", 1967; Aberth, "Iteration methods
// for finding all zeros of a polynomial simultaneously", 1973), as Bini
// designed it for floating point ("Numerical computation of polynomial
// zeros by means of Aberth's method", Numerical Algorithms 13, 1996):
// starting points on the circles of the Newton polygon, Newton's correction
// from the reversed polynomial outside the unit circle so that nothing
// overflows, and a root left alone once its value is within the rounding
// noise of its evaluation. Every sweep is a Jacobi sweep: all corrections
// come from the previous iterates, so the split of the roots between
// threads changes no bit. A few sweeps with the compensated Horner scheme
// then polish each root: the approximations that the discs and the
// refinement start from.
#include "numeric/fp_guard.hpp"

#include "coefring.hpp"
#include "kernels/kernel_family.hpp"
#include "kernels/root_kernel.hpp"
#include "numeric/elementary.hpp"
#include "numeric/parts.hpp"
#include "numeric/robust_quotient.hpp"
#include "numeric/wide.hpp"
#include "roots/root_scaling.hpp"
#include "roots/root_search.hpp"
#include "roots/root_start.hpp"
#include "threads/cancellation.hpp"
#include "threads/worker_pool.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace vandrel::detail {
namespace {

// The iteration's bounds, as the header documents them.
constexpr int most_sweeps = 150;
constexpr int most_polishing_sweeps = 8;

// Work (roots × degree) per sweep from which the roots are split between
// threads, and the roots per task.
constexpr std::size_t threaded_sweep = std::size_t{1} << 13;
constexpr std::size_t roots_per_task = 16;

// z · (target / |z|), for z not 0.
complexe with_modulus(const complexe& z, double target) {
    const wide_real m = modulus(wide_of(z));
    const double factor = to_double(normal(target / m.m, -m.e));
    return parts::scale(factor, z);
}

// The point of modulus `target` in the direction of z, z not 0.
complexe with_modulus(const wide_complex& z, double target) {
    const wide_real m = modulus(z);
    return to_complexe(times(z, normal(target / m.m, 0, -m.e)));
}

// A plain polynomial's coefficients in both Horner orders with their
// moduli: from the top for |z| ≤ 1, from the bottom (the reversed
// polynomial) for |z| > 1. A wide one's in numbers with exponents apart.
struct sweep_context {
    std::size_t n = 0;
    bool wide = false;
    std::vector<complexe> from_top;
    std::vector<double> from_top_moduli;
    std::vector<complexe> from_bottom;
    std::vector<double> from_bottom_moduli;
    std::vector<wide_complex> wide_c;
    root_annulus annulus{0, 0, 0};
    const root_kernels* kernels = nullptr;
};

// Rounding noise of Horner's scheme: its value is within κ·u times the sum
// of the terms' moduli, κ = 2√2·n with room.
double noise_factor(std::size_t n) {
    return 4 * u * (static_cast<double>(n) + 1);
}

// One root's Newton correction p(z)/p'(z) and whether p(z) is lost in the
// rounding noise of its evaluation.
struct newton_step {
    complexe correction;
    bool settled;
};

bool within_noise(const complexe& value, double noise) {
    const double vr = parts::re(value);
    const double vi = parts::im(value);
    return (vr * vr) + (vi * vi) <= noise * noise;
}

// From Horner's sums at z (from the top) or at y = 1/z (from the bottom,
// the reversed polynomial r): p/p' = s/d, or z / (n - y·r'(y)/r(y)).
newton_step plain_newton(const sweep_context& ctx, const complexe& z, const complexe& y,
                         bool reversed, const complexe& s, const complexe& d, double size) {
    const bool settled = within_noise(s, noise_factor(ctx.n) * size);
    if (!reversed) {
        return {robust_quotient(s, d), settled};
    }
    const complexe ratio = robust_quotient(d, s);
    const complexe denominator =
        parts::sub(complexe(static_cast<double>(ctx.n), 0), parts::mul(y, ratio));
    return {robust_quotient(z, denominator), settled};
}

// x / y in wide numbers, y not 0.
wide_complex over(const wide_complex& x, const wide_complex& y) {
    const complexe q = robust_quotient(complexe(x.re, x.im), complexe(y.re, y.im));
    return normal(parts::re(q), parts::im(q), x.e - y.e);
}

wide_complex negated(const wide_complex& x) {
    return {-x.re, -x.im, x.e};
}

// A wide polynomial's Newton correction p(z)/p'(z), in wide numbers: near
// the ends of the doubles' range it may lie far beyond them.
struct wide_newton_step {
    wide_complex correction;
    bool settled;
};

// Horner's scheme at z in wide numbers, from the top.
wide_newton_step wide_newton(const sweep_context& ctx, const complexe& point) {
    const wide_complex z = wide_of(point);
    const wide_real zm = modulus(z);
    wide_complex s = ctx.wide_c[ctx.n];
    wide_complex d;
    wide_real a = modulus(s);
    for (std::size_t k = ctx.n; k-- > 0;) {
        d = plus(times(d, z), s);
        s = plus(times(s, z), ctx.wide_c[k]);
        a = plus(times(a, zm), modulus(ctx.wide_c[k]));
    }
    const bool settled = at_most(modulus(s), times(a, normal(noise_factor(ctx.n), 0)));
    if (is_zero(d)) {
        return {wide_complex{}, settled};
    }
    return {over(s, d), settled};
}

// Aberth's step N / (1 - N·S) of each root at index[0 .. count) of a wide
// polynomial, N its Newton correction and S the sum of 1/(z_i - z_j), all
// in wide numbers: iterates of any modulus, from the subnormals to the
// largest doubles, take steps that the doubles could neither hold nor
// invert.
void wide_steps(const sweep_context& ctx, const complexe* z, const std::size_t* index,
                std::size_t count, wide_complex* step, unsigned char* settled) {
    const wide_complex one = normal(1, 0, 0);
    for (std::size_t p = 0; p < count; ++p) {
        const std::size_t i = index[p];
        const wide_complex zi = wide_of(z[i]);
        wide_complex sum;
        bool apart = true;
        for (std::size_t j = 0; apart && j < ctx.n; ++j) {
            if (j != i) {
                const wide_complex difference = plus(zi, negated(wide_of(z[j])));
                apart = !is_zero(difference);
                sum = apart ? plus(sum, over(one, difference)) : sum;
            }
        }
        const wide_newton_step newton = wide_newton(ctx, z[i]);
        const wide_complex denominator = plus(one, negated(times(newton.correction, sum)));
        // An iterate that meets another takes no step, as 1/0 would make it.
        step[p] =
            !apart || is_zero(denominator) ? wide_complex{} : over(newton.correction, denominator);
        settled[p] = newton.settled ? 1 : 0;
    }
}

// One thread's arrays for aberth_steps, kept from call to call so that the
// sweeps of small polynomials allocate nothing.
struct step_scratch {
    std::vector<complexe> sum;
    std::vector<newton_step> newton;
    std::vector<std::size_t> which;
    std::vector<complexe> x;
    std::vector<double> xm;
    std::vector<complexe> value;
    std::vector<complexe> slope;
    std::vector<double> size;
};

// The Aberth step of each root at index[0 .. count) from the iterates z of
// a plain polynomial: N / (1 - N·S), N the Newton correction and S the sum
// of 1/(z_i - z_j). Polishing takes p's value from the compensated Horner
// scheme.
void aberth_steps(const sweep_context& ctx, const complexe* z, const std::size_t* index,
                  std::size_t count, bool polish, complexe* step, unsigned char* settled) {
    thread_local step_scratch scratch;
    std::vector<complexe>& sum = scratch.sum;
    std::vector<newton_step>& newton = scratch.newton;
    sum.resize(count);
    newton.resize(count);
    ctx.kernels->sums(z, ctx.n, index, count, sum.data());
    // Each direction's points go through Horner's kernel together.
    for (const bool reversed : {false, true}) {
        std::vector<std::size_t>& which = scratch.which;
        std::vector<complexe>& x = scratch.x;
        std::vector<double>& xm = scratch.xm;
        which.clear();
        x.clear();
        xm.clear();
        for (std::size_t p = 0; p < count; ++p) {
            const complexe& zi = z[index[p]];
            const double zr = parts::re(zi);
            const double zim = parts::im(zi);
            const double q = (zr * zr) + (zim * zim);
            if ((q > 1) == reversed) {
                const complexe point = reversed ? complexe(zr * (1 / q), -(zim * (1 / q))) : zi;
                which.push_back(p);
                x.push_back(point);
                xm.push_back(parts::modulus(point));
            }
        }
        const std::vector<complexe>& h = reversed ? ctx.from_bottom : ctx.from_top;
        const std::vector<double>& hm = reversed ? ctx.from_bottom_moduli : ctx.from_top_moduli;
        std::vector<complexe>& value = scratch.value;
        std::vector<complexe>& slope = scratch.slope;
        std::vector<double>& size = scratch.size;
        value.resize(which.size());
        slope.resize(which.size());
        size.resize(which.size());
        ctx.kernels->horner(h.data(), hm.data(), ctx.n, x.data(), xm.data(), which.size(),
                            value.data(), slope.data(), size.data());
        if (polish) {
            ctx.kernels->compensated(h.data(), ctx.n, x.data(), which.size(), value.data());
        }
        for (std::size_t w = 0; w < which.size(); ++w) {
            newton[which[w]] =
                plain_newton(ctx, z[index[which[w]]], x[w], reversed, value[w], slope[w], size[w]);
        }
    }
    for (std::size_t p = 0; p < count; ++p) {
        const complexe& n = newton[p].correction;
        parts::store(step[p],
                     robust_quotient(n, parts::sub(complexe(1, 0), parts::mul(n, sum[p]))));
        settled[p] = newton[p].settled && !polish ? 1 : 0;
    }
}

// Moves the iterate to z - step, kept within the annulus of the zeros;
// false when that changes nothing or cannot be done.
bool moved(const sweep_context& ctx, complexe& z, const complexe& step) {
    complexe next = parts::sub(z, step);
    if (!parts::is_finite(next)) {
        return false;
    }
    const double m = to_double(modulus(wide_of(next)));
    if (m > ctx.annulus.outer) {
        next = with_modulus(next, ctx.annulus.outer);
    } else if (parts::is_zero(next)) {
        next = complexe(ctx.annulus.inner, 0);
    } else if (m < ctx.annulus.inner) {
        next = with_modulus(next, ctx.annulus.inner);
    }
    if (parts::re(next) == parts::re(z) && parts::im(next) == parts::im(z)) {
        return false;
    }
    parts::store(z, next);
    return true;
}

// The same for a wide polynomial's step, z - step formed in wide numbers.
bool moved(const sweep_context& ctx, complexe& z, const wide_complex& step) {
    const wide_complex exact = plus(wide_of(z), negated(step));
    if (!std::isfinite(exact.re) || !std::isfinite(exact.im)) {
        return false;
    }
    const wide_real m = modulus(exact);
    complexe next;
    if (!at_most(m, normal(ctx.annulus.outer, 0))) {
        next = with_modulus(exact, ctx.annulus.outer);
    } else if (is_zero(exact)) {
        next = complexe(ctx.annulus.inner, 0);
    } else if (!at_most(normal(ctx.annulus.inner, 0), m)) {
        next = with_modulus(exact, ctx.annulus.inner);
    } else {
        next = to_complexe(exact);
    }
    if (parts::re(next) == parts::re(z) && parts::im(next) == parts::im(z)) {
        return false;
    }
    parts::store(z, next);
    return true;
}

// Jacobi sweeps over the roots still moving, at most `sweeps` of them: each
// root settled, or whose step no longer moves it, is left alone after.
void sweep(const sweep_context& ctx, std::vector<complexe>& z, int sweeps, bool polish) {
    std::vector<std::size_t> moving(ctx.n);
    std::iota(moving.begin(), moving.end(), std::size_t{0});
    std::vector<complexe> step(ctx.wide ? 0 : ctx.n);
    std::vector<wide_complex> wide_step(ctx.wide ? ctx.n : 0);
    std::vector<unsigned char> settled(ctx.n);
    // The steps of moving[first .. first + count).
    const auto steps = [&](std::size_t first, std::size_t count) {
        if (ctx.wide) {
            wide_steps(ctx, z.data(), moving.data() + first, count, wide_step.data() + first,
                       settled.data() + first);
        } else {
            aberth_steps(ctx, z.data(), moving.data() + first, count, polish, step.data() + first,
                         settled.data() + first);
        }
    };
    for (int s = 0; s < sweeps && !moving.empty(); ++s) {
        poll_cancellation();
        const std::size_t count = moving.size();
        if (count * ctx.n < threaded_sweep) {
            steps(0, count);
        } else {
            const auto job = [&](std::size_t t) {
                const std::size_t first = t * roots_per_task;
                steps(first, std::min(roots_per_task, count - first));
            };
            run_tasks((count + roots_per_task - 1) / roots_per_task, vandrel::max_threads(),
                      std::cref(job));
        }
        std::size_t still = 0;
        for (std::size_t p = 0; p < count; ++p) {
            const std::size_t i = moving[p];
            if (settled[p] != 0) {
                continue;
            }
            if (ctx.wide ? moved(ctx, z[i], wide_step[p])
                         : moved(ctx, z[i], step[p]) &&
                               (!polish || !within_noise(step[p], 4 * u * parts::modulus(z[i])))) {
                moving[still++] = i;
            }
        }
        moving.resize(still);
    }
}

// The next double above x, x finite.
double next_up(double x) {
    if (x == 0) {
        return std::numeric_limits<double>::denorm_min();
    }
    const std::uint64_t b = bits_of(x);
    return from_bits(x > 0 ? b + 1 : b - 1);
}

// Sorts the centers and makes them pairwise distinct, as the inclusion
// discs need: a center equal to the one before it moves up by the least
// step of its imaginary part.
void sort_distinct(std::vector<complexe>& z) {
    std::stable_sort(z.begin(), z.end(), before);
    for (std::size_t i = 1; i < z.size(); ++i) {
        if (!before(z[i - 1], z[i])) {
            parts::store(z[i], complexe(parts::re(z[i]), next_up(parts::im(z[i - 1]))));
        }
    }
}

} // namespace

search_problem prepare(const complexe* c, std::size_t count, int degree) {
    if (degree < 0) {
        throw std::domain_error(
            "polynome: roots of a polynomial of degree -1, which has no coefficient");
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (!parts::is_finite(c[k])) {
            throw std::domain_error("polynome: roots: coefficient " + std::to_string(k) +
                                    " is not finite");
        }
    }
    std::size_t top = count;
    while (top > 0 && parts::is_zero(c[top - 1])) {
        --top;
    }
    if (top == 0) {
        throw std::domain_error("polynome: roots of the zero polynomial: every point is one");
    }
    std::size_t low = 0;
    while (parts::is_zero(c[low])) {
        ++low;
    }
    return {std::vector<complexe>(c + low, c + top), low};
}

std::vector<complexe> search(const std::vector<complexe>& coefficients) {
    const std::size_t n = coefficients.size() - 1;
    sweep_context ctx;
    ctx.n = n;
    ctx.kernels = &chosen_family().roots;
    std::vector<complexe> c;
    ctx.wide = !plain_scaling(coefficients, c);
    if (ctx.wide) {
        c = coefficients;
        for (const complexe& k : c) {
            ctx.wide_c.push_back(wide_of(k));
        }
    } else {
        ctx.from_bottom = c;
        ctx.from_top.assign(c.rbegin(), c.rend());
        for (const complexe& k : ctx.from_bottom) {
            ctx.from_bottom_moduli.push_back(parts::modulus(k));
        }
        ctx.from_top_moduli.assign(ctx.from_bottom_moduli.rbegin(), ctx.from_bottom_moduli.rend());
    }
    std::vector<complexe> z(n);
    ctx.annulus = starting_points(c.data(), n, z.data());
    // Each zero's modulus is within a factor 2n of a circle of the Newton
    // polygon: one above 2^1024 · 2n leaves zeros beyond the doubles.
    const double beyond = 1025 + log2_of(2 * static_cast<double>(n));
    if (ctx.annulus.largest_log > beyond) {
        throw std::domain_error("polynome: roots: some zeros have moduli near 2^" +
                                std::to_string(static_cast<long long>(ctx.annulus.largest_log)) +
                                ", beyond the doubles");
    }
    sweep(ctx, z, most_sweeps, false);
    if (!ctx.wide) {
        sweep(ctx, z, most_polishing_sweeps, true);
    }
    sort_distinct(z);
    return z;
}

} // namespace vandrel::detail
