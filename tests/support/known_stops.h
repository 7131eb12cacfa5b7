// SPDX-License-Identifier: GPL-3.0-or-later
// Reel stops the tests know by heart (reel 1 first, each 1..22), and what they show.
#pragma once

#include <initializer_list>

namespace kivra::test {

constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};          // nothing pays, on any line
constexpr std::initializer_list<int> kBigWin = {1, 1, 9, 1, 1};          // 550 coins over 25 lines at bet 1
constexpr std::initializer_list<int> kFortyCoins = {1, 2, 20, 1, 1};     // 40 coins over 25 lines at bet 1: four lines
constexpr std::initializer_list<int> kWinWithoutWild = {7, 3, 1, 1, 1};  // 34 coins over 25 lines at bet 1, no WILD in sight
constexpr std::initializer_list<int> kTwoScatters = {1, 1, 1, 5, 7};     // reels 4 and 5; no line
constexpr std::initializer_list<int> kScattersAndWildLine = {1, 1, 3, 5, 7};  // two SCATTERs, and line 4 through reel 2's WILD
constexpr std::initializer_list<int> kThreeScatters = {1, 1, 6, 5, 7};   // reels 3, 4 and 5; no line
constexpr std::initializer_list<int> kFiveScatters = {10, 7, 4, 5, 7};   // one SCATTER on every reel
constexpr std::initializer_list<int> kRetrigger = {11, 8, 5, 1, 1};      // reels 1, 2 and 3
constexpr std::initializer_list<int> kDiceWithWild = {3, 1, 2, 1, 1};    // line 1: DICE and reel 2's WILD (code 15)
constexpr std::initializer_list<int> kDiceOnReelFour = {3, 1, 2, 4, 1};  // line 1: DICE on reels 1, 2 (WILD), 4: code 25

}  // namespace kivra::test
