#include "par/exact.h"

#include <cmath>

#include "par/game_choices.h"

namespace kivra::par {

BaseCounts countBaseGame(const SpinCounter& counter, int lines) {
    BaseCounts c;
    c.lines = lines;
    counter.forEach(lines, kEveryStop, true, [&](const SpinGroup& g) {
        c.combinations += g.count;
        if (g.win > 0) {
            c.winning += g.count;
            const auto w = static_cast<unsigned __int128>(g.win);
            c.winSum += w * g.count;
            c.winSquares += w * w * g.count;
        }
        if (g.scatters >= 3) c.triggers += g.count;
    });
    return c;
}

ExactFigures exactFigures(const BaseCounts& c, int mode) {
    // Weights: mode for a losing combination, 1 for a winning one (both scaled by mode).
    const long double losing = static_cast<long double>(c.combinations - c.winning);
    const long double total = losing * mode + static_cast<long double>(c.winning);
    const long double stake = c.lines;
    ExactFigures f;
    f.mode = mode;
    f.lines = c.lines;
    const long double mean = static_cast<long double>(c.winSum) / total / stake;
    const long double meanSquare = static_cast<long double>(c.winSquares) / total / (stake * stake);
    f.rtp = static_cast<double>(mean);
    f.hitFrequency = static_cast<double>(static_cast<long double>(c.winning) / total);
    f.featureFrequency = static_cast<double>(static_cast<long double>(c.triggers) / total);
    const long double variance = meanSquare - mean * mean;
    f.sd = static_cast<double>(std::sqrt(variance > 0 ? variance : 0.0L));
    return f;
}

std::vector<ExactFigures> exactTable(const SpinCounter& counter) {
    std::array<BaseCounts, kLineChoices.size()> counts;
    for (std::size_t i = 0; i < kLineChoices.size(); ++i) counts[i] = countBaseGame(counter, kLineChoices[i]);
    std::vector<ExactFigures> table;
    for (int mode : kModes)
        for (const BaseCounts& c : counts) table.push_back(exactFigures(c, mode));
    return table;
}

std::array<unsigned __int128, kSymbolCount> symbolPaySums(const Machine& m, int lines) {
    using u128 = unsigned __int128;
    std::array<u128, kSymbolCount> sums{};
    std::array<u128, kReelCount> stops{};
    for (int r = 0; r < kReelCount; ++r) stops[r] = m.reels[r].size();

    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < kPayingSymbolCount; ++i) {
            const Symbol s = payingSymbol(i);
            // How many stops of each reel put s, or a WILD standing in (reels 2 on), on the line.
            std::array<u128, kReelCount> match{};
            for (int r = 0; r < kReelCount; ++r)
                for (const Window& w : m.reels[r]) {
                    const Symbol shown = w[m.lines[l][r]];
                    if (shown == s || (r > 0 && shown == Symbol::Wild)) ++match[r];
                }
            u128 prefix = match[0];  // combinations of reels 1..run matching
            for (int run = 2; run <= kReelCount; ++run) {
                prefix *= match[run - 1];
                u128 exactRun = prefix;  // the run ends here: the next reel breaks it, the rest is free
                if (run < kReelCount) {
                    exactRun *= stops[run] - match[run];
                    for (int r = run + 1; r < kReelCount; ++r) exactRun *= stops[r];
                }
                sums[static_cast<int>(s)] += exactRun * static_cast<u128>(m.linePays[i][run]);
            }
        }
    }
    // SCATTERs: the distribution of their count is the convolution of the reels' own.
    std::vector<u128> ways(1, 1);
    for (int r = 0; r < kReelCount; ++r) {
        std::vector<u128> next(ways.size() + kRows, 0);
        for (const Window& w : m.reels[r]) {
            int k = 0;
            for (Symbol s : w) k += s == Symbol::Scatter;
            for (std::size_t j = 0; j < ways.size(); ++j) next[j + k] += ways[j];
        }
        ways = std::move(next);
    }
    for (std::size_t n = 0; n < ways.size() && n < m.scatterPays.size(); ++n)
        sums[static_cast<int>(Symbol::Scatter)] += ways[n] * static_cast<u128>(m.scatterPays[n]) * lines;
    return sums;
}

}  // namespace kivra::par
