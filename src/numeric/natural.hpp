// SPDX-License-Identifier: MIT
// Internal: whole numbers of any size in 32-bit limbs, with what Chinese
// remaindering needs (Knuth, "The Art of Computer Programming", vol. 2,
// 4.3.2): the residue modulo a word, products by a word, sums of a
// multiple, comparison and difference, and the value as an MPFR number.
// The limbs live in a std::vector: running out of memory is std::bad_alloc.
#ifndef VANDREL_SRC_NUMERIC_NATURAL_HPP
#define VANDREL_SRC_NUMERIC_NATURAL_HPP

#include <mpfr.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vandrel::detail {

class natural {
  public:
    // 0.
    natural() = default;
    // w, below 2^32.
    explicit natural(std::uint64_t w);

    bool zero() const { return limbs.empty(); }
    // The position of the highest bit plus one; 0 for 0.
    std::size_t bits() const;
    // The residue modulo p, 0 < p < 2^32.
    std::uint64_t modulo(std::uint64_t p) const;
    // *this ← *this · w, w below 2^32.
    void multiply(std::uint64_t w);
    // *this ← *this + m · t, t below 2^32.
    void add_multiple(const natural& m, std::uint64_t t);
    // *this - b, for b at most *this.
    natural minus(const natural& b) const;
    // 2 · *this.
    natural doubled() const;
    friend bool operator<(const natural& a, const natural& b);

    // out ← ±*this, exactly: out must have at least bits() bits.
    void store(mpfr_ptr out, bool negative) const;

  private:
    void trim();
    std::vector<std::uint32_t> limbs; // least significant first, no leading 0
};

} // namespace vandrel::detail

#endif
