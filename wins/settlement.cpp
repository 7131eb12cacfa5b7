#include "wins/settlement.h"

#include <algorithm>
#include <cmath>

#include "core/money.h"
#include "core/stop_selection.h"
#include "features/free_spins.h"

namespace kivra {

void payResult(MachineState& st, SharedValues& sv) {
    if (sv.reelspeed == 0) sv.reelspeed = 1;
    if (!st.inFreeSpins()) {
        st.featurewin = 0;
        st.multiplier = 1;
    }
    st.spinwin = 0;
    st.atrisk = 0;
    st.winline.fill(0);

    if (const int k = scatterPay(st.scattercount); k > 0) {
        // betperline x k x linesplayed, formed in 16 bits.
        if (auto betTimesK = mul16(st.betperline, k))
            if (auto pay = mul16(*betTimesK, st.linesplayed)) addChecked(st.spinwin, *pay);
    }

    const int lines = std::min<int>(st.linesplayed, kLineCount);
    for (int line = 1; line <= lines; ++line) {
        for (Symbol s : kSettleOrder) {
            const int run = runLengthOfCode(st.linecode[payingIndex(s)][line]);
            const int pay = linePay(s, run);
            if (pay == 0) continue;
            if (auto amount = mul16(st.betperline, pay)) addChecked(st.spinwin, *amount);
            st.winline[line] = static_cast<i16>(line);
            st.matchlength[line] = static_cast<i16>(run);
        }
    }
    // The pay loop leaves the line cursor past the last line played, so the display of winning
    // lines starts again at the lowest winning line after every result: also after a free spin,
    // whose start leaves the cursor where the last display had it.
    st.linecursor = static_cast<i16>(lines + 1);
    if (st.spinwin > 0) st.countstep = 1;
}

int payoutDraw(RandomSource& rng, int machinepay) {
    return static_cast<int>(std::floor(machinepay * rng.draw())) + 1;
}

namespace {

void clearHolds(MachineState& st) {
    for (int reel = 2; reel <= 4; ++reel) {
        st.holdpending[reel] = 0;
        st.held[reel] = 0;
    }
}

bool anyHeld(const MachineState& st) { return st.held[2] > 0 || st.held[3] > 0 || st.held[4] > 0; }

// Free spin: multiplier, feature total and the payout draw. Returns true when the result stands.
bool settleFreeSpin(MachineState& st, SharedValues& sv, RandomSource& rng) {
    freespinbusiness(st, rng);
    if (auto multiplied = mul32(st.spinwin, st.multiplier)) st.spinwin = *multiplied;
    const bool totalBooked = addChecked(sv.total, st.spinwin);
    const bool featureBooked = st.scattercount < 3 && addChecked(st.featurewin, st.spinwin);

    const int x = payoutDraw(rng, sv.machinepay);
    if (x == 1 || anyHeld(st) || st.spinwin <= 0) return true;

    clearHolds(st);
    if (featureBooked) subChecked(st.featurewin, st.spinwin);
    if (totalBooked) subChecked(sv.total, st.spinwin);
    st.spinwin = 0;
    st.scattercount = 0;
    return false;
}

// Paid spin: stake, statistics and the payout draw. Returns true when the result stands.
bool settlePaidSpin(MachineState& st, SharedValues& sv, RandomSource& rng) {
    clearHolds(st);
    const i32 stake = mul16(st.betperline, st.linesplayed).value_or(0);
    const bool totalBooked = addChecked(sv.total, st.spinwin);
    const bool wagerBooked = addChecked(sv.wager, stake);
    const bool gameBooked = addChecked(sv.games, 1);
    const bool stakeTaken = subChecked(sv.bank, stake);

    if (sv.machinepay == 1) return true;
    const int x = payoutDraw(rng, sv.machinepay);
    if (x == 1 || st.spinwin < 1) return true;

    // Set the winning result aside as if it had never been played.
    if (wagerBooked) subChecked(sv.wager, stake);
    if (totalBooked) subChecked(sv.total, st.spinwin);
    if (stakeTaken) addChecked(sv.bank, stake);
    if (gameBooked) subChecked(sv.games, 1);
    st.spinwin = 0;
    st.scattercount = 0;
    st.multiplier = 1;
    return false;
}

}  // namespace

SettleOutcome drawAndSettle(MachineState& st, SharedValues& sv, RandomSource& rng) {
    SettleOutcome outcome;
    for (;;) {
        selectStops(st, rng);
        payResult(st, sv);
        const bool stands = st.inFreeSpins() ? settleFreeSpin(st, sv, rng) : settlePaidSpin(st, sv, rng);
        if (stands) return outcome;
        ++outcome.voided;
    }
}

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
