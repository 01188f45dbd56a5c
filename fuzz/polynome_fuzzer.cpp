// SPDX-License-Identifier: MIT
// libFuzzer target: decodes its input into a sequence of operations on a few
// complexe and polynome values and checks after each one that the operands
// are unchanged, that results equal the literal reference bit for bit (a NaN
// matching any NaN), and that only the documented exceptions arise:
// std::out_of_range from coefficient access, std::domain_error from a
// division by zero and from the roots of a zero, non-finite or extreme
// polynomial, std::bad_alloc (std::bad_array_new_length among them) from
// sizes. The discs of zeros known exactly must hold them. LeakSanitizer
// reports anything left allocated.
#include "coefring.hpp"
#include "support/reference.hpp"
#include "support/same_value.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok) {
        fail(what);
    }
}

// Reads values from the fuzzer's bytes; zeros once they run out.
class input {
  public:
    input(const std::uint8_t* data, std::size_t size) : at(data), end(data + size) {}

    bool empty() const { return at == end; }
    std::uint8_t byte() { return at < end ? *at++ : 0; }
    std::uint64_t u64() {
        std::uint64_t v = 0;
        for (int k = 0; k < 8; ++k) {
            v = (v << 8) | byte();
        }
        return v;
    }
    double raw_double() {
        const std::uint64_t v = u64();
        double d = 0;
        std::memcpy(&d, &v, sizeof d);
        return d;
    }
    complexe number() {
        const double re = raw_double();
        return {re, raw_double()};
    }
    // From -1 to 297, mostly below 22; hostile negative degrees too. No
    // huge positive degree: its allocation alone would exhaust the machine.
    int degree() {
        const std::uint8_t b = byte();
        static const int hostile[] = {-2, -3, -1000, INT_MIN, INT_MIN + 1, -1};
        if (b < 12) {
            return hostile[b % 6];
        }
        return b < 230 ? b % 23 - 1 : 22 + (b - 230) * 11;
    }
    // In range, just outside, or any int.
    int index() {
        const std::uint8_t b = byte();
        if (b < 200) {
            return b % 50 - 3;
        }
        return static_cast<int>(static_cast<std::uint32_t>(u64()));
    }
    double bound() {
        switch (byte() % 5) {
        case 0:
            return raw_double();
        case 1:
            return static_cast<double>(static_cast<std::int8_t>(byte()));
        case 2:
            return (byte() % 2 != 0 ? 1 : -1) * HUGE_VAL;
        case 3:
            return std::nan("");
        default:
            return static_cast<double>(byte() % 4) / 4;
        }
    }
    std::string text(std::size_t n) {
        std::string s;
        while (n-- > 0 && !empty()) {
            s += static_cast<char>(byte());
        }
        return s;
    }

  private:
    const std::uint8_t* at;
    const std::uint8_t* end;
};

bool has_storage(const polynome& p) {
    if (p.degre() != 0) {
        return true;
    }
    try {
        (void)p.get(0);
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// What a whole-polynomial operation reads: without storage, 0 of degree 0.
polynome as_read(const polynome& p) {
    return has_storage(p) ? p : polynome(0, p.binf(), p.bsup());
}

using ::same_value;

bool same_value(const polynome& p, const polynome& q) {
    if (p.degre() != q.degre() || !same_value(p.binf(), q.binf()) ||
        !same_value(p.bsup(), q.bsup()) || has_storage(p) != has_storage(q)) {
        return false;
    }
    for (int k = 0; has_storage(p) && k <= p.degre(); ++k) {
        if (!same_value(p.get(k), q.get(k))) {
            return false;
        }
    }
    return true;
}

// The sum or difference, coefficient by coefficient, the lower widened.
polynome reference_termwise(const polynome& L, const polynome& R, bool subtract) {
    const polynome l = as_read(L);
    const polynome r = as_read(R);
    const int degt = std::max(l.degre(), r.degre());
    polynome res(degt, l.binf(), l.bsup());
    for (int k = 0; k <= degt; ++k) {
        const complexe x = k <= l.degre() ? l.get(k) : complexe(0, 0);
        const complexe y = k <= r.degre() ? r.get(k) : complexe(0, 0);
        res.set(subtract ? x - y : x + y, k);
    }
    return res;
}

polynome reference_primitive(const polynome& P) {
    const polynome p = as_read(P);
    polynome res(p.degre() + 1, p.binf(), p.bsup());
    for (int k = 0; k <= p.degre(); ++k) {
        res.set((1.0 / (static_cast<double>(k) + 1.0)) * p.get(k), k + 1);
    }
    return res;
}

struct state {
    complexe c[4];
    polynome p[4];
};

// Runs op expecting std::bad_alloc exactly when `throws` holds.
template <class Op> void expect_bad_alloc(bool throws, Op op, const char* what) {
    try {
        op();
    } catch (const std::bad_alloc&) {
        check(throws, what);
        return;
    }
    check(!throws, what);
}

template <class Op> bool throws_domain_error(Op op) {
    try {
        op();
    } catch (const std::domain_error&) {
        return true;
    }
    return false;
}

void binary_polynomial(input& in, state& s, std::uint8_t op) {
    const polynome& L = s.p[in.byte() % 4];
    const polynome& R = s.p[in.byte() % 4];
    const polynome l0(L);
    const polynome r0(R);
    polynome& target = s.p[in.byte() % 4];
    // Stored into target once the operands are checked: target may be one.
    polynome result;
    bool keep = false;
    const int dl = as_read(L).degre();
    const int dr = as_read(R).degre();
    switch (op % 7) {
    case 0:
        check(same_value(L + R, reference_termwise(L, R, false)), "sum");
        break;
    case 1:
        check(same_value(L - R, reference_termwise(L, R, true)), "difference");
        break;
    case 2:
        expect_bad_alloc(
            dl < 0 && dr < 0,
            [&] {
                result = L * R;
                check(same_value(result, literal_product(as_read(L), as_read(R))), "product");
                keep = true;
            },
            "product");
        break;
    case 3:
        expect_bad_alloc(
            dl < 0 && dr < 0,
            [&] {
                check(same_value((L, R), literal_scalar_product(as_read(L), as_read(R))),
                      "scalar product");
            },
            "scalar product");
        break;
    case 4:
        try {
            const auto [q, r] = literal_divmod(as_read(L), as_read(R));
            result = L / R;
            check(same_value(result, q), "quotient");
            check(same_value(L % R, r), "remainder");
            const auto [q2, r2] = polynome::divmod(L, R);
            check(same_value(q2, q) && same_value(r2, r), "divmod");
            keep = true;
        } catch (const std::domain_error&) {
            polynome r = as_read(R);
            for (int k = 0; k <= r.degre(); ++k) {
                check(r.get(k).reel() == 0 && r.get(k).img() == 0, "division by a non-zero");
            }
            check(throws_domain_error([&] { (void)(L / R); }) &&
                      throws_domain_error([&] { (void)(L % R); }) &&
                      throws_domain_error([&] { (void)polynome::divmod(L, R); }),
                  "division by zero not refused");
        }
        break;
    case 5: {
        // Compound forms give the binary forms' bits.
        const std::uint8_t which = in.byte() % 3;
        expect_bad_alloc(
            which == 2 && dl < 0 && dr < 0,
            [&] {
                polynome c(L);
                const polynome expected = which == 0 ? L + R : which == 1 ? L - R : L * R;
                (which == 0 ? c += R : which == 1 ? c -= R : c *= R);
                check(same_value(c, expected), "compound assignment");
            },
            "compound assignment");
        break;
    }
    default:
        expect_bad_alloc(
            dl < 0 || dr < 0,
            [&] {
                const double nl = literal_scalar_product(as_read(L), as_read(L)).module();
                const double nr = literal_scalar_product(as_read(R), as_read(R)).module();
                check((L < R) == (nl < nr) && (L > R) == (nl > nr) && (L == R) == (nl == nr),
                      "comparisons");
            },
            "comparisons");
        break;
    }
    check(same_value(L, l0) && same_value(R, r0), "operands of a binary operation changed");
    // Products would double the degree at every step and the literal
    // reference would crawl: stored values stay within the decoded range.
    if (keep && result.degre() <= 297) {
        target = std::move(result);
    }
}

bool finite_value(const complexe& c) {
    return std::isfinite(c.reel()) && std::isfinite(c.img());
}

// Roots and discs of any polynomial: a domain_error exactly for the
// documented inputs, else as many finite sorted centers as the effective
// degree, the discs' centers the roots, exact zeros exactly 0 + 0i.
void check_roots(const polynome& P) {
    const polynome p = as_read(P);
    bool all_finite = true;
    int top = -1;
    int low = -1;
    for (int k = 0; k <= p.degre(); ++k) {
        all_finite = all_finite && finite_value(p.get(k));
        if (p.get(k).reel() != 0 || p.get(k).img() != 0) {
            top = k;
            low = low < 0 ? k : low;
        }
    }
    std::vector<complexe> z;
    std::vector<vandrel::root> discs;
    try {
        z = P.roots();
        discs = P.isolate_roots();
    } catch (const std::domain_error& e) {
        const std::string text = e.what();
        check(!all_finite || top < 0 || text.find("beyond the doubles") != std::string::npos ||
                  text.find("no disc within the doubles") != std::string::npos,
              "roots refused a polynomial they should solve");
        return;
    }
    check(all_finite && top >= 0, "roots of a zero or non-finite polynomial");
    check(z.size() == static_cast<std::size_t>(top) && discs.size() == z.size(), "root count");
    int zeros = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        check(finite_value(z[i]) && same_value(z[i], discs[i].center), "centers");
        check(discs[i].radius >= 0 && std::isfinite(discs[i].radius), "radius");
        check(i == 0 || z[i - 1].reel() < z[i].reel() ||
                  (z[i - 1].reel() == z[i].reel() && z[i - 1].img() <= z[i].img()),
              "order");
        // A zero at 0 has a disc of radius 0, unless a nonzero zero lies
        // nearer 0 than a double can separate: the two then share one disc.
        const bool at_zero = z[i].reel() == 0 && z[i].img() == 0;
        if (at_zero && (discs[i].radius == 0 || discs[i].multiplicity > 1)) {
            ++zeros;
        }
    }
    check(zeros >= low, "exact zeros");
}

// The product of (x - r) for small Gaussian integers r has exact
// coefficients, so its zeros are exactly those r; with x scaled by 2^s
// (coefficient j times 2^(K - s·j), |s| up to 1070 where every coefficient
// stays exact), exactly r·2^s, from the largest doubles to the
// subnormals. Each lies in a disc, each cluster holds as many of them as
// discs, roots() gives the discs' centers, and a center said rounded is
// its zero itself.
void check_discs_of_known_zeros(input& in) {
    std::vector<complexe> zeros(1 + in.byte() % 12);
    for (complexe& r : zeros) {
        r = complexe(static_cast<int>(in.byte() % 7) - 3, static_cast<int>(in.byte() % 7) - 3);
    }
    const polynome exact = polynome::from_roots(zeros.begin(), zeros.end());
    const int n = exact.degre();
    const int reach = std::min(1070, 2000 / n);
    const int s = static_cast<int>((in.byte() | (in.byte() << 8)) % (2 * reach + 1)) - reach;
    const int shift = s * n / 2;
    polynome p(n);
    for (int j = 0; j <= n; ++j) {
        const complexe c = exact.get(j);
        const complexe scaled(std::ldexp(c.reel(), shift - s * j),
                              std::ldexp(c.img(), shift - s * j));
        if (std::ldexp(scaled.reel(), s * j - shift) != c.reel() ||
            std::ldexp(scaled.img(), s * j - shift) != c.img()) {
            return; // a coefficient lost bits: the zeros are not known exactly
        }
        p.set(scaled, j);
    }
    for (complexe& r : zeros) {
        const complexe scaled(std::ldexp(r.reel(), s) + 0.0, std::ldexp(r.img(), s) + 0.0);
        if (std::ldexp(scaled.reel(), -s) != r.reel() || std::ldexp(scaled.img(), -s) != r.img()) {
            return; // a zero past the doubles, or one that lost bits
        }
        r = scaled;
    }
    std::vector<complexe> z;
    std::vector<vandrel::root> discs;
    try {
        z = p.roots();
        discs = p.isolate_roots();
    } catch (const std::domain_error&) {
        check(false, "roots refused a polynomial of known zeros");
        return;
    }
    check(discs.size() == zeros.size() && z.size() == zeros.size(), "count of known zeros");
    std::vector<int> per_cluster(discs.size(), 0);
    for (std::size_t i = 0; i < discs.size(); ++i) {
        ++per_cluster[static_cast<std::size_t>(discs[i].cluster)];
        check(same_value(z[i], discs[i].center), "roots() and isolate_roots() differ");
        if (discs[i].rounded) {
            bool known = false;
            for (const complexe& r : zeros) {
                known = known || same_value(r, discs[i].center);
            }
            check(known, "a center said rounded is no known zero");
        }
    }
    for (const complexe& r : zeros) {
        bool held = false;
        for (const vandrel::root& d : discs) {
            // The distance at the zeros' scale, so that nothing underflows.
            const double dr = std::ldexp(r.reel() - d.center.reel(), -s);
            const double di = std::ldexp(r.img() - d.center.img(), -s);
            if (!held && std::sqrt(dr * dr + di * di) <= std::ldexp(d.radius, -s) * (1 + 0x1p-50) +
                                                             std::ldexp(0x1p-1074, 2 - s)) {
                held = true;
                --per_cluster[static_cast<std::size_t>(d.cluster)];
            }
        }
        check(held, "a known zero outside every disc");
    }
    for (const int left : per_cluster) {
        check(left == 0, "a cluster holds another count of known zeros");
    }
}

// p + k, k - p and the rest against their definition: the constant term
// computed, every other coefficient copied or negated.
void check_scalar_operations(const polynome& P, const complexe& k) {
    const polynome p = as_read(P);
    const int d = std::max(p.degre(), 0);
    const double h = k.img();
    const complexe c0 = p.degre() >= 0 ? p.get(0) : complexe(0, 0);
    const struct {
        polynome result;
        complexe constant;
        bool negated;
    } cases[] = {
        {P + k, c0 + k, false},
        {k + P, k + c0, false},
        {P - k, c0 - k, false},
        {k - P, k - c0, true},
        {P + h, complexe(c0.reel() + h, c0.img()), false},
        {h - P, complexe(h - c0.reel(), -c0.img()), true},
    };
    for (const auto& c : cases) {
        check(c.result.degre() == d && same_value(c.result.binf(), P.binf()) &&
                  same_value(c.result.bsup(), P.bsup()) && same_value(c.result.get(0), c.constant),
              "scalar sum");
        for (int i = 1; i <= d; ++i) {
            check(same_value(c.result.get(i), c.negated ? -p.get(i) : p.get(i)), "scalar sum rest");
        }
    }
    const polynome negated = -P;
    check(negated.degre() == p.degre(), "negation keeps the degree");
    for (int i = 0; i <= p.degre(); ++i) {
        check(same_value(negated.get(i), -p.get(i)), "negation");
    }
    const polynome by_h = P / h;
    for (int i = 0; i <= p.degre(); ++i) {
        check(same_value(by_h.get(i), complexe(p.get(i).reel() / h, p.get(i).img() / h)),
              "quotient by a double");
    }
}

// Powers against the literal chain (small ones only), trimming against its
// definition, and the coefficient views.
void check_powers_and_views(const polynome& P, int n, double tol) {
    const polynome p = as_read(P);
    if (p.degre() >= 0 && p.degre() <= 12) {
        polynome chain{{complexe(1, 0)}, P.binf(), P.bsup()};
        if (n > 0) {
            int bit = 2;
            while ((n >> bit) == 0) {
                --bit;
            }
            chain = p;
            while (bit-- > 0) {
                chain = literal_product(chain, chain);
                if (((n >> bit) & 1) != 0) {
                    chain = literal_product(chain, p);
                }
            }
        }
        // The first power is the polynomial itself, storage or none.
        check(same_value(pow(P, n), n == 1 ? P : chain), "pow");
    }
    int top = p.degre();
    while (top > 0 &&
           (tol == 0 ? p.get(top).reel() == 0 && p.get(top).img() == 0
                     : std::fabs(p.get(top).reel()) <= tol && std::fabs(p.get(top).img()) <= tol &&
                           std::hypot(p.get(top).reel(), p.get(top).img()) <= tol)) {
        --top;
    }
    const polynome t = P.trimmed(tol);
    check(t.degre() == std::max(top, 0), "trimmed degree");
    for (int i = 0; i <= top; ++i) {
        check(same_value(t.get(i), p.get(i)), "trimmed coefficients");
    }
    check(P.size() == (has_storage(P) ? static_cast<std::size_t>(P.degre() + 1) : 0U) &&
              std::equal(P.begin(), P.end(), P.coefficients().begin(),
                         [](const complexe& a, const complexe& b) { return same_value(a, b); }),
          "coefficient views");
    check(P.identical(P) && P.identical(polynome(P)), "identical to itself");
}

void unary_polynomial(input& in, state& s, std::uint8_t op) {
    polynome& P = s.p[in.byte() % 4];
    const polynome p0(P);
    const int d = as_read(P).degre();
    switch (op % 14) {
    case 0: {
        const complexe x = s.c[in.byte() % 4];
        check(same_value(P(x), literal_eval(as_read(P), x)), "evaluation");
        check(same_value(P(x.reel()), literal_eval(as_read(P), complexe(x.reel(), 0))),
              "evaluation at a real point");
        break;
    }
    case 6: {
        const complexe k = s.c[in.byte() % 4];
        const double h = k.img();
        const polynome p = as_read(P);
        const polynome products[] = {k * P, P * k, h * P, P * h};
        for (int m = 0; m < 4; ++m) {
            const polynome& res = products[m];
            check(res.degre() == d && same_value(res.binf(), P.binf()) &&
                      same_value(res.bsup(), P.bsup()),
                  "scalar multiple shape");
            for (int i = 0; i <= d; ++i) {
                check(same_value(res.get(i), m < 2 ? k * p.get(i) : h * p.get(i)),
                      "scalar multiple");
            }
        }
        break;
    }
    case 7: {
        // The roots: a few of the stored values, through the range form.
        const std::size_t n = in.byte() % 5;
        const complexe* roots = s.c;
        polynome expected{complexe(1, 0)};
        for (std::size_t k = 0; k < n; ++k) {
            expected =
                literal_product(expected, polynome{complexe(0, 0) - roots[k], complexe(1, 0)});
        }
        check(same_value(polynome::from_roots(roots, roots + n), expected), "from_roots");
        const polynome listed(roots, roots + n, P.binf(), P.bsup());
        check(listed.degre() == static_cast<int>(n) - 1, "range constructor");
        for (std::size_t k = 0; k < n; ++k) {
            check(same_value(listed.get(static_cast<int>(k)), roots[k]), "range constructor");
        }
        break;
    }
    case 9: {
        // Horner's order, step by step; the compensated value of a constant
        // is the constant.
        const complexe x = s.c[in.byte() % 4];
        const polynome p = as_read(P);
        complexe h(0, 0);
        for (int k = d; k >= 0; --k) {
            h = k == d ? p.get(k) : h * x + p.get(k);
        }
        check(same_value(P.horner(x), h), "horner");
        const complexe a = P.accurate(x);
        check(d > 0 || same_value(a, d == 0 ? p.get(0) : complexe(0, 0)), "accurate constant");
        break;
    }
    case 10:
        check_roots(P);
        break;
    case 12:
        check_scalar_operations(P, s.c[in.byte() % 4]);
        break;
    case 13:
        check_powers_and_views(P, in.byte() % 7, s.c[in.byte() % 4].reel());
        break;
    case 11:
        check_discs_of_known_zeros(in);
        break;
    case 1:
        expect_bad_alloc(
            d < 0,
            [&] {
                const polynome res = P.derivative();
                const polynome p = as_read(P);
                check(res.degre() == d - 1 && same_value(res.binf(), P.binf()), "derivative shape");
                for (int k = 1; k <= d; ++k) {
                    check(same_value(res.get(k - 1), static_cast<double>(k) * p.get(k)),
                          "derivative");
                }
            },
            "derivative");
        break;
    case 2:
        check(same_value(P.primitive(), reference_primitive(P)), "primitive");
        break;
    case 3: {
        const polynome prim = reference_primitive(P);
        const complexe expected =
            literal_eval(prim, complexe(P.bsup(), 0)) - literal_eval(prim, complexe(P.binf(), 0));
        check(same_value(P.integral(), expected), "integral");
        break;
    }
    case 4: {
        const polynome res = P.conjuge();
        const polynome p = as_read(P);
        check(res.degre() == d && res.binf() == 0 && res.bsup() == 1, "conjugate shape");
        for (int k = 0; k <= d; ++k) {
            check(same_value(res.get(k), p.get(k).conjuge()), "conjugate");
        }
        break;
    }
    case 5:
        expect_bad_alloc(
            d < 0,
            [&] {
                check(same_value(P.norm2(), literal_scalar_product(as_read(P), as_read(P))),
                      "norm2");
            },
            "norm2");
        break;
    default: {
        std::ostringstream text;
        text << P;
        std::ostringstream expected;
        const polynome p = as_read(P);
        for (int k = 0; k <= d; ++k) {
            expected << "(" << p.get(k) << ")x^" << k << (k != d ? " + " : "");
        }
        check(text.str() == expected.str(), "text form");
        P.adresse();
        break;
    }
    }
    check(same_value(P, p0), "operand of a unary operation changed");
}

void complex_operation(input& in, state& s, std::uint8_t op) {
    complexe& x = s.c[in.byte() % 4];
    const complexe y = s.c[in.byte() % 4];
    const complexe x0 = x;
    const double xr = x.reel();
    const double xi = x.img();
    const double yr = y.reel();
    const double yi = y.img();
    const double m = std::sqrt(yr * yr + yi * yi);
    switch (op % 6) {
    case 0:
        check(same_value(x + y, complexe(xr + yr, xi + yi)) &&
                  same_value(x - y, complexe(xr - yr, xi - yi)),
              "complex sum");
        break;
    case 1:
        check(same_value(x * y, complexe(xr * yr - xi * yi, xr * yi + xi * yr)), "complex product");
        break;
    case 2:
        check(same_value(x / y,
                         complexe((xr * yr + xi * yi) / (m * m), (xi * yr - xr * yi) / (m * m))),
              "complex quotient");
        break;
    case 3: {
        const double mx = std::sqrt(xr * xr + xi * xi);
        check(same_value(x.module(), mx) && (x < y) == (mx < m) && (x > y) == (mx > m) &&
                  (x == y) == (mx == m) && (x != y) == !(mx == m),
              "complex comparisons");
        check(same_value(x.conjuge(), complexe(xr, -xi)) &&
                  same_value(yr * x, complexe(yr * xr, yr * xi)),
              "conjugate and scalar multiple");
        check(x.reel_pure() == (xi == 0) && x.img_pure() == (xr == 0), "predicates");
        break;
    }
    case 4:
        check(same_value(x.modify_reel(yr), complexe(yr, xi)) && same_value(x, complexe(yr, xi)),
              "modify_reel");
        return;
    default:
        check(same_value(x.modify_img(yi), complexe(xr, yi)) && same_value(x, complexe(xr, yi)),
              "modify_img");
        return;
    }
    check(same_value(x, x0), "complex operand changed");
}

void lifecycle(input& in, state& s, std::uint8_t op) {
    polynome& P = s.p[in.byte() % 4];
    switch (op % 8) {
    case 0:
        P = polynome();
        break;
    case 1: {
        const int d = in.degree();
        expect_bad_alloc(
            d < -1, [&] { P = polynome(d); }, "degree constructor");
        break;
    }
    case 2: {
        const int d = in.degree();
        const double a = in.bound();
        const double b = in.bound();
        expect_bad_alloc(
            d < -1,
            [&] {
                polynome q(d, a, b);
                check(q.degre() == d && same_value(q.binf(), a) && same_value(q.bsup(), b),
                      "bounds");
                for (int k = 0; k <= d; ++k) {
                    q.set(in.number(), k);
                }
                P = q;
                check(same_value(P, q), "copy assignment");
            },
            "bounds constructor");
        break;
    }
    case 3: {
        const int i = in.index();
        const complexe x = s.c[in.byte() % 4];
        const polynome before(P);
        const bool valid = has_storage(P) && i >= 0 && i <= P.degre();
        try {
            P.set(x, i);
            check(valid && same_value(P.get(i), x) && same_value(P[i], x), "set");
            P.set(before.get(i), i);
        } catch (const std::out_of_range&) {
            check(!valid, "set out of range");
            try {
                (void)P[i];
                fail("operator[] out of range");
            } catch (const std::out_of_range&) {
            }
        }
        check(same_value(P, before), "set changed more than a coefficient");
        break;
    }
    case 4: {
        polynome& Q = s.p[in.byte() % 4];
        const polynome q0(Q);
        P = Q;
        check(same_value(P, q0) && same_value(Q, q0), "assignment");
        break;
    }
    case 5: {
        const polynome p0(P);
        polynome taken(std::move(P));
        check(same_value(taken, p0) && !has_storage(P) && P.degre() == 0 && P.binf() == 0 &&
                  P.bsup() == 1,
              "move");
        P = std::move(taken);
        check(same_value(P, p0), "move back");
        break;
    }
    case 6: {
        std::istringstream text(in.text(in.byte() % 48));
        if (in.byte() % 4 == 0) {
            text.setstate(std::ios::failbit);
        }
        if (in.byte() % 2 == 0) {
            text >> s.c[in.byte() % 4];
        } else {
            const int d = P.degre();
            try {
                text >> P;
                check(P.degre() == d, "reading changed the degree");
            } catch (const std::out_of_range&) {
                check(!has_storage(P), "reading threw with storage");
            }
        }
        break;
    }
    default: {
        polynome q(P);
        check(q.testu_1() == 0 && q.testu_2() == 0 && q.testu_3() == 0 && P.all_testsu() == 0,
              "self-checks");
        break;
    }
    }
}

// The library's messages and prompts go nowhere, without allocating.
class null_buffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static null_buffer sink;
    static std::streambuf* const original = std::cout.rdbuf(&sink);
    (void)original;
    input in(data, size);
    state s;
    for (int steps = 0; !in.empty() && steps < 32; ++steps) {
        const std::uint8_t op = in.byte();
        switch (op % 4) {
        case 0:
            lifecycle(in, s, op / 4);
            break;
        case 1:
            s.c[in.byte() % 4] = in.number();
            complex_operation(in, s, op / 4);
            break;
        case 2:
            unary_polynomial(in, s, op / 4);
            break;
        default:
            binary_polynomial(in, s, op / 4);
            break;
        }
    }
    return 0;
}
