// SPDX-License-Identifier: GPL-3.0-or-later
// Paying a spin: the pays of a result, and the settlement of a paid spin with its stake, its
// statistics and the payout mode.
#pragma once

#include <optional>

#include "core/game_types.h"
#include "core/pay_table.h"
#include "core/random.h"
#include "core/sound_catalogue.h"
#include "core/symbols.h"
#include "wins/spin.h"

namespace kivra {

// The order in which settlement looks at the ten symbols' codes on a line.
inline constexpr std::array<Symbol, kPayingSymbolCount> kSettleOrder = {
    Symbol::Cards, Symbol::Sign, Symbol::Building, Symbol::Neon, Symbol::Castle,
    Symbol::Dice, Symbol::K, Symbol::Q, Symbol::Chips, Symbol::J};

// The pays of the result: scatter pays and the lines played (`spinwin`, `winline`, and
// `matchlength` for the lines that pay).
void payResult(SpinResult& result, const Bet& bet);

// The payout draw: a whole number from 1 to `machinepay`.
int payoutDraw(RandomSource& rng, int machinepay);

// A paid spin: the stops drawn and paid, the stake taken and the statistics booked; unless the
// payout mode lets every result stand, a winning result stands with chance 1 / `machinepay` and
// is otherwise undone and drawn again, so that only the surviving result is booked. The holds of
// the free spins end with the first paid spin.
SpinResult drawAndSettlePaidSpin(Reels& reels, const Bet& bet, PlayerRecord& record, RandomSource& rng);

// The win-size table for paid spins: the autoplay pause and the win sound, or nothing for a spin
// that wins nothing.
struct WinSize {
    i16 autoplaywait;
    Sound sound;
};
std::optional<WinSize> winSize(i32 spinwin);

}  // namespace kivra
