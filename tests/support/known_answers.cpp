// SPDX-License-Identifier: MIT
// The known answers: digests of every family of operations over a seeded
// corpus, and the committed file they are checked against.
#include "support/known_answers.hpp"

#include "coefring.hpp"
#include "support/random_values.hpp"

#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

class digest_builder {
  public:
    void add(std::uint64_t w) { word(w); }
    // Any NaN counts as one value: which payload survives is the hardware's.
    void add(double d) {
        std::uint64_t u = 0;
        std::memcpy(&u, &d, sizeof u);
        const bool nan = (u & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL &&
                         (u & 0x000FFFFFFFFFFFFFULL) != 0;
        word(nan ? 0x7FF8000000000000ULL : u);
    }
    void add(bool b) { word(b ? 1U : 0U); }
    void add(const complexe& c) {
        add(c.reel());
        add(c.img());
    }
    void add(const polynome& p) {
        word(static_cast<std::uint64_t>(static_cast<std::int64_t>(p.degre())));
        add(p.binf());
        add(p.bsup());
        for (int k = 0; k <= p.degre(); ++k) {
            add(p.get(k));
        }
    }
    std::uint64_t value() const { return h; }

  private:
    void word(unsigned long long w) {
        h = (h ^ w) * 0x100000001B3ULL;
        h ^= h >> 29;
    }

    unsigned long long h = 0xCBF29CE484222325ULL;
};

// Each family draws from its own seed, so that adding one leaves the
// others' digests as they are.
std::uint64_t seed_of(const std::string& name) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const unsigned char ch : name) {
        h = (h ^ ch) * 0x100000001B3ULL;
    }
    return h;
}

constexpr std::uint64_t complexe_cases = 9000;
constexpr std::uint64_t polynome_cases = 2000;
constexpr std::uint64_t root_cases = 400;

using complexe_op = std::function<void(random_values&, digest_builder&)>;

struct family {
    const char* name;
    std::uint64_t cases;
    complexe_op run;
};

// Runs op and hashes its result, or a marker naming the exception it threw.
template <class Op> void hash_outcome(digest_builder& d, Op op) {
    try {
        d.add(op());
    } catch (const std::domain_error&) {
        d.add(std::uint64_t{0xD0});
    } catch (const std::bad_alloc&) {
        d.add(std::uint64_t{0xBA});
    }
}

// Polynomials of every degree from -1 up, mostly small, with specials.
polynome operand(random_values& rng) {
    const int degree = rng.degree();
    return rng.polynomial(degree, rng.range(0, 3) == 0);
}

std::vector<family> families() {
    const auto binary = [](auto op) {
        return [op](random_values& rng, digest_builder& d) {
            const complexe x = rng.number(true);
            const complexe y = rng.number(true);
            hash_outcome(d, [&] { return op(x, y); });
        };
    };
    const auto unary = [](auto op) {
        return [op](random_values& rng, digest_builder& d) {
            const complexe x = rng.number(true);
            hash_outcome(d, [&] { return op(x); });
        };
    };
    const auto poly_binary = [](auto op) {
        return [op](random_values& rng, digest_builder& d) {
            const polynome p = operand(rng);
            const polynome q = operand(rng);
            hash_outcome(d, [&] { return op(p, q); });
        };
    };
    const auto poly_unary = [](auto op) {
        return [op](random_values& rng, digest_builder& d) {
            const polynome p = operand(rng);
            hash_outcome(d, [&] { return op(p); });
        };
    };
    return {
        {"complexe_sum", complexe_cases, binary([](complexe x, complexe y) { return x + y; })},
        {"complexe_difference", complexe_cases,
         binary([](complexe x, complexe y) { return x - y; })},
        {"complexe_product", complexe_cases, binary([](complexe x, complexe y) { return x * y; })},
        {"complexe_quotient", complexe_cases, binary([](complexe x, complexe y) { return x / y; })},
        {"complexe_order", complexe_cases, binary([](complexe x, complexe y) {
             return static_cast<std::uint64_t>((x < y) | (x > y) << 1 | (x == y) << 2 |
                                               (x != y) << 3);
         })},
        {"complexe_module", complexe_cases, unary([](complexe x) { return x.module(); })},
        {"complexe_conjugate", complexe_cases, unary([](complexe x) { return x.conjuge(); })},
        {"complexe_predicates", complexe_cases, unary([](complexe x) {
             return static_cast<std::uint64_t>(x.reel_pure() | x.img_pure() << 1);
         })},
        {"complexe_scaling", complexe_cases,
         [](random_values& rng, digest_builder& d) {
             const double k = rng.value(true);
             const complexe x = rng.number(true);
             d.add(k * x);
         }},
        {"complexe_mixed", complexe_cases,
         [](random_values& rng, digest_builder& d) {
             const complexe x = rng.number(true);
             const double k = rng.value(true);
             for (const complexe& r : {-x, x + k, k + x, x - k, k - x, x * k, x / k}) {
                 d.add(r);
             }
         }},
        {"polynome_sum", polynome_cases,
         poly_binary([](const polynome& p, const polynome& q) { return p + q; })},
        {"polynome_difference", polynome_cases,
         poly_binary([](const polynome& p, const polynome& q) { return p - q; })},
        {"polynome_product", polynome_cases,
         poly_binary([](const polynome& p, const polynome& q) { return p * q; })},
        {"polynome_quotient", polynome_cases,
         poly_binary([](const polynome& p, const polynome& q) { return p / q; })},
        {"polynome_scalar_product", polynome_cases,
         poly_binary([](const polynome& p, const polynome& q) { return (p, q); })},
        {"polynome_order", polynome_cases, poly_binary([](const polynome& p, const polynome& q) {
             return static_cast<std::uint64_t>((p < q) | (p > q) << 1 | (p == q) << 2);
         })},
        {"polynome_evaluation", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             const polynome p = operand(rng);
             const complexe x = rng.number(true);
             d.add(p(x));
         }},
        {"polynome_derivative", polynome_cases,
         poly_unary([](const polynome& p) { return p.derivative(); })},
        {"polynome_primitive", polynome_cases,
         poly_unary([](const polynome& p) { return p.primitive(); })},
        {"polynome_integral", polynome_cases,
         poly_unary([](const polynome& p) { return p.integral(); })},
        {"polynome_conjugate", polynome_cases,
         poly_unary([](const polynome& p) { return p.conjuge(); })},
        {"polynome_norm2", polynome_cases, poly_unary([](const polynome& p) { return p.norm2(); })},
        {"polynome_divmod", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             const polynome n = operand(rng);
             const polynome q = operand(rng);
             hash_outcome(d, [&] { return polynome::divmod(n, q).first; });
             hash_outcome(d, [&] { return n % q; });
         }},
        {"polynome_scalar_multiple", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             const polynome p = operand(rng);
             const complexe k = rng.number(true);
             const double x = rng.value(true);
             d.add(k * p);
             d.add(x * p);
         }},
        {"polynome_real_evaluation", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             const polynome p = operand(rng);
             d.add(p(rng.value(true)));
         }},
        {"polynome_batch_evaluation", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             const polynome p = operand(rng);
             std::vector<complexe> x(static_cast<std::size_t>(rng.range(0, 20)));
             for (complexe& z : x) {
                 z = rng.number(true);
             }
             for (const complexe& value : p(x)) {
                 d.add(value);
             }
         }},
        {"polynome_from_roots", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             std::vector<complexe> roots(static_cast<std::size_t>(rng.range(0, 12)));
             for (complexe& r : roots) {
                 r = rng.number(rng.range(0, 3) == 0);
             }
             d.add(polynome::from_roots(roots.begin(), roots.end()));
         }},
        {"polynome_scalar_sums", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             const polynome p = operand(rng);
             const complexe k = rng.number(true);
             const double h = rng.value(true);
             for (const polynome& r :
                  {p + k, k + p, p - k, k - p, p + h, h + p, p - h, h - p, -p, p / k, p / h}) {
                 d.add(r);
             }
         }},
        {"polynome_power", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             const int degree = rng.range(-1, 5);
             const polynome p = rng.polynomial(degree, rng.range(0, 3) == 0);
             const int n = rng.range(0, 9);
             hash_outcome(d, [&] { return pow(p, n); });
         }},
        {"polynome_trimmed", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             const polynome p = operand(rng);
             const polynome q = operand(rng);
             d.add(p.trimmed());
             d.add(p.trimmed(rng.value(false)));
             d.add(static_cast<std::uint64_t>(static_cast<std::int64_t>(p.effective_degree())));
             d.add(p.same_coefficients(q));
             d.add(p.same_coefficients(p));
             d.add(p.identical(q));
         }},
        {"polynome_horner", polynome_cases,
         [](random_values& rng, digest_builder& d) {
             const polynome p = operand(rng);
             const complexe x = rng.number(true);
             d.add(p.horner(x));
             d.add(p.accurate(x));
         }},
        // Few and small, so that the emulated targets finish quickly; the
        // specials take every error path, subnormals and huge parts the
        // wide numbers.
        {"polynome_roots", root_cases,
         [](random_values& rng, digest_builder& d) {
             // Drawn one by one: the order of a call's arguments is
             // unspecified.
             const int degree = rng.range(-1, 40);
             const polynome p = rng.polynomial(degree, rng.range(0, 3) == 0);
             // Refined, then the double phase alone.
             for (const bool refine : {true, false}) {
                 hash_outcome(d, [&] {
                     for (const vandrel::root& r : p.isolate_roots({refine})) {
                         d.add(r.center);
                         d.add(r.radius);
                         d.add(static_cast<std::uint64_t>(r.cluster));
                         d.add(static_cast<std::uint64_t>(r.multiplicity));
                         d.add(static_cast<std::uint64_t>(r.rounded));
                     }
                     return std::uint64_t{0};
                 });
             }
             hash_outcome(d, [&] {
                 for (const complexe& z : p.roots()) {
                     d.add(z);
                 }
                 return std::uint64_t{1};
             });
         }},
    };
}

} // namespace

std::vector<family_digest> compute_known_answers(const std::function<void()>& after_each) {
    std::vector<family_digest> out;
    for (const family& f : families()) {
        random_values rng(seed_of(f.name));
        digest_builder d;
        for (std::uint64_t n = 0; n < f.cases; ++n) {
            f.run(rng, d);
            if (after_each) {
                after_each();
            }
        }
        out.push_back({f.name, f.cases, d.value()});
    }
    return out;
}

std::string format_known_answers(const std::vector<family_digest>& digests) {
    std::ostringstream text;
    for (const family_digest& f : digests) {
        text << f.name << ' ' << f.operations << ' ' << std::hex << std::setw(16)
             << std::setfill('0') << f.digest << std::dec << '\n';
    }
    return text.str();
}

std::string read_known_answers_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
