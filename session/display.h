// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows besides its controls' state: meters and captions, the reels, the
// cell covers, the line markers and segments, the dice and the gamble panel's contents. The session
// writes it as the game's steps go; the views draw it. Places are in twips, pictures by their number
// in the game's picture lists.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/game_types.h"
#include "core/layout.h"
#include "features/gamble.h"

namespace kivra {

// What a cell cover shows.
struct CoverPicture {
    enum Kind { Empty, Wheel, Cabinet, CabinetWithBadge } kind = Empty;
    int picture = 19;  // Empty: 19 of ImageList1; Wheel: 1..18 of ImageList1; Cabinet: 1..8 of ImageList2
    int badge = 0;     // CabinetWithBadge: 9..24 of ImageList2 drawn over cabinet `picture`
    bool operator==(const CoverPicture&) const = default;
    // The number the cover reports as its picture (the badge's, for a cabinet with its badge).
    int number() const { return kind == CabinetWithBadge ? badge : picture; }
};

struct Cover {
    bool shown = false;
    CoverPicture picture;
};

// One of the six segments that draw a pay line, in form twips.
struct LineSegment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t rgb = 0;
    bool shown = false;
};

// Where the keyboard focus is asked to go.
enum class FocusTarget { None, CurrentBet, FirstBet, TakeWin, Window };

struct Display {
    // The window's caption: its words, then the player's name (in capitals once the player has
    // been chosen or named in the options window).
    std::string caption = "Dedir_Kivra";
    std::string captionName;
    bool captionNameUpper = false;

    // Meters.
    std::string credit, creditDollars;  // PANELBANK, Lblcredit
    std::string win, winDollars;        // LABWIN, lblwin
    std::string lastBet;                // lbllast
    std::string currentWin;             // Lblcurrentwin
    bool notEnoughCredit = false;       // pannomoney

    // The feature's messages.
    std::string spinsLeft;
    bool spinsLeftShown = false;
    int spinsLeftLeft = layout::kSpinsLeft.left;

    // Reels: where each strip picture stands (its top in its window).
    std::array<i32, 6> reelTop{0, 0, layout::kReel2FirstTop, 0, 0, 0};
    std::array<Cover, 16> covers{};  // cells 1..15

    // Line markers 1..26 (26 is line 1's second marker) and the segments 1..6 of a line.
    std::array<bool, 27> markerShown = allShown();
    std::array<LineSegment, 7> segments{};

    // The dice: the one in the air, and the faces thrown (0 = not shown).
    bool dieShown = false;
    int diePicture = 0;
    int dieLeft = layout::kDieInTheAir.left, dieTop = layout::kDieInTheAir.top;
    std::array<int, 7> diceFace{};

    // The gamble panel.
    std::string atRisk, suitWin, colourWin;  // risklab, lblsuit, lblblackred
    bool winsShown = false;                  // lblsuit and lblblackred
    int card = 5;                            // of the card list: 1..4 the aces, 5 the joker
    GambleHistory history;
    bool winBannerShown = false, loseBannerShown = false;
    int winBannerTop = layout::gamble::kWinBanner.top, loseBannerTop = layout::gamble::kLoseBanner.top;
    int winBannerLeft = layout::gamble::kWinBanner.left, loseBannerLeft = layout::gamble::kLoseBanner.left;

    // Focus asked for: applied once per change of `focusRequests`.
    FocusTarget focus = FocusTarget::None;
    int focusRequests = 0;

private:
    static constexpr std::array<bool, 27> allShown() {
        std::array<bool, 27> a{};
        for (bool& b : a) b = true;
        return a;
    }
};

}  // namespace kivra
