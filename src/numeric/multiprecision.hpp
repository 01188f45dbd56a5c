// SPDX-License-Identifier: MIT
// Internal: MPFR numbers (Fousse, Hanrot, Lefèvre, Pélissier and
// Zimmermann, "MPFR: A multiple-precision binary floating-point library
// with correct rounding", ACM TOMS 33, 2007) whose storage the library
// allocates itself, so that running out of memory is std::bad_alloc; at the
// precisions used here (at most largest_precision) MPFR's operations then
// allocate nothing, their temporaries living on the stack. Every operation
// rounds correctly in the mode it is given, so every precision gives the
// same bits on every target. Complex numbers are pairs of them, each part
// rounded on its own.
#ifndef VANDREL_SRC_NUMERIC_MULTIPRECISION_HPP
#define VANDREL_SRC_NUMERIC_MULTIPRECISION_HPP

#include "complexe.hpp"

#include <mpfr.h>

#include <cstddef>
#include <memory>

namespace vandrel::detail {

// MPFR's add, sub, mul, div, sqr and sqrt allocate nothing up to here.
constexpr mpfr_prec_t largest_precision = 16384;

// Precision of the running error bounds, rounded upward.
constexpr mpfr_prec_t bound_precision = 64;

// While it lives, the calling thread's MPFR state is the one the library's
// results are computed in: MPFR's default exponent range, which every
// worker thread has, whatever range a host set on its own thread (a
// narrow one, or MPFR's IEEE emulation). The host's range and flags, the
// inexact flag among them, are given back as they were on every exit.
class mpfr_state_scope {
  public:
    mpfr_state_scope();
    ~mpfr_state_scope();
    mpfr_state_scope(const mpfr_state_scope&) = delete;
    mpfr_state_scope& operator=(const mpfr_state_scope&) = delete;

  private:
    mpfr_exp_t emin;
    mpfr_exp_t emax;
    mpfr_flags_t flags;
};

// A number's significand always lies in its own storage: in the number
// itself up to 256 bits, so that most numbers allocate nothing, else on
// the heap.
class mp_real {
  public:
    // Zero, with `precision` bits. Throws std::bad_alloc.
    explicit mp_real(mpfr_prec_t precision);
    mp_real(mp_real&& other) noexcept;
    mp_real& operator=(mp_real&& other) noexcept;
    mp_real(const mp_real&) = delete;
    mp_real& operator=(const mp_real&) = delete;
    ~mp_real() = default;

    mpfr_ptr get() { return value; }
    mpfr_srcptr get() const { return value; }

  private:
    static constexpr std::size_t local_limbs = 256 / (8 * sizeof(mp_limb_t));
    mp_limb_t local[local_limbs] = {};
    std::unique_ptr<mp_limb_t[]> storage;
    mpfr_t value;
};

struct mp_complex {
    explicit mp_complex(mpfr_prec_t precision) : re(precision), im(precision) {}
    mp_real re;
    mp_real im;
};

// x exactly (x's precision is at least 53 bits).
void set(mp_complex& x, const complexe& c);
void set(mp_complex& x, const mp_complex& y, mpfr_rnd_t rounding = MPFR_RNDN);

// The complex operations, each part correctly rounded to nearest on its
// own: out = x + y, x - y, and x · y, whose parts ac - bd and ad + bc are
// each two rounded products and a rounded sum (within 2√2·2^-p |x||y| in
// all). out may be x or y; t1 and t2 are scratch of out's precision.
void add(mp_complex& out, const mp_complex& x, const mp_complex& y);
void sub(mp_complex& out, const mp_complex& x, const mp_complex& y);
void mul(mp_complex& out, const mp_complex& x, const mp_complex& y, mp_real& t1, mp_real& t2);
// out = x / y by x·conj(y) / |y|², for the iterations only (no bound is
// needed of it); y not 0.
void div(mp_complex& out, const mp_complex& x, const mp_complex& y, mp_real& t1, mp_real& t2,
         mp_real& t3);

// An upper (up) or lower bound of |x|, at bound's precision.
void modulus(mp_real& bound, const mp_complex& x, bool up, mp_real& scratch);

} // namespace vandrel::detail

#endif
