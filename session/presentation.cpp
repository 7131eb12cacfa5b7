// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/presentation.h"

#include "core/money.h"
#include "wins/win_lines.h"

namespace kivra {

// Both credit meters are set from the same coin count: the coin text and the dollar text made by
// `dollars`.
void Presentation::refreshCredit(i32 bank) {
    display_.credit = coinText(bank);
    display_.creditDollars = dollars(bank);
}

void Presentation::showWin(i32 coins) {
    display_.win = coinText(coins);
    display_.winDollars = dollars(coins);
}

// The dollar meter takes the caller's text as it stands, not a value worked out from coins.
void Presentation::showNoWin(const char* dollarsText) {
    display_.win = "No Win";
    display_.winDollars = dollarsText;
}

// The name is kept apart from the fixed label, with the upper-case flag, so the view applies the
// case when it draws.
void Presentation::showCaption(const std::string& name, bool upperCase) {
    display_.caption = "Current Player       ";
    display_.captionName = name;
    display_.captionNameUpper = upperCase;
}

std::string Presentation::dollars(i32 coins) const { return dollarText(coins, services_.decimalSeparator()); }

// The request counter goes up on every call, so asking twice for the same target still shows as a
// new request.
void Presentation::askFocus(FocusTarget target) {
    display_.focus = target;
    ++display_.focusRequests;
}

void Presentation::hideCovers() {
    for (Cover& c : display_.covers) c.shown = false;
}

void Presentation::hideLines() {
    for (LineSegment& s : display_.segments) s.shown = false;
}

// Segment slots are filled from index 1, one per segment of the line's look, in order; slot 0 and
// any slot past the path keep what they held.
void Presentation::drawLinePath(int line, bool shown) {
    const LineLook& look = lineLook(line);
    int i = 1;
    for (const Segment& s : look.segments) {
        display_.segments[i] = {s.x1, s.y1, s.x2, s.y2, look.rgb, shown};
        ++i;
    }
}

void Presentation::showLineAlone(int line) {
    drawLinePath(line, true);
    // Hides the slots left over from a longer path: a line of four segments fills slots 1 to 4,
    // and this hides 5 and 6.
    for (std::size_t i = lineLook(line).segments.size() + 1; i <= 6; ++i) display_.segments[i].shown = false;
}

void Presentation::clearPreviousSpin() {
    display_.notEnoughCredit = false;
    // Line 1's right-hand marker too: a display stopped on a lit tick of line 1 leaves both its
    // markers hidden, and that one would stay hidden spin after spin.
    display_.markerShown.fill(true);
    lineDisplay_.markersSetOut();
    hideLines();
    // Unlike `hideCovers`, this resets each cover whole, so its picture goes as well as its shown
    // flag.
    for (Cover& c : display_.covers) c = Cover{};
}

// The autoplay wait is not reset here; only the tick count, the animations and the counter start
// again.
void Presentation::restartForPaidSpin() {
    ticks_ = 0;
    scatters_.frame = 0;
    badge_ = {};
    cabinet_ = {};
    lineDisplay_.linecursor = 0;
    counter_.countvalue = 0;
}

void Presentation::addAutoplayWait(i16 w) { addChecked(autoplayWait_, w); }

void Presentation::countTick(bool linesFlashing) {
    // While the winning lines flash, their display counts the ticks itself.
    if (!linesFlashing) addChecked(ticks_, 1);
}

bool Presentation::lineFlashTick(const SpinResult& result, int linesplayed) {
    // The line display counts its own tick before the stop check, so the last tick is counted too.
    addChecked(ticks_, 1);
    const LineFlashTick tick = lineDisplay_.tick(result, linesplayed);
    if (tick.stop) return false;
    drawLinePath(tick.line, tick.segmentsVisible);
    display_.markerShown[tick.line] = tick.markersVisible;
    if (tick.line == 1) display_.markerShown[26] = tick.markersVisible;
    for (int cell = 1; cell <= 15; ++cell)
        if (tick.cover[cell] >= 0) display_.covers[cell].shown = tick.cover[cell] == 1;
    return true;
}

void Presentation::scatterTick(const SpinResult& result, bool linesFlashing) {
    countTick(linesFlashing);
    const int frame = scatters_.next();
    for (int r = 1; r <= 5; ++r) {
        const int cell = result.scattercell[r];
        // A reel whose scatter cell is outside 1 to 15 is skipped.
        if (cell < 1 || cell > 15) continue;
        display_.covers[cell].picture = {CoverPicture::Wheel, frame, 0};
        display_.covers[cell].shown = true;
    }
}

void Presentation::cabinetTick(const SpinResult& result, bool linesFlashing) {
    countTick(linesFlashing);
    const int frame = cabinet_.next();
    for (int r = 2; r <= 4; ++r) {
        const int cell = result.wildcell[r];
        // Only reels 2 to 4 carry the cabinet; the picture changes but the cover's shown flag is
        // left alone.
        if (cell >= 1 && cell <= 15) display_.covers[cell].picture = {CoverPicture::Cabinet, frame, 0};
    }
}

void Presentation::badgeTick(const SpinResult& result, bool linesFlashing) {
    countTick(linesFlashing);
    const WildBadgeFrame f = badge_.next(result.spinwin, result.multiplier);
    // The tick is already counted even when this frame draws nothing.
    if (!f.draw) return;
    for (int r = 2; r <= 4; ++r) {
        const int cell = result.wildcell[r];
        if (cell >= 1 && cell <= 15)
            display_.covers[cell].picture = {CoverPicture::CabinetWithBadge, f.cabinet, f.badge};
    }
}

CounterTick Presentation::winCounterTick(const SpinResult& result, const Feature& feature, bool countUp) {
    const CounterTick tick = counter_.tick(result.spinwin, feature.featurewin, feature.freespinmode, countUp);
    switch (tick.kind) {
        case CounterTick::Counting:
        case CounterTick::Complete: showWin(tick.shown); break;
        case CounterTick::FreeSpinWait:
        case CounterTick::FreeSpinWaitOver:
            // While free spins wait, the win meter holds the feature total and the current-win
            // meter shows this spin's win.
            showWin(feature.featurewin);
            display_.currentWin = coinText(result.spinwin);
            break;
    }
    return tick;
}

}  // namespace kivra
