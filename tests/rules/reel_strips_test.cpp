// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/reel_strips.h"

namespace kivra {
namespace {

// What each stop shows, top / middle / bottom, reels 1 to 5: the strips read the other way,
// written out separately so that a slip in either form shows.
const char* const kStops[22][5] = {
    {"CASTLE/J/K", "DICE/WILD/K", "SIGN/DICE/Q", "CARDS/CASTLE/NEON", "DICE/CHIPS/K"},
    {"J/K/DICE", "WILD/K/Q", "DICE/Q/CHIPS", "CASTLE/NEON/K", "CHIPS/K/Q"},
    {"K/DICE/CHIPS", "K/Q/DICE", "Q/CHIPS/CASTLE", "NEON/K/DICE", "K/Q/CASTLE"},
    {"DICE/CHIPS/J", "Q/DICE/J", "CHIPS/CASTLE/SCATTER", "K/DICE/NEON", "Q/CASTLE/CARDS"},
    {"CHIPS/J/CARDS", "DICE/J/Q", "CASTLE/SCATTER/CARDS", "DICE/NEON/SCATTER", "CASTLE/CARDS/J"},
    {"J/CARDS/DICE", "J/Q/NEON", "SCATTER/CARDS/CHIPS", "NEON/SCATTER/CARDS", "CARDS/J/SIGN"},
    {"CARDS/DICE/Q", "Q/NEON/SCATTER", "CARDS/CHIPS/NEON", "SCATTER/CARDS/CASTLE", "J/SIGN/SCATTER"},
    {"DICE/Q/NEON", "NEON/SCATTER/CARDS", "CHIPS/NEON/CASTLE", "CARDS/CASTLE/Q", "SIGN/SCATTER/CARDS"},
    {"Q/NEON/DICE", "SCATTER/CARDS/CASTLE", "NEON/CASTLE/WILD", "CASTLE/Q/WILD", "SCATTER/CARDS/DICE"},
    {"NEON/DICE/SCATTER", "CARDS/CASTLE/Q", "CASTLE/WILD/DICE", "Q/WILD/J", "CARDS/DICE/NEON"},
    {"DICE/SCATTER/J", "CASTLE/Q/J", "WILD/DICE/CHIPS", "WILD/J/DICE", "DICE/NEON/Q"},
    {"SCATTER/J/NEON", "Q/J/BUILDING", "DICE/CHIPS/J", "J/DICE/K", "NEON/Q/CASTLE"},
    {"J/NEON/Q", "J/BUILDING/K", "CHIPS/J/Q", "DICE/K/CHIPS", "Q/CASTLE/J"},
    {"NEON/Q/BUILDING", "BUILDING/K/DICE", "J/Q/CARDS", "K/CHIPS/DICE", "CASTLE/J/CHIPS"},
    {"Q/BUILDING/J", "K/DICE/CHIPS", "Q/CARDS/SIGN", "CHIPS/DICE/J", "J/CHIPS/CARDS"},
    {"BUILDING/J/CASTLE", "DICE/CHIPS/BUILDING", "CARDS/SIGN/BUILDING", "DICE/J/SIGN", "CHIPS/CARDS/BUILDING"},
    {"J/CASTLE/K", "CHIPS/BUILDING/Q", "SIGN/BUILDING/DICE", "J/SIGN/BUILDING", "CARDS/BUILDING/SIGN"},
    {"CASTLE/K/CHIPS", "BUILDING/Q/J", "BUILDING/DICE/CARDS", "SIGN/BUILDING/DICE", "BUILDING/SIGN/NEON"},
    {"K/CHIPS/K", "Q/J/SIGN", "DICE/CARDS/J", "BUILDING/DICE/CARDS", "SIGN/NEON/K"},
    {"CHIPS/K/SIGN", "J/SIGN/NEON", "CARDS/J/K", "DICE/CARDS/Q", "NEON/K/J"},
    {"K/SIGN/CHIPS", "SIGN/NEON/DICE", "J/K/CASTLE", "CARDS/Q/CHIPS", "K/J/DICE"},
    {"SIGN/CHIPS/DICE", "NEON/DICE/CARDS", "K/CASTLE/DICE", "Q/CHIPS/CASTLE", "J/DICE/CHIPS"},
};

// Joins symbolAtStop's three rows as "TOP/MIDDLE/BOTTOM", the same form as kStops, so a mismatch
// prints both whole windows side by side.
std::string shown(int reel, int stop) {
    std::ostringstream out;
    out << symbolName(symbolAtStop(reel, stop, Row::Top)) << '/' << symbolName(symbolAtStop(reel, stop, Row::Middle))
        << '/' << symbolName(symbolAtStop(reel, stop, Row::Bottom));
    return out.str();
}

// Stops and reels count from 1, so the table is read at stop - 1, reel - 1; for example reel 2 at
// stop 1 must read "DICE/WILD/K".
TEST(ReelStrips, EveryStopShowsWhatTheStopTableSays) {
    for (int stop = 1; stop <= 22; ++stop)
        for (int reel = 1; reel <= 5; ++reel)
            EXPECT_EQ(shown(reel, stop), kStops[stop - 1][reel - 1]) << "reel " << reel << " stop " << stop;
}

// Column 0 of each row is pictureCell 1; columns 1 to 4 are cells 26 to 29, reached through c -
// 25.
TEST(ReelStrips, PictureCellsAroundThePositions) {
    const char* const expected[5][5] = {
        {"DICE", "CARDS", "Q", "K", "CHIPS"}, {"K", "WILD", "K", "Q", "J"},        {"CHIPS", "CARDS", "Q", "CHIPS", "K"},
        {"SCATTER", "WILD", "K", "CARDS", "J"}, {"K", "Q", "SIGN", "NEON", "Q"}};
    for (int reel = 1; reel <= 5; ++reel) {
        EXPECT_EQ(symbolName(pictureCell(reel, 1)), expected[reel - 1][0]) << reel;
        for (int c = 26; c <= 29; ++c) EXPECT_EQ(symbolName(pictureCell(reel, c)), expected[reel - 1][c - 25]) << reel;
        // Cells 2 to 25 must equal strip positions 1 to 24 in order, so the picture is the strip
        // moved down by one, with cell 1 and cells 26 to 29 outside it.
        for (int pos = 1; pos <= 24; ++pos) EXPECT_EQ(pictureCell(reel, pos + 1), stripSymbol(reel, pos));
    }
}

TEST(ReelStrips, WhereScatterAndWildCanStand) {
    // A stop counts once per reel, however many of its three rows show the symbol.
    std::map<int, std::set<int>> scatterStops, wildStops;
    for (int reel = 1; reel <= 5; ++reel)
        for (int stop = 1; stop <= 22; ++stop)
            for (Row row : {Row::Top, Row::Middle, Row::Bottom}) {
                if (symbolAtStop(reel, stop, row) == Symbol::Scatter) scatterStops[reel].insert(stop);
                if (symbolAtStop(reel, stop, row) == Symbol::Wild) wildStops[reel].insert(stop);
            }
    // A symbol at one strip position is seen in three neighbouring stops. SCATTER on reel 1 is
    // bottom at stop 10, middle at 11 and top at 12.
    EXPECT_EQ(scatterStops[1], (std::set<int>{10, 11, 12}));
    EXPECT_EQ(scatterStops[2], (std::set<int>{7, 8, 9}));
    EXPECT_EQ(scatterStops[3], (std::set<int>{4, 5, 6}));
    EXPECT_EQ(scatterStops[4], (std::set<int>{5, 6, 7}));
    EXPECT_EQ(scatterStops[5], (std::set<int>{7, 8, 9}));
    // Reels 1 and 5 show no WILD at any stop or row.
    EXPECT_TRUE(wildStops[1].empty());
    // Reel 2's WILD is seen only twice: middle at stop 1 and top at stop 2.
    EXPECT_EQ(wildStops[2], (std::set<int>{1, 2}));
    EXPECT_EQ(wildStops[3], (std::set<int>{9, 10, 11}));
    EXPECT_EQ(wildStops[4], (std::set<int>{9, 10, 11}));
    EXPECT_TRUE(wildStops[5].empty());
}

// Each of the 32 reel subsets is a 5-bit mask, with bit reel - 1 set. For example, mask 0b00101
// adds the weights of reels 1 and 3.
TEST(ReelStrips, WeightSumsNameTheirReels) {
    std::set<int> sums;
    for (int subset = 0; subset < 32; ++subset) {
        int sum = 0;
        for (int reel = 1; reel <= 5; ++reel)
            if (subset & (1 << (reel - 1))) sum += reelWeight(reel);
        sums.insert(sum);
    }
    // With 32 different sums, one of them the empty mask's 0, any sum names exactly the reels that
    // made it.
    EXPECT_EQ(sums.size(), 32u);
}

TEST(ReelStrips, RestingTopAndStopDraw) {
    // Both ends fit -1875 times the stop: 22 × 1875 = 41250.
    EXPECT_EQ(reelTopForStop(1), -1875);
    EXPECT_EQ(reelTopForStop(22), -41250);
    // stopFromDraw splits [0, 1) into 22 equal slices. Its lowest draw gives stop 1 and the
    // largest double below 1 gives stop 22.
    EXPECT_EQ(stopFromDraw(0.0), 1);
    EXPECT_EQ(stopFromDraw(std::nextafter(1.0, 0.0)), 22);
    // The middle of slice k is (k - 0.5) / 22, for example 0.5 / 22 for stop 1, and it must give
    // stop k. Midpoints keep the check clear of rounding at slice edges.
    for (int k = 1; k <= 22; ++k) EXPECT_EQ(stopFromDraw((k - 0.5) / 22.0), k);
}

}  // namespace
}  // namespace kivra
