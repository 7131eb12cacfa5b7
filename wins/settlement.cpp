// SPDX-License-Identifier: GPL-3.0-or-later
#include "wins/settlement.h"

#include <algorithm>
#include <cmath>

#include "core/money.h"
#include "wins/stop_selection.h"

namespace kivra {

// spinwin and winline are reset here, but matchlength is not.
void payResult(SpinResult& result, const Bet& bet) {
    result.spinwin = 0;
    result.winline.fill(0);

    // mul16 yields nothing on a 16-bit overflow, and then that pay is simply not added.
    if (const int k = scatterPay(result.scattercount); k > 0) {
        // betperline x k x linesplayed, formed in 16 bits.
        if (auto betTimesK = mul16(bet.betperline, k))
            if (auto pay = mul16(*betTimesK, bet.linesplayed)) addChecked(result.spinwin, *pay);
    }

    const int lines = std::min<int>(bet.linesplayed, kLineCount);
    for (int line = 1; line <= lines; ++line) {
        // Every symbol is tried on each line, so one line can pay several symbols. matchlength
        // then keeps the run of the last paying symbol in kSettleOrder.
        for (Symbol s : kSettleOrder) {
            const int run = runLengthOfCode(result.linecode[payingIndex(s)][line]);
            const int pay = linePay(s, run);
            if (pay == 0) continue;
            // winline is set even when the amount overflowed and added nothing.
            if (auto amount = mul16(bet.betperline, pay)) addChecked(result.spinwin, *amount);
            result.winline[line] = static_cast<i16>(line);
            result.matchlength[line] = static_cast<i16>(run);
        }
    }
}

int payoutDraw(RandomSource& rng, int machinepay) {
    // For example, machinepay 4 and a draw of 0.6 give floor(2.4) + 1 = 3.
    return static_cast<int>(std::floor(machinepay * rng.draw())) + 1;
}

namespace {

// Stake, statistics and the payout draw. Returns true when the result stands.
bool settlePaidSpin(SpinResult& result, Reels& reels, const Bet& bet, PlayerRecord& record, RandomSource& rng) {
    // Holds end before the first draw is settled, so any redraw draws all five reels afresh.
    reels.clearHolds();
    // An overflowing stake counts as 0.
    const i32 stake = mul16(bet.betperline, bet.linesplayed).value_or(0);
    // Each flag records whether its booking succeeded, so only bookings that happened are undone
    // below.
    const bool totalBooked = addChecked(record.total, result.spinwin);
    const bool wagerBooked = addChecked(record.wager, stake);
    const bool gameBooked = addChecked(record.games, 1);
    const bool stakeTaken = subChecked(record.bank, stake);

    // Mode 1 lets every result stand and uses no payout draw.
    if (record.machinepay == 1) return true;
    const int x = payoutDraw(rng, record.machinepay);
    // A losing result always stands, but a draw has still been consumed.
    if (x == 1 || result.spinwin < 1) return true;

    // Set the winning result aside as if it had never been played.
    if (wagerBooked) subChecked(record.wager, stake);
    if (totalBooked) subChecked(record.total, result.spinwin);
    if (stakeTaken) addChecked(record.bank, stake);
    if (gameBooked) subChecked(record.games, 1);
    // Clearing scattercount keeps a set-aside result's scatters from counting toward the next
    // draw.
    result.spinwin = 0;
    result.scattercount = 0;
    return false;
}

}  // namespace

SpinResult drawAndSettlePaidSpin(Reels& reels, const Bet& bet, PlayerRecord& record, RandomSource& rng) {
    SpinResult result;
    for (;;) {
        selectStops(reels, result, rng);
        payResult(result, bet);
        if (settlePaidSpin(result, reels, bet, record, rng)) return result;
        // voided counts each winning result set aside before the one returned.
        ++result.voided;
    }
}

// The first band whose upTo is at least spinwin decides. For example, 25 falls in the 30 band:
// wait 10, winsound4. Above 1000 the wait is 30.
std::optional<WinSize> winSize(i32 spinwin) {
    if (spinwin <= 0) return std::nullopt;
    struct Band {
        i32 upTo;
        i16 wait;
        Sound sound;
    };
    static constexpr std::array<Band, 15> kBands = {{
        {5, 6, Sound::winsound1},
        {10, 10, Sound::winsound2},
        {21, 10, Sound::winsound3},
        {30, 10, Sound::winsound4},
        {40, 10, Sound::winsound3},
        {50, 10, Sound::winsound6},
        {100, 10, Sound::winsound7},
        {120, 12, Sound::winsound8},
        {150, 12, Sound::winsound9},
        {200, 12, Sound::winsound10},
        {300, 12, Sound::winsound11},
        {450, 15, Sound::winsound12},
        {600, 15, Sound::winsound13},
        {750, 15, Sound::winsound14},
        {1000, 25, Sound::winsound15},
    }};
    for (const Band& band : kBands)
        if (spinwin <= band.upTo) return WinSize{band.wait, band.sound};
    return WinSize{30, Sound::winsound15};
}

}  // namespace kivra
