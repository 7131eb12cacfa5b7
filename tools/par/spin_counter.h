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

// One group of equally likely combinations that settle alike.
struct SpinGroup {
    std::uint64_t count = 0;  // combinations in the group
    std::int64_t win = 0;     // coins per coin bet on a line: line pays plus scatter pay x lines
    int scatters = 0;
    bool wildInRun = false;   // a paying line's run passes a WILD on reels 2 to 4
    // 0-based stop of every reel; -1 on a reel whose stops the group spans.
    std::array<int, kReelCount> stops{};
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
    void forEach(int lines, const StopChoice& choice, bool spanReel4, Visit&& visit) const;

    // Settles one combination of 0-based stops directly.
    SpinGroup settle(int lines, const std::array<int, kReelCount>& stops) const;

private:
    struct Growing {  // a line still growing, its reel-1 symbol and where it lies further on
        std::uint8_t symbol;
        std::uint8_t rows[kReelCount];
        bool wild;  // a WILD within the run so far
    };

    Machine machine_;
    std::array<std::vector<StopFacts>, kReelCount> facts_;
    std::array<std::array<int, kReelCount + 1>, kSymbolCount> pays_{};  // by Symbol value and run
};

inline bool standsIn(std::uint8_t shown, std::uint8_t symbol) {
    return shown == symbol || shown == static_cast<std::uint8_t>(Symbol::Wild);
}

template <class Visit>
void SpinCounter::forEach(int lines, const StopChoice& choice, bool spanReel4, Visit&& visit) const {
    if (lines < 1 || lines > machine_.lineCount()) throw std::invalid_argument("lines out of range");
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
    const auto& scatterPays = machine_.scatterPays;
    const int nLines = lines;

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
            }
            const int scatters2 = f1.scatters + f2.scatters;
            for (int s3 : chosen[2]) {
                const StopFacts& f3 = facts_[2][s3];
                g.stops[2] = s3;
                std::int64_t paid3 = 0;
                bool wild3 = false;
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
                        paid3 += p;
                        wild3 = wild3 || (p > 0 && gr.wild);
                    }
                }
                const int scatters3 = scatters2 + f3.scatters;
                if (n3 == 0 && spanReel4) {
                    g.stops[3] = g.stops[4] = kAnyStop;
                    g.wildInRun = wild3;
                    for (int k = 0; scatters3 + k <= kMaxScatterCount; ++k) {
                        if (scatter45[k] == 0) continue;
                        g.count = scatter45[k];
                        g.scatters = scatters3 + k;
                        g.win = paid3 + static_cast<std::int64_t>(scatterPays[g.scatters]) * nLines;
                        visit(static_cast<const SpinGroup&>(g));
                    }
                    continue;
                }
                for (int s4 : chosen[3]) {
                    const StopFacts& f4 = facts_[3][s4];
                    g.stops[3] = s4;
                    std::int64_t paid4 = paid3;
                    bool wild4 = wild3;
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
                            paid4 += p;
                            wild4 = wild4 || (p > 0 && gr.wild);
                        }
                    }
                    const int scatters4 = scatters3 + f4.scatters;
                    if (n4 == 0) {
                        g.stops[4] = kAnyStop;
                        g.wildInRun = wild4;
                        for (int k = 0; scatters4 + k <= kMaxScatterCount; ++k) {
                            if (scatter5[k] == 0) continue;
                            g.count = scatter5[k];
                            g.scatters = scatters4 + k;
                            g.win = paid4 + static_cast<std::int64_t>(scatterPays[g.scatters]) * nLines;
                            visit(static_cast<const SpinGroup&>(g));
                        }
                        continue;
                    }
                    for (int s5 : chosen[4]) {
                        const StopFacts& f5 = facts_[4][s5];
                        g.stops[4] = s5;
                        std::int64_t paid5 = paid4;
                        bool wild5 = wild4;
                        for (int i = 0; i < n4; ++i) {
                            const Growing& gr = afterFour[i];
                            const int run = standsIn(f5.symbol[gr.rows[4]], gr.symbol) ? 5 : 4;
                            const int p = pays_[gr.symbol][run];
                            paid5 += p;
                            wild5 = wild5 || (p > 0 && gr.wild);
                        }
                        g.count = 1;
                        g.scatters = scatters4 + f5.scatters;
                        g.wildInRun = wild5;
                        g.win = paid5 + static_cast<std::int64_t>(scatterPays[g.scatters]) * nLines;
                        visit(static_cast<const SpinGroup&>(g));
                    }
                }
            }
        }
    }
}

}  // namespace kivra::par
