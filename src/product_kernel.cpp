#include "product_kernel.hpp"

#include "parts.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANDREL_X86_KERNELS 1
#include <immintrin.h>
#endif

namespace vandrel::detail {
namespace {

void rows_portable(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                   std::size_t nr) {
    for (std::size_t j = 0; j < nl; ++j) {
        const complexe lj = L[j];
        complexe* out = res + j;
        for (std::size_t l = 0; l < nr; ++l) {
            parts::store(out[l], parts::add(out[l], parts::mul(lj, R[l])));
        }
    }
}

#ifdef VANDREL_X86_KERNELS
// Two complex products per vector, each lane with the scalar roundings:
// addsub gives (lr·rr - li·ri, lr·ri + li·rr).
__attribute__((target("avx2"))) void rows_avx2(complexe* res, const complexe* L, std::size_t nl,
                                               const complexe* R, std::size_t nr) {
    const double* in = parts::data(R);
    const std::size_t pairs = nr / 2;
    for (std::size_t j = 0; j < nl; ++j) {
        const __m256d lr = _mm256_set1_pd(parts::re(L[j]));
        const __m256d li = _mm256_set1_pd(parts::im(L[j]));
        double* out = parts::data(res + j);
        for (std::size_t q = 0; q < pairs; ++q) {
            const __m256d r = _mm256_loadu_pd(in + 4 * q);
            const __m256d swapped = _mm256_permute_pd(r, 0x5);
            const __m256d prod = _mm256_addsub_pd(_mm256_mul_pd(lr, r), _mm256_mul_pd(li, swapped));
            _mm256_storeu_pd(out + 4 * q, _mm256_add_pd(_mm256_loadu_pd(out + 4 * q), prod));
        }
        if (nr % 2 != 0) {
            complexe& last = res[j + nr - 1];
            parts::store(last, parts::add(last, parts::mul(L[j], R[nr - 1])));
        }
    }
}
#endif

} // namespace

std::vector<named_kernel> available_product_kernels() {
    std::vector<named_kernel> kernels{{"portable", rows_portable}};
#ifdef VANDREL_X86_KERNELS
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back({"avx2", rows_avx2});
    }
#endif
    return kernels;
}

void accumulate_products(complexe* res, const complexe* L, std::size_t nl, const complexe* R,
                         std::size_t nr) {
    static const product_kernel kernel = available_product_kernels().back().run;
    kernel(res, L, nl, R, nr);
}

} // namespace vandrel::detail
