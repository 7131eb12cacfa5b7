// Paying a spin: the pay table, the pays of one result, booking and the payout mode.
#pragma once

#include <optional>

#include "core/machine_state.h"
#include "core/pay_table.h"
#include "core/random.h"
#include "core/symbols.h"
#include "core/sound_catalogue.h"

namespace kivra {

// The order in which settlement looks at the ten symbols' codes on a line.
inline constexpr std::array<Symbol, kPayingSymbolCount> kSettleOrder = {
    Symbol::Cards, Symbol::Sign, Symbol::Building, Symbol::Neon, Symbol::Castle,
    Symbol::Dice, Symbol::K, Symbol::Q, Symbol::Chips, Symbol::J};

// Steps 1 to 6 of settlement: preparation and the pays of the result in `st`
// (`spinwin`, `winline`, `matchlength`, `countstep`).
void payResult(MachineState& st, SharedValues& sv);

// The payout draw: a whole number from 1 to `machinepay`.
int payoutDraw(RandomSource& rng, int machinepay);

struct SettleOutcome {
    int voided = 0;  // results set aside before this one survived
};

// Runs the stop selection and settles its result, drawing again as long as the payout mode sets a
// winning result aside, so that only the surviving result is left in `st` and booked. Free spins
// take the multiplier step; paid spins take the stake and book the statistics.
SettleOutcome drawAndSettle(MachineState& st, SharedValues& sv, RandomSource& rng);

// The win-size table for paid spins: the autoplay pause and the win sound, or nothing for a spin
// that wins nothing.
struct WinSize {
    i16 autoplaywait;
    Sound sound;
};
std::optional<WinSize> winSize(i32 spinwin);

}  // namespace kivra
