// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/feature_chain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kivra::par {
namespace {

using Matrix = std::vector<double>;  // n x n, row-major

// out = a b
void multiply(const Matrix& a, const Matrix& b, Matrix& out, int n) {
    // out is zeroed first because the loops below only add into it; out must therefore be a
    // different matrix from a and b, or the zeroing would wipe an input before it is read.
    out.assign(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) {
        double* row = &out[static_cast<std::size_t>(i) * n];
        // The i-k-j order adds a[i][k] times row k of b into row i of out, so both rows are walked
        // in memory order; a zero a[i][k] is skipped and costs nothing.
        for (int k = 0; k < n; ++k) {
            const double f = a[static_cast<std::size_t>(i) * n + k];
            if (f == 0) continue;
            const double* other = &b[static_cast<std::size_t>(k) * n];
            for (int j = 0; j < n; ++j) row[j] += f * other[j];
        }
    }
}

Matrix identity(int n) {
    Matrix m(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) m[static_cast<std::size_t>(i) * n + i] = 1;
    return m;
}

// sum over j of c[j] x^j, by Paterson and Stockmeyer's scheme: the powers up to x^s, then a
// Horner sweep in x^s over blocks of s coefficients. About 2 sqrt(degree) products instead of one
// per degree.
Matrix polynomial(const Matrix& x, const std::vector<double>& c, int n) {
    // Example: c with 7 entries (degree 6) gives s = ceil(sqrt(7)) = 3, so x^0 to x^3 are built
    // and there are blocks 0, 1 and 2; block 2 holds only c[6]. The sum becomes (c6 x^0) x^3 +
    // block 1, then that times x^3 + block 0, for 2 products to build powers and 2 in the sweep.
    const int degree = static_cast<int>(c.size()) - 1;
    const int s = std::max(1, static_cast<int>(std::ceil(std::sqrt(degree + 1.0))));
    std::vector<Matrix> power(s + 1);
    power[0] = identity(n);
    power[1] = x;
    for (int i = 2; i <= s; ++i) multiply(power[i - 1], x, power[i], n);
    // block(q) is sum over r < s of c[q s + r] x^r; an index past the degree or a zero coefficient
    // adds nothing.
    auto block = [&](int q) {
        Matrix b(static_cast<std::size_t>(n) * n, 0.0);
        for (int r = 0; r < s; ++r) {
            const int j = q * s + r;
            if (j > degree || c[j] == 0) continue;
            for (std::size_t e = 0; e < b.size(); ++e) b[e] += c[j] * power[r][e];
        }
        return b;
    };
    // blocks is the index of the highest block, where the Horner sweep begins.
    const int blocks = degree / s;
    Matrix result = block(blocks), product;
    // Each step makes result = result x^s + block(q); product is scratch space, and the swap hands
    // it over without copying.
    for (int q = blocks - 1; q >= 0; --q) {
        multiply(result, power[s], product, n);
        const Matrix b = block(q);
        for (std::size_t e = 0; e < product.size(); ++e) product[e] += b[e];
        result.swap(product);
    }
    return result;
}

// Solves a x = b for every column of b (n x m, row-major) by elimination with partial pivoting.
std::vector<double> solve(Matrix a, std::vector<double> b, int n, int m) {
    // Each column takes as pivot the row at or below the diagonal with the largest magnitude
    // there, so every elimination factor f is at most 1 in size.
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int r = col + 1; r < n; ++r)
            if (std::abs(a[static_cast<std::size_t>(r) * n + col]) > std::abs(a[static_cast<std::size_t>(pivot) * n + col]))
                pivot = r;
        // A pivot this small means I - S has no usable inverse; in solveFeature that is the case
        // where a fall's expected length has no finite value, hence the message.
        if (std::abs(a[static_cast<std::size_t>(pivot) * n + col]) < 1e-300)
            throw std::domain_error("the feature's mean length is not finite");
        if (pivot != col) {
            // The matching rows of b are swapped too, so the system keeps its solution.
            for (int j = 0; j < n; ++j) std::swap(a[static_cast<std::size_t>(col) * n + j], a[static_cast<std::size_t>(pivot) * n + j]);
            for (int j = 0; j < m; ++j) std::swap(b[static_cast<std::size_t>(col) * m + j], b[static_cast<std::size_t>(pivot) * m + j]);
        }
        const double d = a[static_cast<std::size_t>(col) * n + col];
        for (int r = col + 1; r < n; ++r) {
            const double f = a[static_cast<std::size_t>(r) * n + col] / d;
            if (f == 0) continue;
            // j starts at col because row col already has zeros to the left of its diagonal, and
            // so do the rows being reduced.
            for (int j = col; j < n; ++j) a[static_cast<std::size_t>(r) * n + j] -= f * a[static_cast<std::size_t>(col) * n + j];
            for (int j = 0; j < m; ++j) b[static_cast<std::size_t>(r) * m + j] -= f * b[static_cast<std::size_t>(col) * m + j];
        }
    }
    // Back substitution from the last row up, one right-hand column at a time; each entry of b is
    // overwritten by its solution, and the rows below it are already solved.
    for (int col = n - 1; col >= 0; --col)
        for (int j = 0; j < m; ++j) {
            double v = b[static_cast<std::size_t>(col) * m + j];
            for (int k = col + 1; k < n; ++k) v -= a[static_cast<std::size_t>(col) * n + k] * b[static_cast<std::size_t>(k) * m + j];
            b[static_cast<std::size_t>(col) * m + j] = v / a[static_cast<std::size_t>(col) * n + col];
        }
    return b;
}

// row vector v times m
std::vector<double> times(const std::vector<double>& v, const Matrix& m, int n) {
    // Pushes a distribution over states one step on, e.g. one fall through G or one plain spin
    // through N.
    std::vector<double> out(n, 0.0);
    for (int i = 0; i < n; ++i) {
        if (v[i] == 0) continue;
        for (int j = 0; j < n; ++j) out[j] += v[i] * m[static_cast<std::size_t>(i) * n + j];
    }
    return out;
}

// b must be at least as long as a; the sum runs over a's length.
double dot(const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

void check(const FeatureChain& c) {
    const auto n = static_cast<std::size_t>(c.states);
    if (c.states < 1 || c.plain.size() != n * n || c.retrigger.size() != n * n || c.win.size() != n || c.start < 0 ||
        c.start >= c.states)
        throw std::invalid_argument("a feature chain of the wrong shape");
    for (std::size_t i = 0; i < n; ++i) {
        double row = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const double p = c.plain[i * n + j], q = c.retrigger[i * n + j];
            // Written as !(p >= 0) so that NaN, for which every comparison is false, is rejected
            // along with negatives.
            if (!(p >= 0) || !(q >= 0)) throw std::invalid_argument("a feature chain with a negative chance");
            row += p + q;
        }
        // From each state the next spin's state follows with or without a retrigger, so each row
        // of N + R must add up to 1, within 1e-9.
        if (std::abs(row - 1) > 1e-9) throw std::invalid_argument("a feature chain whose chances do not add up to 1");
        if (!std::isfinite(c.win[i])) throw std::invalid_argument("a feature chain with a win that is not finite");
    }
    double dice = 0;
    for (double p : c.dice) {
        if (!(p >= 0)) throw std::invalid_argument("a negative dice chance");
        dice += p;
    }
    // The dice chances must add up to 1 within a tighter 1e-12.
    if (std::abs(dice - 1) > 1e-12) throw std::invalid_argument("dice chances that do not add up to 1");
}

}  // namespace

DescentMatrix descentMatrix(const FeatureChain& chain) {
    check(chain);
    const int n = chain.states;
    // After a retrigger with total U, U + 1 falls: the polynomial's coefficient of G^(U+1).
    std::vector<double> falls(chain.dice.size() + 1, 0.0);
    // falls[0] stays 0, so the polynomial is sum over U of dice(U) G^(U+1); for example, a total
    // of 6 with chance 1 sets falls[7] = 1 and gives G^7.
    for (std::size_t u = 0; u < chain.dice.size(); ++u) falls[u + 1] = chain.dice[u];

    // G only grows from round to round towards a matrix whose rows add up to 1, so the rows'
    // shortfall bounds what is still left out. The rounds stop when it is at most 1e-15, or when G
    // no longer moves: then a shortfall that is left means falls that never end.
    constexpr int kMaxRounds = 2000;
    DescentMatrix d;
    // Starting from G = 0 is what makes the rounds reach the least non-negative solution.
    d.g.assign(static_cast<std::size_t>(n) * n, 0.0);
    Matrix after;
    for (d.rounds = 1; d.rounds <= kMaxRounds; ++d.rounds) {
        // One round of the map: after = R f(G) + N, where f(G) is the polynomial above.
        multiply(chain.retrigger, polynomial(d.g, falls, n), after, n);
        double change = 0;
        for (std::size_t e = 0; e < after.size(); ++e) {
            after[e] += chain.plain[e];
            // change is the largest entry-wise move of G in this round, the second test for
            // stopping.
            change = std::max(change, std::abs(after[e] - d.g[e]));
        }
        d.g.swap(after);
        d.unfinished = 0;
        for (int i = 0; i < n; ++i) {
            double row = 0;
            for (int j = 0; j < n; ++j) row += d.g[static_cast<std::size_t>(i) * n + j];
            // Rounding can make a row add up to slightly more than 1, so unfinished may come out
            // below 0 here; it is clamped before returning.
            d.unfinished = std::max(d.unfinished, 1 - row);
        }
        if (d.unfinished <= 1e-15 || change <= 1e-17) break;
    }
    // The message reports the smallest row sum of G, which is 1 - unfinished.
    if (d.unfinished > 1e-12)
        throw std::domain_error("the free spins retrigger too often: the feature may never end, or its mean length "
                                "is not finite (a fall's chance of ending stays " + std::to_string(1 - d.unfinished) + ")");
    d.unfinished = std::max(d.unfinished, 0.0);
    return d;
}

FeatureSolution solveFeature(const FeatureChain& chain) {
    const DescentMatrix d = descentMatrix(chain);
    const int n = chain.states;
    const int maxDice = static_cast<int>(chain.dice.size()) - 1;

    // S = R sum over k of P(U >= k) G^k: what a retrigger adds to one fall.
    std::vector<double> atLeast(maxDice + 1, 0.0);
    // atLeast[k] = P(U >= k), summed from the top total down; a total fixed at 6 gives
    // atLeast[0..6] = 1 and 0 above.
    for (int k = maxDice; k >= 0; --k) atLeast[k] = chain.dice[k] + (k < maxDice ? atLeast[k + 1] : 0.0);
    Matrix s;
    // Swapping the order of summation turns R sum over U of dice(U)(G^0 + ... + G^U) into R sum
    // over k of P(U >= k) G^k, one polynomial evaluation.
    multiply(chain.retrigger, polynomial(d.g, atLeast, n), s, n);
    Matrix system = identity(n);
    for (std::size_t e = 0; e < system.size(); ++e) system[e] -= s[e];
    // Two right-hand columns share one elimination: column 0 is the win w of a spin, column 1 is
    // the 1 spin each fall counts for itself.
    std::vector<double> rhs(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        rhs[static_cast<std::size_t>(i) * 2] = chain.win[i];
        rhs[static_cast<std::size_t>(i) * 2 + 1] = 1;
    }
    const std::vector<double> x = solve(system, rhs, n, 2);
    std::vector<double> fallWin(n), fallSpins(n);
    for (int i = 0; i < n; ++i) {
        fallWin[i] = x[static_cast<std::size_t>(i) * 2];
        fallSpins[i] = x[static_cast<std::size_t>(i) * 2 + 1];
        // A fall contains at least its own spin, so an expected spin count below 1, or a value
        // that is not finite, can only come from a fall whose length has no finite mean.
        if (!std::isfinite(fallWin[i]) || !std::isfinite(fallSpins[i]) || fallSpins[i] < 1 - 1e-9)
            throw std::domain_error("the free spins retrigger too often: their mean length is not finite");
    }

    FeatureSolution out;
    out.rounds = d.rounds;
    out.endState.assign(n, 0.0);
    // T falls in a row from the start: the state before fall k is start x G^k.
    std::vector<double> before(n, 0.0), plainOnly(n, 0.0);
    before[chain.start] = 1;
    plainOnly[chain.start] = 1;
    double noRetrigger = 0;
    // Fall k (counting from 0) is played exactly when T > k, so it adds P(T > k) times the
    // expected figures of a fall started from before.
    for (int k = 0; k <= maxDice; ++k) {
        const double more = k < maxDice ? atLeast[k + 1] : 0.0;  // P(T > k)
        out.win += more * dot(before, fallWin);
        out.spins += more * dot(before, fallSpins);
        // With T = k the feature ends after k falls, leaving the next spin in the state
        // distribution before.
        for (int j = 0; j < n; ++j) out.endState[j] += chain.dice[k] * before[j];
        double stillPlain = 0;
        for (double p : plainOnly) stillPlain += p;
        // With T = k and no retrigger the k falls are k plain spins, so the chance of that is the
        // total still in plainOnly.
        noRetrigger += chain.dice[k] * stillPlain;
        // Both are advanced only after use, so they describe k + 1 on the next pass.
        before = times(before, d.g, n);
        plainOnly = times(plainOnly, chain.plain, n);
    }
    out.retriggerProbability = 1 - noRetrigger;
    double ends = 0;
    for (double e : out.endState) ends += e;
    // The end states fall short of 1 by what G's rounds left out; the clamp keeps rounding from
    // making the figure negative.
    out.unfinished = std::max(0.0, 1 - ends);
    return out;
}

}  // namespace kivra::par
