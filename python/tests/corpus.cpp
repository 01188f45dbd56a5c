// SPDX-License-Identifier: MIT
// Writes a seeded corpus of C++ results for the Python tests to recompute
// through the module: one case per line, an operation's name and then its
// operands and results as fields separated by " | ", every double as the
// 16 hex digits of its bits (a polynomial: binf, bsup, then the real and
// imaginary part of each coefficient).
#include "support/random_values.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

class corpus {
  public:
    explicit corpus(std::ostream& out) : out(out) { out << std::hex << std::setfill('0'); }

    corpus& name(const char* op) {
        out << op;
        return *this;
    }
    corpus& field() {
        out << " |";
        return *this;
    }
    corpus& word(double d) {
        std::uint64_t u = 0;
        std::memcpy(&u, &d, sizeof u);
        out << ' ' << std::setw(16) << u;
        return *this;
    }
    corpus& value(const complexe& c) { return word(c.reel()).word(c.img()); }
    corpus& values(const std::vector<complexe>& v) {
        field();
        for (const complexe& c : v) {
            value(c);
        }
        return *this;
    }
    corpus& poly(const polynome& p) {
        field().word(p.binf()).word(p.bsup());
        for (const complexe& c : p) {
            value(c);
        }
        return *this;
    }
    corpus& number(double d) { return field().word(d); }
    corpus& number(const complexe& c) { return field().value(c); }
    void end() { out << '\n'; }

  private:
    std::ostream& out;
};

// A polynomial of degree 0 or more, most of them small, a few large enough
// for the threaded paths.
polynome operand(random_values& random, bool special) {
    int degree = random.degree();
    if (random.range(0, 29) == 0) {
        degree = random.range(600, 900);
    }
    return random.polynomial(degree < 0 ? 0 : degree, special);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vandrel_python_corpus FILE\n";
        return 2;
    }
    std::ofstream file(argv[1]);
    corpus out(file);
    random_values random(20261224);
    for (int c = 0; c < 300; ++c) {
        const bool special = random.range(0, 3) == 0;
        const polynome p = operand(random, special);
        const polynome q = operand(random, special);
        out.name("product").poly(p).poly(q).poly(p * q).end();
        out.name("dot").poly(p).poly(q).number((p, q)).end();
        out.name("deriv").poly(p).poly(p.derivative()).end();
        out.name("integ").poly(p).poly(p.primitive()).end();
        out.name("integral").poly(p).number(p.integral()).end();
        if (q.effective_degree() >= 0) {
            const auto division = polynome::divmod(p, q);
            out.name("divmod").poly(p).poly(q).poly(division.first).poly(division.second).end();
        }
        std::vector<complexe> points(static_cast<std::size_t>(random.range(1, 40)));
        for (complexe& x : points) {
            x = random.number(special);
        }
        out.name("evaluate").poly(p).values(points).values(p(points)).end();
        std::vector<complexe> roots(static_cast<std::size_t>(random.range(0, 30)));
        for (complexe& r : roots) {
            r = random.number(special);
        }
        const polynome f = polynome::from_roots(roots.begin(), roots.end(), p.binf(), p.bsup());
        out.name("fromroots").values(roots).poly(f).end();
        const int n = random.range(0, 5);
        const polynome small = random.polynomial(random.range(0, 6), special);
        out.name("power").poly(small).number(static_cast<double>(n)).poly(pow(small, n)).end();
        const polynome ordinary = random.polynomial(random.range(1, 40), false);
        try {
            const std::vector<complexe> zeros = ordinary.roots();
            out.name("roots").poly(ordinary).values(zeros).end();
        } catch (const std::domain_error&) {
            out.name("roots_error").poly(ordinary).end(); // the module raises ValueError
        }
    }
    file.close();
    if (!file) {
        std::cerr << "vandrel_python_corpus: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
