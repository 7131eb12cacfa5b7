// SPDX-License-Identifier: GPL-3.0-or-later
// One spin's draw: where the reels rest between spins (with the WILD holds of the free spins) and
// what a result shows and pays.
#pragma once

#include <array>

#include "core/game_types.h"
#include "core/pay_lines.h"
#include "core/symbols.h"

namespace kivra {

// The reels between spins. Arrays keep the game's numbering: element 0 is unused.
struct Reels {
    std::array<i16, kReelCount + 1> currentstop{};  // reels 1..5: the stop shown; 0 before the first spin
    std::array<i16, 5> holdpending{};  // reels 2..4: a WILD stood in the window, hold the reel next spin
    std::array<i16, 5> held{};         // reels 2..4: held on this spin (keeps its stop, does not turn)

    bool anyHeld() const { return held[2] > 0 || held[3] > 0 || held[4] > 0; }
    void clearHolds() {
        holdpending.fill(0);
        held.fill(0);
    }
};

// The end of a spin's holds: a reel held on this spin has had its turn standing still, so it is
// not held again on the next (unless its WILD is drawn anew); no reel is held any more.
inline void releaseHolds(Reels& reels) {
    for (int r = 2; r <= 4; ++r) {
        if (reels.held[r] >= 1) reels.holdpending[r] = 0;
        reels.held[r] = 0;
    }
}

// What the five reels show after their stops are drawn, and what that pays.
struct SpinResult {
    // linecode[paying symbol 0..9][line 1..25]: the sum of the weights of the reels on which the
    // symbol, or a WILD, lies on the line.
    std::array<std::array<i16, kLineCount + 1>, kPayingSymbolCount> linecode{};
    std::array<i16, kLineCount + 1> wildonline{};  // per line: the weight of the last WILD on it, or 0
    i16 scattercount = 0;
    std::array<i16, kReelCount + 1> scattercell{};  // per reel: the cell of its SCATTER, or 0
    std::array<i16, kReelCount + 1> wildcell{};     // per reel 2..4: the cell of its WILD, or 0
    std::array<i32, kReelCount + 1> reeltop{};      // per reel: where its picture rests, in twips
    std::array<i16, kLineCount + 1> winline{};      // per line: its number when it paid, else 0
    // Per line: the length of its paying run. Cleared when a spin starts, not when a result is set
    // aside, so a result drawn again may find a run length that no line of its own pays.
    std::array<i16, kLineCount + 1> matchlength{};
    i32 spinwin = 0;
    i16 multiplier = 1;       // a free spin's multiplier (1 for a paid spin)
    i16 firstBadgeFrame = 0;  // a free spin's multiplier badge starts from this frame
    int voided = 0;           // winning results set aside before this one stood
};

}  // namespace kivra
