/*
 * Factors a sparse symmetric matrix given by its diagonal and its upper entries, then solves with
 * the factor or turns it into the diagonal of the inverse. Factor lets Order choose the
 * elimination order and the pattern of each sparse row, scatters the values into that fixed
 * structure and eliminates, sparse rows first and the dense block last. Inside, rows and columns
 * are counted by position; m_node and m_position translate on the way in and out. Solve can run
 * repeatedly on one factor, until TakeInverseDiagonal overwrites the dense block.
 */
#include "stats/SparseCholesky.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// The minimum-degree order stops, and the rest becomes the dense block,
// when the smallest neighbourhood spans this share of the nodes left.
double kDenseShare = 0.4;

// Stands for "no node chosen yet" in Order and for "not in the current row's pattern" in the slot
// map.
constexpr size_t kNone = static_cast<size_t>(-1);

// A set of nodes as bits.
class CNodeSet {
public:
    explicit CNodeSet(size_t size = 0) : m_words((size + 63) / 64, 0) {}
    void Add(size_t node) { m_words[node / 64] |= uint64_t{1} << (node % 64); }
    void Remove(size_t node) { m_words[node / 64] &= ~(uint64_t{1} << (node % 64)); }
    void Unite(const CNodeSet& other) {
        for (size_t w = 0; w < m_words.size(); ++w) m_words[w] |= other.m_words[w];
    }
    size_t Count() const {
        size_t count = 0;
        for (uint64_t word : m_words) count += static_cast<size_t>(std::popcount(word));
        return count;
    }
    // The result is ascending, as words and bits are read from the low end; word & (word - 1)
    // clears the lowest set bit, so 0b1100 yields 2, then 3.
    std::vector<size_t> Members() const {
        std::vector<size_t> members;
        for (size_t w = 0; w < m_words.size(); ++w) {
            for (uint64_t word = m_words[w]; word != 0; word &= word - 1) {
                members.push_back(w * 64 + static_cast<size_t>(std::countr_zero(word)));
            }
        }
        return members;
    }

private:
    std::vector<uint64_t> m_words;
};

}  // namespace

bool CSparseCholesky::Factor(const std::vector<double>& diagonal,
                             const std::vector<SEntry>& entries) {
    m_size = diagonal.size();
    Order(entries);
    const size_t s = m_sparseRows;
    m_values.assign(s, {});
    m_diagonal.assign(s, 0.0);
    for (size_t k = 0; k < s; ++k) m_values[k].assign(m_pattern[k].size(), 0.0);
    m_tail = CDenseMatrix(m_size - s);
    for (size_t node = 0; node < m_size; ++node) {
        const size_t p = m_position[node];
        if (p < s) {
            m_diagonal[p] += diagonal[node];
        } else {
            m_tail(p - s, p - s) += diagonal[node];
        }
    }
    for (const SEntry& entry : entries) {
        size_t p = m_position[entry.row];
        size_t q = m_position[entry.column];
        // Elimination order can reverse a pair: an entry (2, 7) whose nodes stand at positions 9
        // and 4 belongs in row 4, column 9, since only the upper triangle is kept.
        if (p > q) std::swap(p, q);
        if (p < s) {
            const std::vector<size_t>& pattern = m_pattern[p];
            // The search finds q itself: Order made the two nodes neighbours, and they stay so
            // until the earlier one is eliminated with the other in its pattern.
            const size_t slot = static_cast<size_t>(
                std::lower_bound(pattern.begin(), pattern.end(), q) - pattern.begin());
            m_values[p][slot] += entry.value;
        } else {
            m_tail(p - s, q - s) += entry.value;
        }
    }
    // The sparse rows must go first, because they subtract their share from the dense block that
    // is factored next.
    return FactorSparseRows() && m_tail.FactorCholesky();
}

// Plays the elimination through on the graph alone, without values, so that each sparse row has a
// slot wherever elimination can create an entry.
void CSparseCholesky::Order(const std::vector<SEntry>& entries) {
    const size_t n = m_size;
    std::vector<CNodeSet> neighbours(n, CNodeSet(n));
    for (const SEntry& entry : entries) {
        if (entry.row == entry.column) continue;
        neighbours[entry.row].Add(entry.column);
        neighbours[entry.column].Add(entry.row);
    }
    std::vector<size_t> degree(n);
    for (size_t node = 0; node < n; ++node) degree[node] = neighbours[node].Count();
    std::vector<bool> eliminated(n, false);
    std::vector<std::vector<size_t>> patterns;  // as nodes, by elimination step
    m_node.clear();
    for (size_t left = n; left > 0; --left) {
        size_t best = kNone;
        for (size_t node = 0; node < n; ++node) {
            if (!eliminated[node] && (best == kNone || degree[node] < degree[best])) best = node;
        }
        // With 11 nodes left the limit is 0.4 * 10 = 4: a smallest degree of 4 is still
        // eliminated, 5 ends the loop. A single last node has degree 0 and passes, so the dense
        // block may end up empty.
        if (static_cast<double>(degree[best]) > kDenseShare * static_cast<double>(left - 1)) break;
        // Eliminating best joins its neighbours into a clique.
        std::vector<size_t> pattern = neighbours[best].Members();
        // If best has the neighbours 5 and 8, which had no entry between them, they become
        // neighbours here and the row of the earlier one gets a slot for the other.
        for (size_t other : pattern) {
            CNodeSet& set = neighbours[other];
            set.Unite(neighbours[best]);
            // The united set brings in other's own bit, which would count it as its own neighbour.
            set.Remove(other);
            set.Remove(best);
            degree[other] = set.Count();
        }
        eliminated[best] = true;
        m_node.push_back(best);
        patterns.push_back(std::move(pattern));
    }
    m_sparseRows = m_node.size();
    for (size_t node = 0; node < n; ++node) {
        if (!eliminated[node]) m_node.push_back(node);
    }
    m_position.assign(n, 0);
    for (size_t p = 0; p < n; ++p) m_position[m_node[p]] = p;
    m_pattern.assign(m_sparseRows, {});
    for (size_t k = 0; k < m_sparseRows; ++k) {
        // Translation has to wait until here, as a pattern names nodes that had no position when
        // it was recorded. Factor's binary search and the forward walk in FactorSparseRows both
        // rely on the sorting.
        for (size_t node : patterns[k]) m_pattern[k].push_back(m_position[node]);
        std::sort(m_pattern[k].begin(), m_pattern[k].end());
    }
}

bool CSparseCholesky::FactorSparseRows() {
    const size_t s = m_sparseRows;
    for (size_t k = 0; k < s; ++k) {
        // Written as a negation so that a NaN fails as well as a zero or negative pivot.
        if (!(m_diagonal[k] > 0)) return false;
        const double pivot = std::sqrt(m_diagonal[k]);
        m_diagonal[k] = pivot;
        std::vector<double>& row = m_values[k];
        // A row with diagonal 4 and a single entry 6 gets the pivot 2 and the value 3, and then
        // takes 9 off the diagonal of that entry's column.
        for (double& value : row) value /= pivot;
        const std::vector<size_t>& pattern = m_pattern[k];
        // A(a, b) -= R(k, a) R(k, b) for a <= b in the pattern; the rest of
        // the pattern after a lies in a's pattern (elimination made it so).
        for (size_t ia = 0; ia < pattern.size(); ++ia) {
            const size_t a = pattern[ia];
            const double factor = row[ia];
            // Columns ascend, so once a lies in the dense block the remaining ones do too, and a
            // single row of m_tail takes all the updates, from its diagonal rightwards.
            if (a >= s) {
                double* target = &m_tail(a - s, 0);
                for (size_t ib = ia; ib < pattern.size(); ++ib) {
                    target[pattern[ib] - s] -= factor * row[ib];
                }
                continue;
            }
            m_diagonal[a] -= factor * factor;
            const std::vector<size_t>& targetPattern = m_pattern[a];
            std::vector<double>& target = m_values[a];
            // Both patterns ascend, so slot only moves forward; it needs no end check because each
            // column sought is present in a's pattern.
            size_t slot = 0;
            for (size_t ib = ia + 1; ib < pattern.size(); ++ib) {
                while (targetPattern[slot] < pattern[ib]) ++slot;
                target[slot] -= factor * row[ib];
            }
        }
    }
    return true;
}

// Only the rows of R are stored, so the first sweep, with R^T, pushes each finished x[k] into
// later positions, while the second runs backwards and gathers from them.
std::vector<double> CSparseCholesky::Solve(const std::vector<double>& rhs) const {
    const size_t n = m_size;
    const size_t s = m_sparseRows;
    std::vector<double> x(n);
    for (size_t p = 0; p < n; ++p) x[p] = rhs[m_node[p]];
    // R^T y = rhs, then R x = y.
    for (size_t k = 0; k < s; ++k) {
        x[k] /= m_diagonal[k];
        for (size_t i = 0; i < m_pattern[k].size(); ++i)
            x[m_pattern[k][i]] -= m_values[k][i] * x[k];
    }
    const size_t c = n - s;
    for (size_t i = 0; i < c; ++i) {
        x[s + i] /= m_tail(i, i);
        for (size_t j = i + 1; j < c; ++j) x[s + j] -= m_tail(i, j) * x[s + i];
    }
    for (size_t i = c; i-- > 0;) {
        double sum = x[s + i];
        for (size_t j = i + 1; j < c; ++j) sum -= m_tail(i, j) * x[s + j];
        x[s + i] = sum / m_tail(i, i);
    }
    for (size_t k = s; k-- > 0;) {
        double sum = x[k];
        for (size_t i = 0; i < m_pattern[k].size(); ++i) sum -= m_values[k][i] * x[m_pattern[k][i]];
        x[k] = sum / m_diagonal[k];
    }
    std::vector<double> result(n);
    for (size_t p = 0; p < n; ++p) result[m_node[p]] = x[p];
    return result;
}

std::vector<double> CSparseCholesky::TakeInverseDiagonal() {
    const size_t n = m_size;
    const size_t s = m_sparseRows;
    m_tail.InvertUpper();
    m_tail.MultiplyByOwnTranspose();
    std::vector<std::vector<double>> inverse(s);  // Z at the patterns of the sparse rows
    std::vector<double> inverseDiagonal(s, 0.0);
    std::vector<size_t> slotOf(n, kNone);
    // Row k needs Z at the rows named in its pattern, all at later positions, hence the descending
    // order.
    for (size_t k = s; k-- > 0;) {
        std::vector<double> sums(m_pattern[k].size(), 0.0);
        InverseRow(k, inverse, inverseDiagonal, slotOf, sums);
        const double pivot = m_diagonal[k];
        double diagonal = 1 / (pivot * pivot);
        for (size_t i = 0; i < sums.size(); ++i) diagonal -= m_values[k][i] / pivot * sums[i];
        inverseDiagonal[k] = diagonal;
        // On return from InverseRow the sums are Z(k, j) itself, kept for the earlier rows that
        // will read them.
        inverse[k] = std::move(sums);
    }
    std::vector<double> result(n);
    for (size_t p = 0; p < n; ++p) {
        result[m_node[p]] = p < s ? inverseDiagonal[p] : m_tail(p - s, p - s);
    }
    return result;
}

void CSparseCholesky::InverseRow(size_t k, const std::vector<std::vector<double>>& inverse,
                                 const std::vector<double>& inverseDiagonal,
                                 std::vector<size_t>& slotOf, std::vector<double>& sums) const {
    // sums[j] = -sum over l of U(k, l) Z(l, j): every pair l < j of the
    // pattern is read once and counts for both, Z being symmetric.
    const size_t s = m_sparseRows;
    const std::vector<size_t>& pattern = m_pattern[k];
    const double pivot = m_diagonal[k];
    for (size_t il = 0; il < pattern.size(); ++il) {
        const size_t l = pattern[il];
        const double factor = m_values[k][il] / pivot;
        if (l >= s) {
            const double* row = &m_tail(l - s, 0);
            sums[il] -= factor * row[l - s];
            for (size_t ij = il + 1; ij < pattern.size(); ++ij) {
                const double z = row[pattern[ij] - s];
                sums[ij] -= factor * z;
                sums[il] -= m_values[k][ij] / pivot * z;
            }
            continue;
        }
        // Maps the columns of row l to their slots, so that each Z(l, j) below is found without a
        // search; the columns after l in k's pattern all occur in l's.
        const std::vector<size_t>& rowPattern = m_pattern[l];
        for (size_t slot = 0; slot < rowPattern.size(); ++slot) slotOf[rowPattern[slot]] = slot;
        sums[il] -= factor * inverseDiagonal[l];
        for (size_t ij = il + 1; ij < pattern.size(); ++ij) {
            const double z = inverse[l][slotOf[pattern[ij]]];
            sums[ij] -= factor * z;
            sums[il] -= m_values[k][ij] / pivot * z;
        }
        // Clearing just the slots that were set costs the length of the row instead of n.
        for (size_t position : rowPattern) slotOf[position] = kNone;
    }
}
