// The Cholesky factor A = R^T R of a sparse symmetric positive definite
// matrix, with solving and the diagonal of the inverse.
//
// The rows are ordered by minimum degree: each step eliminates the node
// with the fewest neighbours left, which keeps its row of R short. In a
// tourney's information matrix (a Swiss player meets a dozen opponents)
// the neighbourhoods grow as nodes go, and once the smallest one spans a
// good part of what is left, the rest is nearly a clique: it is factored
// as one dense block (DenseMatrix.h).
//
// The diagonal of the inverse Z = A^-1 follows from R by the recurrence of
// Takahashi, from the last row up: with U = R scaled to a unit diagonal,
//     Z(k, j) = -sum over l in row k of U(k, l) Z(l, j)     (j in row k)
//     Z(k, k) = 1 / R(k, k)^2 - sum over l in row k of U(k, l) Z(l, k)
// which needs Z only where R has entries; for the dense block that is all
// of it, its inverse (X X^T with X = R^-1).
#pragma once

#include <cstddef>
#include <vector>

#include "stats/DenseMatrix.h"

class CSparseCholesky {
public:
    // One entry above the diagonal (row < column); entries of the same
    // place add up.
    struct SEntry {
        size_t row;
        size_t column;
        double value;
    };

    CSparseCholesky() = default;
    virtual ~CSparseCholesky() = default;

    // Factors the matrix with this diagonal and these entries. False when
    // it is not positive definite.
    bool Factor(const std::vector<double>& diagonal, const std::vector<SEntry>& entries);
    // A^-1 rhs. REQUIRES: a successful Factor; rhs of the matrix's size.
    std::vector<double> Solve(const std::vector<double>& rhs) const;
    // The diagonal of A^-1. It works on the factor in place: afterwards the
    // factor is gone and only a new Factor may follow. REQUIRES: a
    // successful Factor.
    std::vector<double> TakeInverseDiagonal();
    // The size of the dense block.
    size_t DenseSize() const { return m_tail.Size(); }

private:
    // Orders the nodes: sparse rows by minimum degree with their patterns,
    // then the dense block.
    void Order(const std::vector<SEntry>& entries);
    bool FactorSparseRows();
    // Z(l, j) for the positions of a sparse row k's pattern, accumulated
    // into sums; slotOf is a scratch map of positions to pattern slots.
    void InverseRow(size_t k, const std::vector<std::vector<double>>& inverse,
                    const std::vector<double>& inverseDiagonal, std::vector<size_t>& slotOf,
                    std::vector<double>& sums) const;

    size_t m_size = 0;
    std::vector<size_t> m_node;      // by position: the node
    std::vector<size_t> m_position;  // by node: its position
    // Positions below m_sparseRows are sparse rows; the others form the
    // dense block, position p being row p - m_sparseRows of m_tail.
    size_t m_sparseRows = 0;
    std::vector<std::vector<size_t>> m_pattern;  // by sparse row: its columns, ascending
    std::vector<std::vector<double>> m_values;   // by sparse row: R at those columns
    std::vector<double> m_diagonal;              // by sparse row: R(k, k)
    CDenseMatrix m_tail;                         // R of the dense block, then its inverse
};
