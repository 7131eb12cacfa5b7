// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/exact.h"

#include <cmath>
#include <stdexcept>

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

SpinCounts::SpinCounts(const SpinCounter& counter, const LineCuts& choices) : holds_(counter), cuts_(choices) {
    using u128 = unsigned __int128;
    const int n = holds_.count();
    counts_.assign(n, std::vector<StateCounts>(cuts_.count));
    for (int state = 0; state < n; ++state) {
        std::vector<StateCounts>& byChoice = counts_[state];
        for (StateCounts& c : byChoice)
            for (auto& byPays : c.next)
                for (auto& byTrigger : byPays) byTrigger.assign(n, 0);
        counter.forEach(cuts_, holds_.choice(state), false, [&](const SpinGroup& g) {
            const int next = holds_.next(state, g.stops);
            const int trigger = g.scatters >= 3;
            for (int i = 0; i < cuts_.count; ++i) {
                StateCounts& c = byChoice[i];
                const std::int64_t win = g.cutWin[i];
                const int pays = win > 0;
                c.combinations[pays] += g.count;
                if (trigger) c.triggers[pays] += g.count;
                c.next[pays][trigger][next] += g.count;
                if (pays) {
                    const u128 w = static_cast<u128>(win);
                    c.winSum += w * g.count;
                    c.winSquares += w * w * g.count;
                    if (g.wildInRunOn(i)) c.wildWinSum += w * g.count;
                }
            }
        });
    }
}

BaseCounts SpinCounts::base(int choice) const {
    const StateCounts& c = counts_[0][choice];
    BaseCounts b;
    b.lines = cuts_.lines[choice];
    b.combinations = c.combinations[0] + c.combinations[1];
    b.winning = c.combinations[1];
    b.triggers = c.triggers[0] + c.triggers[1];
    b.winSum = c.winSum;
    b.winSquares = c.winSquares;
    return b;
}

namespace {

long double ld(unsigned __int128 v) { return static_cast<long double>(v); }

// A spin's weight by whether it pays: a winning result stands with chance 1 / mode and is drawn
// again otherwise, so losing results weigh `mode` against a winning one's 1 -- for a spin from
// nothing held. A spin with a held reel always stands: every result weighs 1.
long double losingWeight(int state, int mode) { return state == 0 ? mode : 1; }

}  // namespace

FeatureChain featureChain(const SpinCounts& counts, int mode, int choice) {
    if (mode < 1) throw std::invalid_argument("the payout mode must be 1 or more");
    const int n = counts.holds().count();
    FeatureChain chain;
    chain.states = n;
    chain.plain.assign(static_cast<std::size_t>(n) * n, 0.0);
    chain.retrigger.assign(static_cast<std::size_t>(n) * n, 0.0);
    chain.win.assign(n, 0.0);
    constexpr auto ways = diceTotalWays();
    long double throws = 0;
    for (auto w : ways) throws += w;
    for (std::size_t t = 0; t < ways.size(); ++t) chain.dice[t] = static_cast<double>(ways[t] / throws);
    chain.start = 0;  // the paid spin that brings the feature never leaves a reel held

    const long double meanMultiplier = static_cast<long double>(multiplierSum()) / kMultiplierDraws;
    for (int s = 0; s < n; ++s) {
        const StateCounts& c = counts.at(s, choice);
        const long double lose = losingWeight(s, mode);
        const long double total = lose * c.combinations[0] + c.combinations[1];
        for (int t = 0; t < n; ++t) {
            const auto at = static_cast<std::size_t>(s) * n + t;
            chain.plain[at] = static_cast<double>((lose * c.next[0][0][t] + c.next[1][0][t]) / total);
            chain.retrigger[at] = static_cast<double>((lose * c.next[0][1][t] + c.next[1][1][t]) / total);
        }
        chain.win[s] = static_cast<double>((ld(c.winSum) + (meanMultiplier - 1) * ld(c.wildWinSum)) / total);
    }
    return chain;
}

ExactFigures wholeGameFigures(const SpinCounts& counts, int mode, int choice) {
    const int lines = counts.lines(choice);
    ExactFigures f = exactFigures(counts.base(choice), mode);
    const FeatureSolution feature = solveFeature(featureChain(counts, mode, choice));

    // A paid spin drawn afresh pays b0 and brings the feature with chance t0. With a reel held from
    // the feature before, it pays as the held state's counts say, except that a winning result is
    // set aside with chance (mode - 1) / mode and a fresh spin is drawn in its place.
    const long double b0 = static_cast<long double>(f.rtp) * lines, t0 = f.featureFrequency;
    const long double setAside = (mode - 1.0L) / mode;
    const int n = counts.holds().count();
    long double heldPays = 0, heldTriggers = 0;  // sums over the states a feature ends in, by their chance
    for (int h = 1; h < n; ++h) {
        const double end = feature.endState[h];
        if (end == 0) continue;
        const StateCounts& c = counts.at(h, choice);
        const long double all = static_cast<long double>(c.combinations[0]) + c.combinations[1];
        const long double winning = c.combinations[1] / all;
        heldPays += end * (ld(c.winSum) / all / mode + winning * setAside * b0);
        heldTriggers += end * ((c.triggers[0] + c.triggers[1] / static_cast<long double>(mode)) / all +
                               winning * setAside * t0);
    }
    // The paid games' chain: a game starts afresh unless the game before brought a feature that
    // ended with a reel held. Its long-run share of features tau solves
    // tau = (1 - tau (1 - e0)) t0 + tau heldTriggers, e0 the chance a feature ends with nothing held.
    const long double e0 = feature.endState[0];
    const long double tau = t0 / (1 + t0 * (1 - e0) - heldTriggers);
    const long double fresh = 1 - tau * (1 - e0);
    const long double basePays = fresh * b0 + tau * heldPays;

    f.whole = true;
    f.baseRtp = static_cast<double>(basePays / lines);
    f.featureRtp = static_cast<double>(tau * feature.win / lines);
    f.wholeRtp = static_cast<double>((basePays + tau * feature.win) / lines);
    f.holdEffect = f.baseRtp - f.rtp;
    f.wholeFeatureFrequency = static_cast<double>(tau);
    f.freeSpinsPerFeature = feature.spins;
    f.featureWin = feature.win / lines;
    // Were every paid spin drawn afresh, paid games would be alike: each would pay rtp and bring a
    // feature worth featureWin with chance featureFrequency.
    f.holdEffectWhole = f.wholeRtp - (f.rtp + f.featureFrequency * f.featureWin);
    f.retriggerProbability = feature.retriggerProbability;
    f.heldAfterFeature = static_cast<double>(1 - e0);
    f.unfinished = feature.unfinished;
    return f;
}

std::array<double, kWinBins> paidSpinWinChances(const SpinCounter& counter, int mode, int lines) {
    if (mode < 1) throw std::invalid_argument("the payout mode must be 1 or more");
    std::array<long double, kWinBins> weights{};
    long double total = 0;
    counter.forEach(lines, kEveryStop, true, [&](const SpinGroup& g) {
        const long double weight = static_cast<long double>(g.count) * (g.win > 0 ? 1 : mode);
        total += weight;
        if (g.scatters < 3) weights[winBin(static_cast<std::uint64_t>(g.win), static_cast<std::uint64_t>(lines))] += weight;
    });
    std::array<double, kWinBins> chances{};
    for (int b = 0; b < kWinBins; ++b) chances[b] = static_cast<double>(weights[b] / total);
    return chances;
}

std::vector<ExactFigures> exactTable(const SpinCounter& counter) {
    const SpinCounts counts(counter);
    std::vector<ExactFigures> table;
    for (int mode : kModes)
        for (int choice = 0; choice < counts.choices(); ++choice) table.push_back(wholeGameFigures(counts, mode, choice));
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
