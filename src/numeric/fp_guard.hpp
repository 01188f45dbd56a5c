// SPDX-License-Identifier: MIT
// Internal: the floating-point guard, included first by every library source
// that computes. Its first half makes the translation unit keep every
// rounding where the code puts it, whatever flags compile it, or stops the
// build where that cannot be restored. Its second half gives each operation
// round to nearest with subnormals kept, whatever the calling thread's
// floating-point environment, and gives that environment back.
#ifndef VANDREL_SRC_NUMERIC_FP_GUARD_HPP
#define VANDREL_SRC_NUMERIC_FP_GUARD_HPP

// No contraction into fused multiply-adds, no reassociation. Clang's precise
// mode turns contraction back on, so it comes first. GCC ignores the STDC
// pragma but honours optimize; its vectorizer fuses complex products into
// vfmaddsub even without contraction, so it stays off too.
#if defined(__clang__)
#pragma float_control(precise, on)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off", "no-tree-vectorize")
#else
#pragma STDC FP_CONTRACT OFF
#endif

#if defined(__FAST_MATH__)
#error                                                                                             \
    "vandrel must not be compiled with -ffast-math or -Ofast: remove the flag, it changes results"
#elif defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "vandrel must not be compiled with -ffinite-math-only: remove the flag, it changes results"
#elif defined(__ASSOCIATIVE_MATH__)
#error                                                                                             \
    "vandrel must not be compiled with -fassociative-math or -funsafe-math-optimizations: remove the flag, it changes results"
#elif defined(__RECIPROCAL_MATH__)
#error                                                                                             \
    "vandrel must not be compiled with -freciprocal-math or -funsafe-math-optimizations: remove the flag, it changes results"
#elif defined(__NO_SIGNED_ZEROS__)
#error                                                                                             \
    "vandrel must not be compiled with -fno-signed-zeros or -funsafe-math-optimizations: remove the flag, it changes results"
#elif (defined(__i386__) && !defined(__SSE2_MATH__)) ||                                            \
    (defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0)
#error                                                                                             \
    "vandrel needs double arithmetic without excess precision: add -msse2 -mfpmath=sse (the x87 unit rounds twice)"
#endif

#include <cfenv>

namespace vandrel::detail {

// The calling thread's floating-point control state: the modes only (the
// exception flags it holds, where they share the register, are flag_bits).
#if defined(__x86_64__) || defined(__i386__)
// MXCSR: flags in bits 0-5, denormals-are-zero 6, exception masks 7-12,
// rounding 13-14, flush-to-zero 15.
using fp_control = unsigned int;
constexpr fp_control fp_flag_bits = 0x3F;
constexpr fp_control fp_default_control = 0x1F80;
inline fp_control read_fp_control() {
    fp_control c = 0;
    asm volatile("stmxcsr %0" : "=m"(c));
    return c;
}
inline void write_fp_control(fp_control c) {
    asm volatile("ldmxcsr %0" : : "m"(c) : "memory");
}
#elif defined(__aarch64__)
// FPCR holds the modes (rounding, flush-to-zero, default NaN, traps); the
// flags live in FPSR, which is left alone.
using fp_control = unsigned long;
constexpr fp_control fp_flag_bits = 0;
constexpr fp_control fp_default_control = 0;
inline fp_control read_fp_control() {
    fp_control c = 0;
    asm volatile("mrs %0, fpcr" : "=r"(c));
    return c;
}
inline void write_fp_control(fp_control c) {
    asm volatile("msr fpcr, %0" : : "r"(c) : "memory");
}
#else
// Elsewhere (s390x among them) no mode flushes subnormals: the rounding
// mode is the whole state.
using fp_control = int;
constexpr fp_control fp_flag_bits = 0;
constexpr fp_control fp_default_control = FE_TONEAREST;
inline fp_control read_fp_control() {
    return std::fegetround();
}
inline void write_fp_control(fp_control c) {
    std::fesetround(c);
    asm volatile("" : : : "memory");
}
#endif

inline bool is_default_fp(fp_control c) {
    return (c & ~fp_flag_bits) == fp_default_control;
}

// For its lifetime the thread computes in the default environment; the
// destructor puts the caller's modes back, keeping every exception flag
// raised meanwhile. Costs one read of the control state when the thread is
// already in the default environment.
class default_fp_scope {
  public:
    default_fp_scope() : saved(read_fp_control()), switched(!is_default_fp(saved)) {
        if (switched) {
            write_fp_control(fp_default_control | (saved & fp_flag_bits));
        }
    }
    ~default_fp_scope() {
        if (switched) {
            write_fp_control((saved & ~fp_flag_bits) | (read_fp_control() & fp_flag_bits));
        }
    }
    default_fp_scope(const default_fp_scope&) = delete;
    default_fp_scope& operator=(const default_fp_scope&) = delete;

    // Returns v once it is computed: a value held in registers could
    // otherwise be computed after the destructor has put the caller's
    // modes back.
    template <class T> static T settled(T v) {
        asm volatile("" : "+m"(v));
        return v;
    }

  private:
    fp_control saved;
    bool switched;
};

// The x87 control word. x86's C library takes the rounding of its decimal
// conversions from it, on x86-64 as well, so text needs it set too.
#if defined(__x86_64__) || defined(__i386__)
using x87_control = unsigned short;
constexpr x87_control x87_default_control = 0x037F;
inline x87_control read_x87_control() {
    x87_control c = 0;
    asm volatile("fnstcw %0" : "=m"(c));
    return c;
}
inline void write_x87_control(x87_control c) {
    asm volatile("fldcw %0" : : "m"(c) : "memory");
}
#endif

// For its lifetime the thread writes and reads decimal text as in the
// default environment: default_fp_scope, and on x86 the x87 control word
// set to its default and given back.
class text_fp_scope {
  public:
#if defined(__x86_64__) || defined(__i386__)
    text_fp_scope() : saved_x87(read_x87_control()) {
        if (saved_x87 != x87_default_control) {
            write_x87_control(x87_default_control);
        }
    }
    ~text_fp_scope() {
        if (saved_x87 != x87_default_control) {
            write_x87_control(saved_x87);
        }
    }
#else
    text_fp_scope() = default;
    ~text_fp_scope() = default;
#endif
    text_fp_scope(const text_fp_scope&) = delete;
    text_fp_scope& operator=(const text_fp_scope&) = delete;

  private:
    default_fp_scope scope;
#if defined(__x86_64__) || defined(__i386__)
    x87_control saved_x87;
#endif
};

// Returns f() computed in the default environment. A thread already in it,
// the common case, runs f as it is after one read of the control state.
template <class F> auto in_default_fp(F f) {
    if (__builtin_expect(is_default_fp(read_fp_control()), 1)) {
        return f();
    }
    const default_fp_scope scope;
    return default_fp_scope::settled(f());
}

} // namespace vandrel::detail

#endif
