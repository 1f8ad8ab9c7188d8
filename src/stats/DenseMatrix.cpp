#include "stats/DenseMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Rows of one block of the blocked loops.
constexpr size_t kBlock = 32;
// Width of the tiles.
constexpr size_t kTile = 4;

size_t RoundUp(size_t size) { return (size + kTile - 1) / kTile * kTile; }

// One operand of a tile: element (k, t), t < 4, at base[k * step + t * lane].
struct SOperand {
    const double* base;
    size_t step;
    size_t lane;
};

// out[4r + c] = sum over k < count of u(k, r) * v(k, c). The sums are
// sixteen named variables so that the compiler keeps them in registers.
void ScalarTileProducts(SOperand u, SOperand v, size_t count, double* out) {
    double s00 = 0, s01 = 0, s02 = 0, s03 = 0, s10 = 0, s11 = 0, s12 = 0, s13 = 0;
    double s20 = 0, s21 = 0, s22 = 0, s23 = 0, s30 = 0, s31 = 0, s32 = 0, s33 = 0;
    const double* a = u.base;
    const double* b = v.base;
    const size_t ul = u.lane;
    const size_t vl = v.lane;
    for (size_t k = 0; k < count; ++k, a += u.step, b += v.step) {
        const double v0 = b[0], v1 = b[vl], v2 = b[2 * vl], v3 = b[3 * vl];
        double x = a[0];
        s00 += x * v0, s01 += x * v1, s02 += x * v2, s03 += x * v3;
        x = a[ul];
        s10 += x * v0, s11 += x * v1, s12 += x * v2, s13 += x * v3;
        x = a[2 * ul];
        s20 += x * v0, s21 += x * v1, s22 += x * v2, s23 += x * v3;
        x = a[3 * ul];
        s30 += x * v0, s31 += x * v1, s32 += x * v2, s33 += x * v3;
    }
    const double sums[16] = {s00, s01, s02, s03, s10, s11, s12, s13,
                             s20, s21, s22, s23, s30, s31, s32, s33};
    std::copy(sums, sums + 16, out);
}

#if defined(__GNUC__)
// GCC and Clang: the same with two doubles per operation, when the four
// values of v lie side by side. Twice as fast as the scalar form with the
// plain SSE2 of an x86-64 build, and correct on any target.
typedef double CPair __attribute__((vector_size(16)));

void TileProducts(SOperand u, SOperand v, size_t count, double* out) {
    if (v.lane != 1) {
        ScalarTileProducts(u, v, count, out);
        return;
    }
    CPair s0a = {0, 0}, s0b = s0a, s1a = s0a, s1b = s0a, s2a = s0a, s2b = s0a, s3a = s0a, s3b = s0a;
    const double* a = u.base;
    const double* b = v.base;
    const size_t ul = u.lane;
    for (size_t k = 0; k < count; ++k, a += u.step, b += v.step) {
        CPair low;
        CPair high;
        std::memcpy(&low, b, sizeof low);
        std::memcpy(&high, b + 2, sizeof high);
        CPair x = {a[0], a[0]};
        s0a += x * low, s0b += x * high;
        x = CPair{a[ul], a[ul]};
        s1a += x * low, s1b += x * high;
        x = CPair{a[2 * ul], a[2 * ul]};
        s2a += x * low, s2b += x * high;
        x = CPair{a[3 * ul], a[3 * ul]};
        s3a += x * low, s3b += x * high;
    }
    const CPair sums[8] = {s0a, s0b, s1a, s1b, s2a, s2b, s3a, s3b};
    std::memcpy(out, sums, sizeof sums);
}
#else
void TileProducts(SOperand u, SOperand v, size_t count, double* out) {
    ScalarTileProducts(u, v, count, out);
}
#endif

}  // namespace

// Storage freed by a matrix of this thread, for the next one.
thread_local std::vector<double> t_spareValues;

// Four spare rows at the end let a tile of the last rows read past them.
CDenseMatrix::CDenseMatrix(size_t size) : m_size(size), m_stride(RoundUp(size)) {
    const size_t values = (m_stride + kTile) * m_stride;
    if (t_spareValues.capacity() >= values) m_values.swap(t_spareValues);
    m_values.assign(values, 0.0);
}

CDenseMatrix::~CDenseMatrix() {
    if (m_values.capacity() > t_spareValues.capacity()) t_spareValues.swap(m_values);
}

void CDenseMatrix::ZeroBelowDiagonal() {
    for (size_t i = 0; i < m_size; ++i) std::fill_n(&(*this)(i, 0), i, 0.0);
}

// ---- Cholesky ------------------------------------------------------------------

bool CDenseMatrix::FactorCholesky() {
    for (size_t begin = 0; begin < m_size; begin += kBlock) {
        const size_t end = std::min(m_size, begin + kBlock);
        if (!FactorPanel(begin, end)) return false;
        UpdateTrailing(begin, end);
    }
    ZeroBelowDiagonal();
    return true;
}

bool CDenseMatrix::FactorPanel(size_t begin, size_t end) {
    const size_t n = m_size;
    for (size_t k = begin; k < end; ++k) {
        double* row = &(*this)(k, 0);
        // Not positive definite, or not a number.
        if (!(row[k] > 0)) return false;
        const double pivot = std::sqrt(row[k]);
        row[k] = pivot;
        const double scale = 1 / pivot;
        for (size_t j = k + 1; j < n; ++j) row[j] *= scale;
        for (size_t i = k + 1; i < end; ++i) {
            const double factor = row[i];
            if (factor == 0) continue;
            double* target = &(*this)(i, 0);
            for (size_t j = i; j < n; ++j) target[j] -= factor * row[j];
        }
    }
    return true;
}

void CDenseMatrix::UpdateTrailing(size_t begin, size_t end) {
    // A(i, j) -= sum over the panel's rows k of R(k, i) R(k, j), for
    // end <= i <= j, tile by tile.
    const size_t n = m_size;
    const size_t count = end - begin;
    double tile[16];
    for (size_t i0 = end; i0 < n; i0 += kTile) {
        const SOperand u{&(*this)(begin, i0), m_stride, 1};
        for (size_t j0 = i0; j0 < n; j0 += kTile) {
            TileProducts(u, {&(*this)(begin, j0), m_stride, 1}, count, tile);
            for (size_t r = 0; r < kTile && i0 + r < n; ++r) {
                double* row = &(*this)(i0 + r, 0);
                for (size_t c = 0; c < kTile && j0 + c < n; ++c) {
                    if (j0 + c >= i0 + r) row[j0 + c] -= tile[r * kTile + c];
                }
            }
        }
    }
}

// ---- Inverse of a triangular factor ------------------------------------------------

void CDenseMatrix::InvertUpper() {
    // Block rows from the last up: the rows of a block need only their own
    // rows of R and the rows below, which are inverted by then.
    std::vector<double> products(kBlock * m_stride);
    std::vector<double> row(m_stride);
    const size_t blocks = (m_size + kBlock - 1) / kBlock;
    for (size_t b = blocks; b-- > 0;) {
        const size_t begin = b * kBlock;
        InvertBlockRows(begin, std::min(m_size, begin + kBlock), products, row);
    }
}

void CDenseMatrix::InvertBlockRows(size_t begin, size_t end, std::vector<double>& products,
                                   std::vector<double>& row) {
    const size_t n = m_size;
    // products[r * stride + j] = sum over k >= end of R(begin + r, k)
    // X(k, j), for j >= end; X(k, j) is 0 for k > j, which bounds the sums.
    double tile[16];
    for (size_t r0 = begin; r0 < end; r0 += kTile) {
        const SOperand u{&(*this)(r0, end), 1, m_stride};
        for (size_t j0 = end; j0 < n; j0 += kTile) {
            const size_t last = std::min(n, j0 + kTile);
            TileProducts(u, {&(*this)(end, j0), m_stride, 1}, last - end, tile);
            for (size_t r = 0; r < kTile && r0 + r < end; ++r) {
                for (size_t c = 0; c < kTile; ++c) {
                    products[(r0 + r - begin) * m_stride + j0 + c] = tile[r * kTile + c];
                }
            }
        }
    }
    // Row i of X, from the last row of the block up: X(i, j) = -(sum over
    // i < q of R(i, q) X(q, j)) / R(i, i), the diagonal 1 / R(i, i).
    for (size_t i = end; i-- > begin;) {
        std::fill(row.begin(), row.end(), 0.0);
        for (size_t j = end; j < n; ++j) row[j] = -products[(i - begin) * m_stride + j];
        for (size_t q = i + 1; q < end; ++q) {
            const double factor = (*this)(i, q);
            if (factor == 0) continue;
            const double* inverted = &(*this)(q, 0);
            for (size_t j = q; j < n; ++j) row[j] -= factor * inverted[j];
        }
        const double pivot = (*this)(i, i);
        for (size_t j = i + 1; j < n; ++j) (*this)(i, j) = row[j] / pivot;
        (*this)(i, i) = 1 / pivot;
    }
}

// ---- Product with the transpose ----------------------------------------------------

void CDenseMatrix::MultiplyByOwnTranspose() {
    // Z(i, j) = sum over k >= j of X(i, k) X(j, k) for i <= j, by columns
    // of four tiles from the left: the tiles of columns j0 to j0 + 3 read
    // X only in those columns and to their right, and in rows from j0 on,
    // none of which an earlier column of tiles has overwritten. The four
    // rows from j0 are copied side by side first: packed[4k + c] =
    // X(j0 + c, j0 + k).
    const size_t n = m_size;
    std::vector<double> packed(kTile * (n + kTile));
    double tile[16];
    for (size_t j0 = 0; j0 < n; j0 += kTile) {
        const size_t count = n - j0;
        for (size_t k = 0; k < count; ++k) {
            for (size_t c = 0; c < kTile; ++c) packed[k * kTile + c] = (*this)(j0 + c, j0 + k);
        }
        for (size_t i0 = 0; i0 <= j0; i0 += kTile) {
            TileProducts({&(*this)(i0, j0), 1, m_stride}, {packed.data(), kTile, 1}, count, tile);
            for (size_t r = 0; r < kTile && i0 + r < n; ++r) {
                for (size_t c = 0; c < kTile && j0 + c < n; ++c) {
                    if (j0 + c >= i0 + r) (*this)(i0 + r, j0 + c) = tile[r * kTile + c];
                }
            }
        }
    }
}
