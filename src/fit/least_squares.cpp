// SPDX-License-Identifier: MIT
// Least-squares fits of polynomials (numpy's polyfit) without forming the
// design matrix: Householder QR (Golub and Van Loan, "Matrix Computations",
// 5.2) over blocks of rows as they are made, the tall-skinny QR of Demmel,
// Grigori, Hoemmen and Langou (SIAM J. Sci. Comput. 34, 2012), then the
// singular value decomposition of the small triangular factor for the rank
// and the minimum-norm solution. Eigen does the factorizations, in scalar
// code (no vector instructions, under the floating-point guard), so that
// every target and compiler gives the same bits; complex fits are the real
// fits of their real embedding, so that no complex product or quotient of a
// compiler's runtime decides a bit.
#include "numeric/fp_guard.hpp"

#define EIGEN_DONT_VECTORIZE
#define EIGEN_DONT_PARALLELIZE
#define EIGEN_MPL2_ONLY
#include <Eigen/Householder>
#include <Eigen/QR>
#include <Eigen/SVD>

#include "numeric/parts.hpp"
#include "series.hpp"
#include "threads/cancellation.hpp"
#include "threads/worker_pool.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace vandrel {
namespace {

using detail::parts;
using matrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic>;

// Rows a block of the factorization takes at once, and rows of points a
// task reduces to one triangular factor: a fixed split, whatever the
// threads, so that the bits are the same on every thread count.
constexpr std::size_t block_rows = 1024;
constexpr std::size_t task_points = std::size_t{1} << 16;

// The rows of the design matrix and of y for points [first, last): real, a
// row per point; complex, the two rows of its real embedding.
struct design {
    std::size_t columns;   // of the (embedded) design matrix
    std::size_t rhs;       // columns of the (embedded) right-hand side
    std::size_t per_point; // rows per point
    std::function<void(std::size_t point, double* const* rows)> write;
};

// R ← the triangular factor of [R; rows], the upper `top` rows of `work`
// holding R with zeros below its diagonal: the new rows are stacked below
// them and the whole factorized in place. Returns R's rows.
std::size_t stacked_factor(matrix& work, std::size_t top, std::size_t rows) {
    const auto total = static_cast<Eigen::Index>(top + rows);
    Eigen::Ref<matrix> view = work.topRows(total);
    const Eigen::HouseholderQR<Eigen::Ref<matrix>> qr(view);
    const auto width = static_cast<std::size_t>(work.cols());
    const std::size_t kept = std::min(width, top + rows);
    for (std::size_t j = 0; j < width; ++j) {
        for (std::size_t i = j + 1; i < kept; ++i) {
            work(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j)) = 0;
        }
    }
    return kept;
}

// The triangular factor of the rows of points [first, last).
matrix factor_of(const design& d, std::size_t first, std::size_t last) {
    const std::size_t width = d.columns + d.rhs;
    const std::size_t block = block_rows * d.per_point;
    matrix work =
        matrix::Zero(static_cast<Eigen::Index>(width + block), static_cast<Eigen::Index>(width));
    std::vector<double> row_storage(d.per_point * width);
    std::vector<double*> rows(d.per_point);
    for (std::size_t r = 0; r < d.per_point; ++r) {
        rows[r] = row_storage.data() + r * width;
    }
    std::size_t top = 0;
    for (std::size_t p0 = first; p0 < last; p0 += block_rows) {
        detail::poll_cancellation();
        const std::size_t count = std::min(block_rows, last - p0);
        for (std::size_t p = 0; p < count; ++p) {
            d.write(p0 + p, rows.data());
            for (std::size_t r = 0; r < d.per_point; ++r) {
                for (std::size_t j = 0; j < width; ++j) {
                    work(static_cast<Eigen::Index>(top + p * d.per_point + r),
                         static_cast<Eigen::Index>(j)) = rows[r][j];
                }
            }
        }
        top = stacked_factor(work, top, count * d.per_point);
    }
    return work.topRows(static_cast<Eigen::Index>(top));
}

// The triangular factor of every row: the tasks' factors, merged in order.
matrix factor(const design& d, std::size_t points) {
    const std::size_t tasks = (points + task_points - 1) / task_points;
    std::vector<matrix> parts_of(tasks);
    const auto job = [&](std::size_t t) {
        parts_of[t] = factor_of(d, t * task_points, std::min(points, (t + 1) * task_points));
    };
    detail::run_tasks(tasks, vandrel::max_threads(), std::cref(job));
    const std::size_t width = d.columns + d.rhs;
    matrix work =
        matrix::Zero(static_cast<Eigen::Index>(2 * width), static_cast<Eigen::Index>(width));
    std::size_t top = 0;
    for (const matrix& f : parts_of) {
        work.block(static_cast<Eigen::Index>(top), 0, f.rows(), f.cols()) = f;
        top = stacked_factor(work, top, static_cast<std::size_t>(f.rows()));
    }
    matrix r = matrix::Zero(static_cast<Eigen::Index>(width), static_cast<Eigen::Index>(width));
    r.topRows(static_cast<Eigen::Index>(top)) = work.topRows(static_cast<Eigen::Index>(top));
    return r;
}

// What the triangular factor gives: the solution of the scaled problem,
// unscaled into `solution` (columns × rhs), the rank and singular values,
// and each right-hand side's sum of squared residuals.
struct solved {
    matrix solution;
    std::size_t rank;
    std::vector<double> singular_values;
    std::vector<double> residuals;
};

solved solve(const matrix& r, std::size_t columns, std::size_t rhs, double rcond) {
    const auto n = static_cast<Eigen::Index>(columns);
    const auto k = static_cast<Eigen::Index>(rhs);
    Eigen::VectorXd scale(n);
    for (Eigen::Index j = 0; j < n; ++j) {
        const double norm = r.col(j).head(n).norm();
        scale(j) = norm == 0 ? 1.0 : norm;
    }
    const matrix scaled = r.topLeftCorner(n, n) * scale.cwiseInverse().asDiagonal();
    const Eigen::JacobiSVD<matrix> svd(scaled, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const Eigen::VectorXd& s = svd.singularValues();
    solved out;
    const double cutoff = s.size() > 0 ? rcond * s(0) : 0;
    out.rank = 0;
    for (Eigen::Index i = 0; i < s.size(); ++i) {
        out.singular_values.push_back(s(i));
        out.rank += s(i) > cutoff ? 1 : 0;
    }
    const auto rank = static_cast<Eigen::Index>(out.rank);
    const matrix projected = svd.matrixU().leftCols(rank).transpose() * r.topRightCorner(n, k);
    const matrix solution =
        svd.matrixV().leftCols(rank) * (s.head(rank).cwiseInverse().asDiagonal() * projected);
    out.solution = scale.cwiseInverse().asDiagonal() * solution;
    for (Eigen::Index j = 0; j < k; ++j) {
        out.residuals.push_back(r.col(n + j).tail(r.rows() - n).squaredNorm());
    }
    return out;
}

void check(std::size_t m, const std::size_t* degrees, std::size_t nd) {
    if (m == 0 || nd == 0) {
        throw std::invalid_argument("vandrel::fit_powers: no point or no degree");
    }
    for (std::size_t i = 1; i < nd; ++i) {
        if (degrees[i] <= degrees[i - 1]) {
            throw std::invalid_argument("vandrel::fit_powers: degrees not ascending");
        }
    }
}

double cutoff_of(double rcond, std::size_t m) {
    return rcond < 0 ? static_cast<double>(m) * std::numeric_limits<double>::epsilon() : rcond;
}

} // namespace

fit_summary fit_powers(const double* x, std::size_t m, const double* y, std::size_t k,
                       const double* w, const std::size_t* degrees, std::size_t nd, double rcond,
                       double* c, double* residuals) {
    const detail::default_fp_scope scope;
    check(m, degrees, nd);
    const std::size_t top = degrees[nd - 1];
    const design d{nd, k, 1, [&](std::size_t i, double* const* rows) {
                       const double weight = w != nullptr ? w[i] : 1.0;
                       double power = 1;
                       std::size_t next = 0;
                       for (std::size_t e = 0; e <= top; ++e) {
                           if (e > 0) {
                               power = power * x[i];
                           }
                           if (degrees[next] == e) {
                               rows[0][next++] = weight * power;
                           }
                       }
                       for (std::size_t j = 0; j < k; ++j) {
                           rows[0][nd + j] = weight * y[i * k + j];
                       }
                   }};
    const solved s = solve(factor(d, m), nd, k, cutoff_of(rcond, m));
    for (std::size_t i = 0; i < nd; ++i) {
        for (std::size_t j = 0; j < k; ++j) {
            c[i * k + j] = s.solution(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j));
        }
    }
    if (residuals != nullptr) {
        std::copy(s.residuals.begin(), s.residuals.end(), residuals);
    }
    std::vector<double> values(s.singular_values.begin(),
                               s.singular_values.begin() +
                                   static_cast<std::ptrdiff_t>(std::min(m, nd)));
    return {std::min(s.rank, m), values};
}

fit_summary fit_powers(const complexe* x, std::size_t m, const complexe* y, std::size_t k,
                       const double* w, const std::size_t* degrees, std::size_t nd, double rcond,
                       complexe* c, double* residuals) {
    const detail::default_fp_scope scope;
    check(m, degrees, nd);
    const std::size_t top = degrees[nd - 1];
    // Each point's complex row a and value b as the rows (Re a, -Im a, Re b)
    // and (Im a, Re a, Im b) of the real embedding.
    const design d{2 * nd, k, 2, [&](std::size_t i, double* const* rows) {
                       const double weight = w != nullptr ? w[i] : 1.0;
                       complexe power(1, 0);
                       std::size_t next = 0;
                       for (std::size_t e = 0; e <= top; ++e) {
                           if (e > 0) {
                               parts::store(power, parts::mul(power, x[i]));
                           }
                           if (degrees[next] == e) {
                               const complexe a = parts::scale(weight, power);
                               rows[0][next] = parts::re(a);
                               rows[0][nd + next] = -parts::im(a);
                               rows[1][next] = parts::im(a);
                               rows[1][nd + next] = parts::re(a);
                               ++next;
                           }
                       }
                       for (std::size_t j = 0; j < k; ++j) {
                           const complexe b = parts::scale(weight, y[i * k + j]);
                           rows[0][2 * nd + j] = parts::re(b);
                           rows[1][2 * nd + j] = parts::im(b);
                       }
                   }};
    const solved s = solve(factor(d, m), 2 * nd, k, cutoff_of(rcond, m));
    for (std::size_t i = 0; i < nd; ++i) {
        for (std::size_t j = 0; j < k; ++j) {
            const auto row = static_cast<Eigen::Index>(i);
            const auto col = static_cast<Eigen::Index>(j);
            parts::store(c[i * k + j],
                         complexe(s.solution(row, col),
                                  s.solution(row + static_cast<Eigen::Index>(nd), col)));
        }
    }
    if (residuals != nullptr) {
        std::copy(s.residuals.begin(), s.residuals.end(), residuals);
    }
    // The embedding doubles each singular value: one of each pair.
    std::vector<double> values;
    for (std::size_t i = 0; i < std::min(m, nd); ++i) {
        values.push_back(s.singular_values[2 * i]);
    }
    return {std::min(s.rank / 2, m), values};
}

} // namespace vandrel
