// SPDX-License-Identifier: GPL-3.0-or-later
// The choices a player has that change the mathematics: payout mode, lines and bet per line, as
// the game's own tables give them.
#pragma once

#include <array>
#include <string_view>

#include "core/choices.h"

namespace kivra::par {

using kivra::isOneOf;
using kivra::kBetChoices;
using kivra::kLineChoices;

// Payout modes by their number, in the order of the options window's buttons.
inline constexpr std::array<int, kPayoutModes.size()> kModes = [] {
    std::array<int, kPayoutModes.size()> modes{};
    for (std::size_t i = 0; i < kPayoutModes.size(); ++i) modes[i] = kPayoutModes[i].machinepay;
    return modes;
}();

constexpr std::string_view modeName(int mode) { return payoutModeName(mode); }

}  // namespace kivra::par
