// SPDX-License-Identifier: GPL-3.0-or-later
// The winning-line display and the win counter, tick by tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pay_lines.h"
#include "wins/win_counter.h"
#include "wins/win_line_display.h"

namespace kivra {
namespace {

// Builds a spin result whose paying lines are given as (line, run length) pairs, with the number
// of lines played (25 unless told), and a display readied for it.
struct Display {
    SpinResult st;
    int lines;
    WinLineDisplay display;
    Display(std::initializer_list<std::pair<int, int>> paying, int linesPlayed = 25) : lines(linesPlayed) {
        for (auto [line, run] : paying) {
            // The winline entry of a paying line holds that line's own number, and matchlength
            // holds the length of its run.
            st.winline[line] = static_cast<i16>(line);
            st.matchlength[line] = static_cast<i16>(run);
        }
        display.linecursor = 0;  // as the spin start leaves it
        display.markersSetOut();
    }
    // "L" for a lit tick (path shown, marker hidden), "h" for a hidden one, with the line shown.
    std::string run(int ticks) {
        std::string out;
        for (int i = 0; i < ticks; ++i) {
            const LineFlashTick t = display.tick(st, lines);
            // On every tick exactly one of the path and the marker is visible; the run string
            // relies on this to write one letter per tick.
            EXPECT_EQ(t.segmentsVisible, !t.markersVisible);
            out += std::to_string(t.line) + (t.segmentsVisible ? "L " : "h ");
        }
        return out;
    }
};

TEST(WinLineDisplay, RhythmOfOneLineAndOfSeveral) {
    Display one({{1, 3}});
    // With one line it alternates from hidden and ends on a second hidden tick. With two lines
    // each takes five ticks in turn, the later turns starting lit, and every turn ends on a
    // doubled hidden tick.
    EXPECT_EQ(one.run(10), "1h 1L 1h 1L 1h 1L 1h 1L 1h 1h ");

    Display two({{4, 3}, {17, 5}});
    EXPECT_EQ(two.run(15), "4h 4L 4h 4L 4h 17L 17h 17L 17h 17h 4L 4h 4L 4h 4h ");
}

TEST(WinLineDisplay, OnlyPlayedLinesAreShown) {
    Display d({{3, 3}, {12, 4}}, 10);
    EXPECT_EQ(d.run(10), "3h 3L 3h 3L 3h 3L 3h 3L 3h 3h ");
}

TEST(WinLineDisplay, CoversOfTheRunBlinkAndAWildStaysLit) {
    Display d({{1, 3}});
    d.st.wildcell[2] = 5;  // line 1 crosses reel 2 in cell 5
    for (int tick = 1; tick <= 10; ++tick) {
        const LineFlashTick t = d.display.tick(d.st, d.lines);
        // A cover of 1 is lit, 0 is dark and -1 is untouched. Cells 2 and 8 are the run's cells
        // off the WILD, and they follow the path's visibility.
        for (int cell = 1; cell <= 15; ++cell) {
            if (cell == 2 || cell == 8) EXPECT_EQ(t.cover[cell], t.segmentsVisible ? 1 : 0) << tick;
            else if (cell == 5) EXPECT_EQ(t.cover[cell], 1) << "the WILD stays lit, tick " << tick;
            else EXPECT_EQ(t.cover[cell], -1) << "reels past the run are untouched, cell " << cell;
        }
    }
}

TEST(WinLineDisplay, ARunLengthOutsideTwoToFiveTouchesNoCover) {
    Display d({{2, 3}});
    // A run of 7 is out of range, so the first tick leaves every cover at -1.
    d.st.matchlength[2] = 7;
    const LineFlashTick t = d.display.tick(d.st, d.lines);
    for (int cell = 1; cell <= 15; ++cell) EXPECT_EQ(t.cover[cell], -1);
}

TEST(WinLineDisplay, NothingToShowStopsAtOnce) {
    Display d({});
    d.st.matchlength[6] = 3;  // a run length left behind by a result that was set aside
    EXPECT_TRUE(d.display.tick(d.st, d.lines).stop);
}

TEST(WinCounter, StepTable) {
    struct Case {
        i32 value;
        i16 step;
    };
    // Each step covers a range of values up to its bound: 101 through 120 step by 14, and 1501 or
    // more by 500. Zero and below give a step of 0.
    for (const Case& c : {Case{-5, 0}, {0, 0}, {1, 1}, {100, 1}, {101, 14}, {120, 14}, {121, 20}, {150, 20},
                          {151, 30}, {200, 30}, {201, 40}, {300, 40}, {301, 60}, {450, 60}, {451, 80}, {600, 80},
                          {601, 100}, {700, 100}, {701, 150}, {1000, 150}, {1001, 200}, {1500, 200},
                          {1501, 500}, {100000, 500}})
        EXPECT_EQ(countStepFor(c.value), c.step) << c.value;
}

// Counts ticks until the counter reports Complete, and checks that it shows the whole win with its
// count value cleared. It returns -1 if 999 ticks pass first.
int ticksToCount(i32 win, std::vector<i32>* shown = nullptr) {
    WinCounter counter;
    counter.winToCount();
    for (int tick = 1; tick < 1000; ++tick) {
        // The arguments are the spin's win, the feature win, whether this is a free spin, and
        // whether to count up.
        const CounterTick t = counter.tick(win, 0, false, true);
        if (shown) shown->push_back(t.shown);
        if (t.kind == CounterTick::Complete) {
            EXPECT_EQ(t.shown, win);
            EXPECT_EQ(counter.countvalue, 0);
            return tick;
        }
    }
    return -1;
}

TEST(WinCounter, TicksToCountAWin) {
    struct Case {
        i32 win;
        int ticks;
    };
    // The step follows the value shown. A win of 150 shows 1 to 101 by ones over 101 ticks, then
    // 115, 129 and 149, then stops at 150, for 105 ticks in all.
    for (const Case& c : {Case{5, 5}, {100, 100}, {101, 101}, {150, 105}, {500, 113}, {1500, 120}, {30000, 177}})
        EXPECT_EQ(ticksToCount(c.win), c.ticks) << c.win;
    std::vector<i32> shown;
    ticksToCount(30000, &shown);
    EXPECT_EQ(std::vector<i32>(shown.begin() + 100, shown.begin() + 107),
              (std::vector<i32>{101, 115, 129, 149, 169, 199, 229}));
}

TEST(WinCounter, WithoutCountingUpTheWinShowsAtOnce) {
    WinCounter counter;
    counter.winToCount();
    const CounterTick t = counter.tick(7777, 0, false, false);
    EXPECT_EQ(t.kind, CounterTick::Complete);
    EXPECT_EQ(t.shown, 7777);
}

TEST(WinCounter, FreeSpinsWaitTwentyOneTicks) {
    WinCounter counter;
    counter.winToCount();  // an earlier free spin won: the wait ends with the step cleared
    const i32 spinwin = 0;  // a free spin that won nothing waits too
    const i32 featurewin = 340;
    // For twenty ticks the counter waits and shows the feature win, not the spin's win.
    for (int tick = 1; tick <= 20; ++tick) {
        const CounterTick t = counter.tick(spinwin, featurewin, true, true);
        EXPECT_EQ(t.kind, CounterTick::FreeSpinWait) << tick;
        EXPECT_EQ(t.shown, 340);
    }
    EXPECT_EQ(counter.tick(spinwin, featurewin, true, true).kind, CounterTick::FreeSpinWaitOver);
    EXPECT_EQ(counter.pauseticks, 0);
    EXPECT_EQ(counter.countstep, 0);
}

TEST(WinCounter, ACountStartedWithoutAStepStillFinishes) {
    EXPECT_GT(ticksToCount(40), 0);
    WinCounter counter;
    counter.reset();  // as take win leaves it when autoplay collects a feature
    int ticks = 0;
    while (counter.tick(60, 0, false, true).kind != CounterTick::Complete && ticks < 1000) ++ticks;
    EXPECT_LT(ticks, 1000);
}

}  // namespace
}  // namespace kivra
