// SPDX-License-Identifier: GPL-3.0-or-later
// What the machine shows of the game: the meters and captions, the winning lines, the win counter
// and the animations of the SCATTER wheels and the WILD cabinets with their badges. The session
// decides when each runs; this draws it into the display the views show, and counts the ticks that
// pace autoplay.
#pragma once

#include <string>

#include "core/game_types.h"
#include "features/feature_animation.h"
#include "features/feature_rules.h"
#include "session/display.h"
#include "session/services.h"
#include "wins/spin.h"
#include "wins/win_counter.h"
#include "wins/win_line_display.h"

namespace kivra {

class Presentation {
public:
    explicit Presentation(const SessionServices& services) : services_(services) {}

    Display& display() { return display_; }
    const Display& display() const { return display_; }
    WinLineDisplay& lineDisplay() { return lineDisplay_; }
    const WinLineDisplay& lineDisplay() const { return lineDisplay_; }
    WinCounter& counter() { return counter_; }
    const WinCounter& counter() const { return counter_; }
    BadgeAnimation& badge() { return badge_; }

    // ---- Meters and captions ------------------------------------------------------------------
    void refreshCredit(i32 bank);
    void showWin(i32 coins);
    void showNoWin(const char* dollarsText);  // "No Win", with the dollar meter's text beside it
    // "Current Player       " and the player's name, upper-cased or as typed.
    void showCaption(const std::string& name, bool upperCase);
    std::string dollars(i32 coins) const;
    void askFocus(FocusTarget target);

    // ---- The reels' covers and the line overlay -----------------------------------------------
    void hideCovers();
    void hideLines();
    void drawLinePath(int line, bool shown);
    // The pay-line viewer: line `line`'s path alone.
    void showLineAlone(int line);
    // Everything the last spin left on the reels goes: lines, covers, markers set out afresh.
    void clearPreviousSpin();

    // ---- Pacing -------------------------------------------------------------------------------
    // A paid spin starts: the animations and the counter start from the beginning.
    void restartForPaidSpin();
    i16 ticks() const { return ticks_; }
    void setTicks(i16 t) { ticks_ = t; }
    i16 autoplayWait() const { return autoplayWait_; }
    void setAutoplayWait(i16 w) { autoplayWait_ = w; }
    void addAutoplayWait(i16 w);

    // ---- One tick of each presentation timer --------------------------------------------------
    // The winning lines: false when there is nothing (more) to show and the display ends.
    bool lineFlashTick(const SpinResult& result, int linesplayed);
    // The other timers count their tick unless the lines are flashing (they count their own).
    void scatterTick(const SpinResult& result, bool linesFlashing);
    void cabinetTick(const SpinResult& result, bool linesFlashing);
    void badgeTick(const SpinResult& result, bool linesFlashing);
    CounterTick winCounterTick(const SpinResult& result, const Feature& feature, bool countUp);

private:
    void countTick(bool linesFlashing);

    const SessionServices& services_;
    Display display_;
    WinLineDisplay lineDisplay_;
    WinCounter counter_;
    ScatterAnimation scatters_;
    CabinetAnimation cabinet_;
    BadgeAnimation badge_;
    i16 ticks_ = 0;         // ticks of the presentation timers since the last spin
    i16 autoplayWait_ = 0;  // ticks a win needs on show before autoplay spins again
};

}  // namespace kivra
