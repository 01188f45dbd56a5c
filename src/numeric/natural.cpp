// SPDX-License-Identifier: MIT
// Whole numbers of any size for Chinese remaindering: schoolbook
// arithmetic on 32-bit limbs (Knuth, vol. 2, 4.3.1).
#include "numeric/natural.hpp"

#include <algorithm>

namespace vandrel::detail {
namespace {

// Each step works on one 32-bit limb in a 64-bit word, whose upper half carries into the next
// limb. The operations that change limbs end in trim, so zero is the empty vector and the top limb
// is not 0; bits and the comparison rely on that.
constexpr int limb_bits = 32;
constexpr std::uint64_t limb_mask = 0xffffffffU;

} // namespace

natural::natural(std::uint64_t w) {
    if (w != 0) {
        limbs.push_back(static_cast<std::uint32_t>(w));
    }
}

void natural::trim() {
    while (!limbs.empty() && limbs.back() == 0) {
        limbs.pop_back();
    }
}

std::size_t natural::bits() const {
    if (limbs.empty()) {
        return 0;
    }
    std::size_t top = 0;
    for (std::uint32_t t = limbs.back(); t != 0; t >>= 1) {
        ++top;
    }
    // Limbs {0, 5} give 32 + 3 = 35.
    return (limbs.size() - 1) * limb_bits + top;
}

std::uint64_t natural::modulo(std::uint64_t p) const {
    std::uint64_t r = 0;
    for (std::size_t k = limbs.size(); k-- > 0;) {
        // Horner's scheme in base 2^32: r stays below p, hence below 2^32, so the shift loses
        // nothing.
        r = ((r << limb_bits) | limbs[k]) % p;
    }
    return r;
}

void natural::multiply(std::uint64_t w) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
        // At most (2^32 - 1)² + 2^32 - 1, which fits 64 bits and leaves a carry of one limb.
        const std::uint64_t v = limb * w + carry;
        limb = static_cast<std::uint32_t>(v & limb_mask);
        carry = v >> limb_bits;
    }
    if (carry != 0) {
        limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    // Needed for w = 0, which turns every limb to 0.
    trim();
}

void natural::add_multiple(const natural& m, std::uint64_t t) {
    if (limbs.size() < m.limbs.size() + 1) {
        limbs.resize(m.limbs.size() + 1, 0);
    }
    std::uint64_t carry = 0;
    std::size_t k = 0;
    for (; k < m.limbs.size(); ++k) {
        // The largest value is exactly 2^64 - 1, so the sum cannot wrap.
        const std::uint64_t v = limbs[k] + m.limbs[k] * t + carry;
        limbs[k] = static_cast<std::uint32_t>(v & limb_mask);
        carry = v >> limb_bits;
    }
    // The carry may ripple through limbs above m's top, and past the end if they are all ones.
    for (; carry != 0; ++k) {
        if (k == limbs.size()) {
            limbs.push_back(0);
        }
        const std::uint64_t v = limbs[k] + carry;
        limbs[k] = static_cast<std::uint32_t>(v & limb_mask);
        carry = v >> limb_bits;
    }
    trim();
}

natural natural::minus(const natural& b) const {
    natural r = *this;
    std::uint64_t borrow = 0;
    for (std::size_t k = 0; k < r.limbs.size(); ++k) {
        const std::uint64_t sub = (k < b.limbs.size() ? b.limbs[k] : 0) + borrow;
        const std::uint64_t have = r.limbs[k];
        // For 2^32 - 1, limb 0 has 0 < 1, so it borrows and becomes 0xffffffff; limb 1 becomes 1 -
        // 1 = 0 and is trimmed.
        borrow = have < sub ? 1 : 0;
        r.limbs[k] = static_cast<std::uint32_t>((have + (borrow << limb_bits) - sub) & limb_mask);
    }
    r.trim();
    return r;
}

natural natural::doubled() const {
    natural r = *this;
    r.multiply(2);
    return r;
}

bool operator<(const natural& a, const natural& b) {
    if (a.limbs.size() != b.limbs.size()) {
        return a.limbs.size() < b.limbs.size();
    }
    // Equal lengths, so the first difference from the top limb down decides.
    return std::lexicographical_compare(a.limbs.rbegin(), a.limbs.rend(), b.limbs.rbegin(),
                                        b.limbs.rend());
}

void natural::store(mpfr_ptr out, bool negative) const {
    mpfr_set_ui(out, 0, MPFR_RNDN);
    for (std::size_t k = limbs.size(); k-- > 0;) {
        mpfr_mul_2ui(out, out, limb_bits, MPFR_RNDN);
        mpfr_add_ui(out, out, limbs[k], MPFR_RNDN);
    }
    // Zero with negative set comes out as MPFR's -0.
    if (negative) {
        mpfr_neg(out, out, MPFR_RNDN);
    }
}

} // namespace vandrel::detail
