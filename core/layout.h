// SPDX-License-Identifier: GPL-3.0-or-later
// Where everything on the main window stands, in twips (1/1440 inch; at 96 dots per inch 15 twips
// make one pixel). The one table that the window, the art generator and the tests read.
#pragma once

#include <array>

#include "core/reel_strips.h"

namespace kivra::layout {

struct Place {
    int left, top, width, height;
    constexpr bool operator==(const Place&) const = default;
};

// The client area under the menu bar: 12165 twips wide as designed, widened to 12200 at start-up.
inline constexpr int kDesignWidth = 12165;
inline constexpr int kWidth = 12200;
inline constexpr int kHeight = 9030;

// ---- Reels ----------------------------------------------------------------------------------
// The five reel windows (index 1..5), three cells high; each holds its strip picture, 29 cells
// of 1875 twips, moved up and down inside it.
inline constexpr std::array<int, 6> kReelLeft = {0, 970, 3020, 5050, 7100, 9140};
inline constexpr int kReelTop = 1025;
inline constexpr int kCell = kCellTwips;
inline constexpr int kStripHeight = kPictureCells * kCell;
inline constexpr int kReel2FirstTop = -60;  // where reel 2's strip stands before the first spin
constexpr Place reelWindow(int reel) { return {kReelLeft[reel], kReelTop, kCell, 3 * kCell}; }

// The cover over a window cell (1..15): reels 1, 3 and 5 are numbered from the top, reels 2
// and 4 from the bottom.
constexpr Place cellCover(int cell) {
    const int reel = (cell - 1) / 3 + 1;
    const int k = (cell - 1) % 3;
    const int row = reel % 2 == 0 ? 2 - k : k;
    return {kReelLeft[reel], kReelTop + row * kCell, kCell, kCell};
}

// ---- Line markers -----------------------------------------------------------------------------
// Two columns of 13, from the top: marker n belongs to line n; 26 is line 1's right-hand marker.
inline constexpr std::array<int, 13> kLeftMarkers = {4, 6, 2, 12, 8, 10, 1, 11, 9, 13, 3, 7, 5};
inline constexpr std::array<int, 13> kRightMarkers = {25, 14, 18, 15, 22, 21, 26, 20, 23, 17, 16, 19, 24};
inline constexpr int kLeftMarkerX = 130;
inline constexpr int kRightMarkerX = 11150;
inline constexpr int kMarkerTop = 720;
inline constexpr int kMarkerStep = 480;
constexpr Place markerInColumn(bool right, int slot) {
    return {right ? kRightMarkerX : kLeftMarkerX, kMarkerTop + kMarkerStep * slot, 780, 405};
}
constexpr Place marker(int n) {
    for (int slot = 0; slot < 13; ++slot) {
        if (kLeftMarkers[slot] == n) return markerInColumn(false, slot);
        if (kRightMarkers[slot] == n) return markerInColumn(true, slot);
    }
    return {0, 0, 0, 0};
}

// ---- The console ------------------------------------------------------------------------------
// Bet buttons 1..6 on the lower row, lines buttons 1..5 above them.
constexpr Place betButton(int i) { return {630 + 1350 * (i - 1), 7550, 1335, 600}; }
constexpr Place linesButton(int i) { return {630 + 1350 * (i - 1), 6950, 1335, 600}; }
inline constexpr Place kCoins{8730, 6950, 1335, 600};
inline constexpr Place kFastMoney{8730, 7550, 1335, 600};
inline constexpr Place kAutoplay{7380, 6950, 1335, 600};  // Autoplay On and Off, one over the other
inline constexpr Place kGamble{10080, 6950, 1395, 1200};
inline constexpr Place kTakeWin{7500, 7500, 2700, 600};
inline constexpr Place kNotEnoughCredit{1905, 3390, 7110, 615};

// ---- Meters -----------------------------------------------------------------------------------
inline constexpr Place kCredit{1380, 420, 2100, 390};
inline constexpr Place kCreditDollars{2520, 150, 1650, 255};
inline constexpr Place kWin{5145, 420, 1950, 390};
inline constexpr Place kWinDollars{5715, 150, 1500, 255};
inline constexpr Place kLastBet{7380, 420, 1200, 390};       // the last stake, or the current win
inline constexpr Place kLastBetCaption{7350, 90, 1380, 270};  // LAST BET, or CURRENT WIN
inline constexpr Place kSpinsLeft{5500, 7005, 5820, 500};
inline constexpr int kSpinsLeftRemainingX = 3000;  // where "Freespins Remaining" stands after the dice

// ---- The dice -----------------------------------------------------------------------------------
inline constexpr Place kDieInTheAir{11205, 7125, 825, 825};
inline constexpr std::array<int, 7> kDicePickLeft = {0, 1165, 1865, 2575, 3285, 3995, 4705};
constexpr Place dicePick(int die) { return {kDicePickLeft[die], 6930, 600, 600}; }

// ---- The pay-line viewer ------------------------------------------------------------------------
inline constexpr Place kReturnToGame{570, 7400, 11000, 405};

// ---- The gamble panel (its controls' places are relative to the panel) ---------------------------
inline constexpr Place kGamblePanel{3195, 930, 3840, 5655};
namespace gamble {
inline constexpr Place kAtRisk{480, 50, 2895, 400};
inline constexpr Place kSuitWin{240, 525, 2610, 405};
inline constexpr Place kColourWin{240, 750, 2055, 255};
inline constexpr std::array<Place, 5> kSuitButtons = {{{0, 0, 0, 0},
                                                        {240, 1080, 810, 810},
                                                        {2680, 1080, 810, 810},
                                                        {240, 2640, 810, 810},
                                                        {2680, 2640, 810, 810}}};
inline constexpr Place kCard{1080, 1080, 1560, 2355};
inline constexpr Place kRed{60, 3480, 1020, 450};
inline constexpr Place kTakeWin{1100, 3480, 1560, 450};
inline constexpr Place kBlack{2680, 3480, 1020, 450};
inline constexpr std::array<int, 6> kHistorySlotLeft = {0, 360, 960, 1560, 2160, 2760};
inline constexpr int kHistoryTop = 3960;
constexpr Place historySlot(int slot) { return {kHistorySlotLeft[slot], kHistoryTop, 495, 495}; }
inline constexpr Place kPastHistory{600, 4440, 2700, 255};
inline constexpr Place kWinBanner{705, 5000, 2250, 450};
inline constexpr Place kLoseBanner{720, 5000, 2250, 450};
// A banner slides down the panel at this left edge, its top from the first value to the second.
inline constexpr int kBannerSlideLeft = 700;
inline constexpr int kBannerSlideFrom = 10;
inline constexpr int kBannerSlideTo = 4800;
}  // namespace gamble

}  // namespace kivra::layout
