// SPDX-License-Identifier: GPL-3.0-or-later
// Counting every stop combination of one spin. Reels 1 to 3 decide which lines can still grow;
// when none can, the reels after them only add SCATTERs and are taken as groups by their SCATTER
// count, so the 22^5 combinations of the game are covered in well under a million steps.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "par/machine.h"

namespace kivra::par {

// What a stop shows, as the counting looks it up.
struct StopFacts {
    std::array<std::uint8_t, kRows> symbol{};  // Symbol values, top row first
    std::uint8_t scatters = 0;                  // SCATTER cells
    std::int8_t wildRow = -1;  // the lowest row showing a WILD (the one the multiplier looks at), or -1
    bool wild = false;         // shows a WILD: the reel is held in the next free spin
};

// Lines choices settled in one walk over the combinations: the first lines[0] lines, the first
// lines[1], ..., each choice larger than the one before. Lines are played from line 1 on, so a
// larger choice only adds lines, and a walk that follows the largest settles every smaller one too.
constexpr int kMaxLineCuts = 8;
struct LineCuts {
    int count = 0;
    std::array<int, kMaxLineCuts> lines{};

    static LineCuts one(int lines) { return LineCuts{1, {lines}}; }
    template <std::size_t N>
    static LineCuts of(const std::array<int, N>& choices) {
        static_assert(N >= 1 && N <= kMaxLineCuts);
        LineCuts c;
        c.count = static_cast<int>(N);
        for (std::size_t i = 0; i < N; ++i) c.lines[i] = choices[i];
        return c;
    }
    int most() const { return lines[count - 1]; }
};

// One group of equally likely combinations that settle alike.
struct SpinGroup {
    std::uint64_t count = 0;  // combinations in the group
    std::int64_t win = 0;     // coins per coin bet on a line: line pays plus scatter pay x lines
    int scatters = 0;
    bool wildInRun = false;   // a paying line's run passes a WILD on reels 2 to 4
    // 0-based stop of every reel; -1 on a reel whose stops the group spans.
    std::array<int, kReelCount> stops{};
    // The same for every lines choice of the walk (win and wildInRun are the largest choice's).
    std::array<std::int64_t, kMaxLineCuts> cutWin{};
    std::uint32_t cutWildInRun = 0;  // bit i: wildInRun on the first cuts.lines[i] lines

    bool wildInRunOn(int cut) const { return (cutWildInRun >> cut) & 1u; }
};

// Which stops a reel may take: every stop, or the one a hold keeps.
constexpr int kAnyStop = -1;
using StopChoice = std::array<int, kReelCount>;
constexpr StopChoice kEveryStop = {kAnyStop, kAnyStop, kAnyStop, kAnyStop, kAnyStop};

class SpinCounter {
public:
    explicit SpinCounter(const Machine& machine);

    const Machine& machine() const { return machine_; }
    const StopFacts& facts(int reelIndex, int stop) const { return facts_[reelIndex][stop]; }
    int stops(int reelIndex) const { return static_cast<int>(facts_[reelIndex].size()); }

    // Calls visit(const SpinGroup&) for groups covering every combination of the chosen stops
    // exactly once, settling the first `lines` lines. With `spanReel4`, reel 4 may be grouped
    // too (then the groups tell nothing about reel 4's WILD).
    template <class Visit>
    void forEach(int lines, const StopChoice& choice, bool spanReel4, Visit&& visit) const {
        forEach(LineCuts::one(lines), choice, spanReel4, visit);
    }
    // The same for several lines choices at once: every group carries each choice's win.
    template <class Visit>
    void forEach(const LineCuts& cuts, const StopChoice& choice, bool spanReel4, Visit&& visit) const;

    // Settles one combination of 0-based stops directly.
    SpinGroup settle(int lines, const std::array<int, kReelCount>& stops) const;

private:
    struct Growing {  // a line still growing, its reel-1 symbol and where it lies further on
        std::uint8_t symbol;
        std::uint8_t rows[kReelCount];
        bool wild;          // a WILD within the run so far
        std::uint8_t cut;   // the smallest lines choice that plays the line
    };
    using CutPays = std::array<std::int64_t, kMaxLineCuts>;
    // Fills the group's wins from the line pays settled per choice and the SCATTERs.
    void finish(SpinGroup& g, const LineCuts& cuts, const CutPays& paid, std::uint32_t wild) const {
        std::int64_t lines = 0;
        const std::int64_t scatterPay = machine_.scatterPays[g.scatters];
        for (int i = 0; i < cuts.count; ++i) {
            lines += paid[i];
            g.cutWin[i] = lines + scatterPay * cuts.lines[i];
        }
        // A choice plays every line of the smaller ones: the WILD counts from the first on.
        g.cutWildInRun = wild == 0 ? 0u : (~0u << __builtin_ctz(wild)) & ((1u << cuts.count) - 1);
        g.win = g.cutWin[cuts.count - 1];
        g.wildInRun = g.wildInRunOn(cuts.count - 1);
    }

    Machine machine_;
    std::array<std::vector<StopFacts>, kReelCount> facts_;
    std::array<std::array<int, kReelCount + 1>, kSymbolCount> pays_{};  // by Symbol value and run
};

inline bool standsIn(std::uint8_t shown, std::uint8_t symbol) {
    return shown == symbol || shown == static_cast<std::uint8_t>(Symbol::Wild);
}

template <class Visit>
void SpinCounter::forEach(const LineCuts& cuts, const StopChoice& choice, bool spanReel4, Visit&& visit) const {
    if (cuts.count < 1 || cuts.count > kMaxLineCuts) throw std::invalid_argument("lines choices out of range");
    for (int i = 0; i < cuts.count; ++i)
        if (cuts.lines[i] < 1 || cuts.lines[i] > machine_.lineCount() || (i > 0 && cuts.lines[i] <= cuts.lines[i - 1]))
            throw std::invalid_argument("lines out of range");
    std::array<std::vector<int>, kReelCount> chosen;
    for (int r = 0; r < kReelCount; ++r) {
        if (choice[r] != kAnyStop && (choice[r] < 0 || choice[r] >= stops(r)))
            throw std::invalid_argument("stop out of range");
        if (choice[r] == kAnyStop) {
            for (int s = 0; s < stops(r); ++s) chosen[r].push_back(s);
        } else {
            chosen[r].push_back(choice[r]);
        }
    }
    // SCATTER counts of reel 5, and of reels 4 and 5 together, over the chosen stops.
    std::array<std::uint64_t, kMaxScatterCount + 1> scatter5{}, scatter45{};
    for (int s5 : chosen[4]) ++scatter5[facts_[4][s5].scatters];
    for (int s4 : chosen[3])
        for (int k = 0; k + facts_[3][s4].scatters <= kMaxScatterCount; ++k)
            scatter45[k + facts_[3][s4].scatters] += scatter5[k];

    const auto& rows = machine_.lines;
    const int nLines = cuts.most();
    std::uint8_t cutOf[64];
    for (int l = 0, c = 0; l < nLines; ++l) {
        while (l >= cuts.lines[c]) ++c;
        cutOf[l] = static_cast<std::uint8_t>(c);
    }

    Growing afterTwo[64]{}, afterThree[64]{}, afterFour[64]{};
    SpinGroup g;
    for (int s1 : chosen[0]) {
        const StopFacts& f1 = facts_[0][s1];
        g.stops[0] = s1;
        for (int s2 : chosen[1]) {
            const StopFacts& f2 = facts_[1][s2];
            g.stops[1] = s2;
            int n2 = 0;
            for (int l = 0; l < nLines; ++l) {
                const std::uint8_t a = f1.symbol[rows[l][0]];
                if (!isPaying(static_cast<Symbol>(a))) continue;
                if (!standsIn(f2.symbol[rows[l][1]], a)) continue;
                Growing& gr = afterTwo[n2++];
                gr.symbol = a;
                for (int r = 0; r < kReelCount; ++r) gr.rows[r] = rows[l][r];
                gr.wild = f2.wildRow == rows[l][1];
                gr.cut = cutOf[l];
            }
            const int scatters2 = f1.scatters + f2.scatters;
            for (int s3 : chosen[2]) {
                const StopFacts& f3 = facts_[2][s3];
                g.stops[2] = s3;
                CutPays paid3{};
                std::uint32_t wild3 = 0;
                int n3 = 0;
                for (int i = 0; i < n2; ++i) {
                    const Growing& gr = afterTwo[i];
                    const std::uint8_t row = gr.rows[2];
                    if (standsIn(f3.symbol[row], gr.symbol)) {
                        Growing& next = afterThree[n3++];
                        next = gr;
                        next.wild = gr.wild || f3.wildRow == row;
                    } else {
                        const int p = pays_[gr.symbol][2];
                        paid3[gr.cut] += p;
                        if (p > 0 && gr.wild) wild3 |= 1u << gr.cut;
                    }
                }
                const int scatters3 = scatters2 + f3.scatters;
                if (n3 == 0 && spanReel4) {
                    g.stops[3] = g.stops[4] = kAnyStop;
                    for (int k = 0; scatters3 + k <= kMaxScatterCount; ++k) {
                        if (scatter45[k] == 0) continue;
                        g.count = scatter45[k];
                        g.scatters = scatters3 + k;
                        finish(g, cuts, paid3, wild3);
                        visit(static_cast<const SpinGroup&>(g));
                    }
                    continue;
                }
                for (int s4 : chosen[3]) {
                    const StopFacts& f4 = facts_[3][s4];
                    g.stops[3] = s4;
                    CutPays paid4 = paid3;
                    std::uint32_t wild4 = wild3;
                    int n4 = 0;
                    for (int i = 0; i < n3; ++i) {
                        const Growing& gr = afterThree[i];
                        const std::uint8_t row = gr.rows[3];
                        if (standsIn(f4.symbol[row], gr.symbol)) {
                            Growing& next = afterFour[n4++];
                            next = gr;
                            next.wild = gr.wild || f4.wildRow == row;
                        } else {
                            const int p = pays_[gr.symbol][3];
                            paid4[gr.cut] += p;
                            if (p > 0 && gr.wild) wild4 |= 1u << gr.cut;
                        }
                    }
                    const int scatters4 = scatters3 + f4.scatters;
                    if (n4 == 0) {
                        g.stops[4] = kAnyStop;
                        for (int k = 0; scatters4 + k <= kMaxScatterCount; ++k) {
                            if (scatter5[k] == 0) continue;
                            g.count = scatter5[k];
                            g.scatters = scatters4 + k;
                            finish(g, cuts, paid4, wild4);
                            visit(static_cast<const SpinGroup&>(g));
                        }
                        continue;
                    }
                    for (int s5 : chosen[4]) {
                        const StopFacts& f5 = facts_[4][s5];
                        g.stops[4] = s5;
                        CutPays paid5 = paid4;
                        std::uint32_t wild5 = wild4;
                        for (int i = 0; i < n4; ++i) {
                            const Growing& gr = afterFour[i];
                            const int run = standsIn(f5.symbol[gr.rows[4]], gr.symbol) ? 5 : 4;
                            const int p = pays_[gr.symbol][run];
                            paid5[gr.cut] += p;
                            if (p > 0 && gr.wild) wild5 |= 1u << gr.cut;
                        }
                        g.count = 1;
                        g.scatters = scatters4 + f5.scatters;
                        finish(g, cuts, paid5, wild5);
                        visit(static_cast<const SpinGroup&>(g));
                    }
                }
            }
        }
    }
}

}  // namespace kivra::par
