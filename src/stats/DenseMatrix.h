// A square matrix of doubles in row-major order, with the three operations
// on upper triangles that the errors of the ratings need, each in place:
// the Cholesky factor, the inverse of a triangular factor and the product
// of a triangular matrix with its own transpose. Each is blocked so that
// its bulk (n^3 / 6 multiply-adds) runs in one 4x4 tile kernel whose
// sixteen sums stay in registers.
//
// The operands are read where they lie, never packed into copies: rows are
// padded to a multiple of four columns with zeros, so that a tile never
// reaches past a row. Fresh memory costs a page fault per page, which on a
// virtual machine can cost more than the arithmetic: so the storage of the
// largest matrix a thread has freed is kept for the thread's next one.
#pragma once

#include <cstddef>
#include <vector>

class CDenseMatrix {
public:
    // size x size zeros.
    explicit CDenseMatrix(size_t size = 0);
    // Keeps the storage for the thread's next matrix when it is the largest.
    virtual ~CDenseMatrix();
    CDenseMatrix(const CDenseMatrix&) = default;
    CDenseMatrix& operator=(const CDenseMatrix&) = default;
    CDenseMatrix(CDenseMatrix&&) = default;
    CDenseMatrix& operator=(CDenseMatrix&&) = default;

    size_t Size() const { return m_size; }
    double& operator()(size_t row, size_t column) { return m_values[row * m_stride + column]; }
    const double& operator()(size_t row, size_t column) const {
        return m_values[row * m_stride + column];
    }

    // Reads the upper triangle (with the diagonal) of a symmetric A and
    // replaces the matrix by the factor R of A = R^T R: upper triangular,
    // zeros below the diagonal. False when A is not positive definite; the
    // matrix is then undefined.
    bool FactorCholesky();
    // REQUIRES: upper triangular with a nonzero diagonal, zeros below.
    // Replaces the matrix by its inverse (upper triangular as well).
    void InvertUpper();
    // REQUIRES: upper triangular X, zeros below. Replaces the matrix by the
    // upper triangle (with the diagonal) of X X^T, zeros below.
    void MultiplyByOwnTranspose();

private:
    // Rows [begin, end) of the factor, and the update of the rows below by
    // them.
    bool FactorPanel(size_t begin, size_t end);
    void UpdateTrailing(size_t begin, size_t end);
    // InvertUpper for the block rows [begin, end), the rows below being
    // inverted already; products and row are scratch space.
    void InvertBlockRows(size_t begin, size_t end, std::vector<double>& products,
                         std::vector<double>& row);
    void ZeroBelowDiagonal();

    size_t m_size;
    size_t m_stride;  // m_size rounded up to a multiple of four
    std::vector<double> m_values;
};
