// SPDX-License-Identifier: GPL-3.0-or-later
// The player's choices, each in one place: coins bet per line, lines played, payout modes and reel
// speeds, in the order of the buttons that choose them.
#pragma once

#include <array>
#include <string_view>

namespace kivra {

// Bet 1, Bet 2, Bet 3, Bet 5, Bet 10, Bet 20: button i (1..6) bets kBetChoices[i - 1] per line.
inline constexpr std::array<int, 6> kBetChoices = {1, 2, 3, 5, 10, 20};
// Play 1, Play 5, Play 10, Play 15, Play 25: button i (1..5) plays kLineChoices[i - 1] lines.
inline constexpr std::array<int, 5> kLineChoices = {1, 5, 10, 15, 25};

// Payout modes: after a result is drawn, a winning one stands with chance 1 / machinepay,
// otherwise the whole spin is drawn again.
struct PayoutMode {
    int machinepay;
    std::string_view name;
};
inline constexpr std::array<PayoutMode, 3> kPayoutModes = {{{4, "Realistic"}, {3, "Loose"}, {1, "Dream Machine !!"}}};

// Reel speeds from the fastest to the slowest, as the five speed buttons choose them.
inline constexpr std::array<int, 5> kReelSpeeds = {1, 2, 4, 8, 10};

// The bet button (1..6) of a bet per line; 1 for a bet no button makes.
constexpr int betButtonFor(int betperline) {
    for (std::size_t i = 0; i < kBetChoices.size(); ++i)
        if (kBetChoices[i] == betperline) return static_cast<int>(i) + 1;
    return 1;
}

constexpr std::string_view payoutModeName(int machinepay) {
    for (const PayoutMode& m : kPayoutModes)
        if (m.machinepay == machinepay) return m.name;
    return "?";
}

template <std::size_t N>
constexpr bool isOneOf(int value, const std::array<int, N>& choices) {
    for (int c : choices)
        if (c == value) return true;
    return false;
}

}  // namespace kivra
