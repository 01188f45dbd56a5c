// SPDX-License-Identifier: MIT
// MPFR numbers in storage of the library's own, and complex arithmetic on
// pairs of them.
#include "numeric/fp_guard.hpp"

#include "numeric/multiprecision.hpp"
#include "numeric/parts.hpp"

#include <algorithm>
#include <iterator>

namespace vandrel::detail {

mpfr_state_scope::mpfr_state_scope()
    : emin(mpfr_get_emin()), emax(mpfr_get_emax()), flags(mpfr_flags_save()) {
    // Cannot fail: the default range lies within every range MPFR allows.
    mpfr_set_emin(MPFR_EMIN_DEFAULT);
    mpfr_set_emax(MPFR_EMAX_DEFAULT);
}

mpfr_state_scope::~mpfr_state_scope() {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    mpfr_flags_restore(flags, MPFR_FLAGS_ALL);
}

mp_real::mp_real(mpfr_prec_t precision) {
    const std::size_t limbs =
        (mpfr_custom_get_size(precision) + sizeof(mp_limb_t) - 1) / sizeof(mp_limb_t);
    if (limbs > local_limbs) {
        storage = std::make_unique<mp_limb_t[]>(limbs);
    }
    mp_limb_t* significand = storage ? storage.get() : local;
    mpfr_custom_init(significand, precision);
    mpfr_custom_init_set(value, MPFR_ZERO_KIND, 0, precision, significand);
}

mp_real::mp_real(mp_real&& other) noexcept : storage(std::move(other.storage)) {
    *value = *other.value;
    if (!storage) {
        std::copy(std::begin(other.local), std::end(other.local), std::begin(local));
        mpfr_custom_move(value, local);
    }
}

mp_real& mp_real::operator=(mp_real&& other) noexcept {
    if (this != &other) {
        storage = std::move(other.storage);
        *value = *other.value;
        if (!storage) {
            std::copy(std::begin(other.local), std::end(other.local), std::begin(local));
            mpfr_custom_move(value, local);
        }
    }
    return *this;
}

void set(mp_complex& x, const complexe& c) {
    mpfr_set_d(x.re.get(), parts::re(c), MPFR_RNDN);
    mpfr_set_d(x.im.get(), parts::im(c), MPFR_RNDN);
}

void set(mp_complex& x, const mp_complex& y, mpfr_rnd_t rounding) {
    mpfr_set(x.re.get(), y.re.get(), rounding);
    mpfr_set(x.im.get(), y.im.get(), rounding);
}

void add(mp_complex& out, const mp_complex& x, const mp_complex& y) {
    mpfr_add(out.re.get(), x.re.get(), y.re.get(), MPFR_RNDN);
    mpfr_add(out.im.get(), x.im.get(), y.im.get(), MPFR_RNDN);
}

void sub(mp_complex& out, const mp_complex& x, const mp_complex& y) {
    mpfr_sub(out.re.get(), x.re.get(), y.re.get(), MPFR_RNDN);
    mpfr_sub(out.im.get(), x.im.get(), y.im.get(), MPFR_RNDN);
}

void mul(mp_complex& out, const mp_complex& x, const mp_complex& y, mp_real& t1, mp_real& t2) {
    mpfr_mul(t1.get(), x.re.get(), y.re.get(), MPFR_RNDN);
    mpfr_mul(t2.get(), x.im.get(), y.im.get(), MPFR_RNDN);
    // The imaginary part first: out may be x or y.
    mpfr_sub(t1.get(), t1.get(), t2.get(), MPFR_RNDN);
    mpfr_mul(t2.get(), x.re.get(), y.im.get(), MPFR_RNDN);
    mpfr_mul(out.im.get(), x.im.get(), y.re.get(), MPFR_RNDN);
    mpfr_add(out.im.get(), out.im.get(), t2.get(), MPFR_RNDN);
    mpfr_set(out.re.get(), t1.get(), MPFR_RNDN);
}

void div(mp_complex& out, const mp_complex& x, const mp_complex& y, mp_real& t1, mp_real& t2,
         mp_real& t3) {
    // |y|² in t3, then x·conj(y) part by part.
    mpfr_sqr(t1.get(), y.re.get(), MPFR_RNDN);
    mpfr_sqr(t2.get(), y.im.get(), MPFR_RNDN);
    mpfr_add(t3.get(), t1.get(), t2.get(), MPFR_RNDN);
    mpfr_mul(t1.get(), x.re.get(), y.re.get(), MPFR_RNDN);
    mpfr_mul(t2.get(), x.im.get(), y.im.get(), MPFR_RNDN);
    mpfr_add(t1.get(), t1.get(), t2.get(), MPFR_RNDN);
    mpfr_mul(t2.get(), x.im.get(), y.re.get(), MPFR_RNDN);
    mpfr_mul(out.im.get(), x.re.get(), y.im.get(), MPFR_RNDN);
    mpfr_sub(out.im.get(), t2.get(), out.im.get(), MPFR_RNDN);
    mpfr_div(out.im.get(), out.im.get(), t3.get(), MPFR_RNDN);
    mpfr_div(out.re.get(), t1.get(), t3.get(), MPFR_RNDN);
}

void modulus(mp_real& bound, const mp_complex& x, bool up, mp_real& scratch) {
    const mpfr_rnd_t r = up ? MPFR_RNDU : MPFR_RNDD;
    mpfr_sqr(bound.get(), x.re.get(), r);
    mpfr_sqr(scratch.get(), x.im.get(), r);
    mpfr_add(bound.get(), bound.get(), scratch.get(), r);
    mpfr_sqrt(bound.get(), bound.get(), r);
}

} // namespace vandrel::detail
