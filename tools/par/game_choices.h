// The choices a player has that change the mathematics: payout mode, lines and bet per line.
#pragma once

#include <array>
#include <string_view>

namespace kivra::par {

// Payout modes by their number: after a result is drawn, a winning one stands with chance
// 1 / mode, otherwise the whole spin is drawn again.
inline constexpr std::array<int, 3> kModes = {4, 3, 1};
inline constexpr std::array<int, 5> kLineChoices = {1, 5, 10, 15, 25};
inline constexpr std::array<int, 6> kBetChoices = {1, 2, 3, 5, 10, 20};

constexpr std::string_view modeName(int mode) {
    switch (mode) {
        case 4: return "Realistic";
        case 3: return "Loose";
        case 1: return "Dream Machine !!";
        default: return "?";
    }
}

template <std::size_t N>
constexpr bool isOneOf(int value, const std::array<int, N>& choices) {
    for (int c : choices)
        if (c == value) return true;
    return false;
}

}  // namespace kivra::par
