// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/pay_lines.h"

namespace kivra {
namespace {

// The line table as the cells each line crosses, reel 1 to 5.
const int kLineCells[25][5] = {
    {2, 5, 8, 11, 14}, {1, 6, 7, 12, 13},  {3, 4, 9, 10, 15},  {1, 5, 9, 11, 13},  {3, 5, 7, 11, 15},
    {1, 6, 8, 12, 13}, {3, 4, 8, 10, 15},  {2, 6, 7, 12, 14},  {2, 4, 9, 10, 14},  {2, 5, 7, 11, 14},
    {2, 5, 9, 11, 14}, {1, 5, 8, 11, 13},  {3, 5, 8, 11, 15},  {1, 5, 7, 11, 13},  {2, 6, 8, 12, 14},
    {3, 5, 9, 11, 15}, {2, 4, 8, 10, 14},  {1, 4, 7, 10, 13},  {3, 6, 9, 12, 15},  {2, 6, 9, 12, 14},
    {2, 4, 7, 10, 14}, {2, 6, 8, 10, 14},  {2, 4, 8, 12, 14},  {1, 6, 7, 11, 15},  {3, 4, 9, 11, 13},
};

// The same lines as the reels list them: per reel, top, middle and bottom row.
const std::vector<int> kPerReel[5][3] = {
    {{2, 4, 6, 12, 14, 18, 24}, {1, 8, 9, 10, 11, 15, 17, 20, 21, 22, 23}, {3, 5, 7, 13, 16, 19, 25}},
    {{2, 6, 8, 15, 19, 20, 22, 24}, {1, 4, 5, 10, 11, 12, 13, 14, 16}, {3, 7, 9, 17, 18, 21, 23, 25}},
    {{2, 5, 8, 10, 14, 18, 21, 24}, {1, 6, 7, 12, 13, 15, 17, 22, 23}, {3, 4, 9, 11, 16, 19, 20, 25}},
    {{2, 6, 8, 15, 19, 20, 23}, {1, 4, 5, 10, 11, 12, 13, 14, 16, 24, 25}, {3, 7, 9, 17, 18, 21, 22}},
    {{2, 4, 6, 12, 14, 18, 25}, {1, 8, 9, 10, 11, 15, 17, 20, 21, 22, 23}, {3, 5, 7, 13, 16, 19, 24}},
};

// Each line crosses one cell on each reel, listed from reel 1 to 5.
TEST(PayLines, CellsOfEveryLine) {
    for (int line = 1; line <= 25; ++line) {
        const auto cells = cellsOf(line);
        for (int reel = 1; reel <= 5; ++reel)
            EXPECT_EQ(cells[reel - 1], kLineCells[line - 1][reel - 1]) << "line " << line << " reel " << reel;
    }
}

TEST(PayLines, PerReelFormMatchesTheTable) {
    for (int reel = 1; reel <= 5; ++reel)
        for (Row row : {Row::Top, Row::Middle, Row::Bottom}) {
            const auto lines = linesThrough(reel, row);
            EXPECT_EQ(std::vector<int>(lines.begin(), lines.end()), kPerReel[reel - 1][static_cast<int>(row)])
                << "reel " << reel << " row " << static_cast<int>(row);
        }
}

TEST(PayLines, EveryLineOnceOnEveryReel) {
    for (int reel = 1; reel <= 5; ++reel) {
        std::multiset<int> seen;
        for (Row row : {Row::Top, Row::Middle, Row::Bottom})
            for (int line : linesThrough(reel, row)) seen.insert(line);
        // The three rows of a reel together hold 25 entries, and each line appears exactly once
        // among them.
        ASSERT_EQ(seen.size(), 25u);
        for (int line = 1; line <= 25; ++line) EXPECT_EQ(seen.count(line), 1u) << line;
    }
}

TEST(PayLines, CellNumbering) {
    // Reels 1, 3 and 5 count top to bottom, reels 2 and 4 bottom to top.
    const int expected[5][3] = {{1, 2, 3}, {6, 5, 4}, {7, 8, 9}, {12, 11, 10}, {13, 14, 15}};
    // For odd reels, the number is (reel - 1) x 3 + row + 1; for even reels, it is (reel - 1) x 3
    // + 3 - row. For example, reel 4's top row is 9 + 3 = 12.
    for (int reel = 1; reel <= 5; ++reel)
        for (int row = 0; row < 3; ++row) EXPECT_EQ(cellNumber(reel, static_cast<Row>(row)), expected[reel - 1][row]);
}

TEST(PayLines, ShapesThatStandOut) {
    std::vector<int> endsDiffer, notMirrored;
    for (int line = 1; line <= 25; ++line) {
        if (rowOf(line, 1) != rowOf(line, 5)) endsDiffer.push_back(line);
        if (rowOf(line, 1) != rowOf(line, 5) || rowOf(line, 2) != rowOf(line, 4)) notMirrored.push_back(line);
    }
    EXPECT_EQ(endsDiffer, (std::vector<int>{24, 25}));
    EXPECT_EQ(notMirrored, (std::vector<int>{22, 23, 24, 25}));
    EXPECT_EQ(rowOf(24, 1), Row::Top);
    EXPECT_EQ(rowOf(24, 5), Row::Bottom);
}

TEST(PayLines, LinesThroughACell) {
    // Derives the lines through a cell from cellsOf alone, as a cross-check on the per-reel form.
    auto through = [](int cell) {
        std::vector<int> lines;
        for (int line = 1; line <= 25; ++line) {
            const auto cells = cellsOf(line);
            if (std::find(cells.begin(), cells.end(), cell) != cells.end()) lines.push_back(line);
        }
        return lines;
    };
    // Cell 8 is reel 3's middle row, and cell 12 is reel 4's top row; both lists match the
    // per-reel table.
    EXPECT_EQ(through(8), (std::vector<int>{1, 6, 7, 12, 13, 15, 17, 22, 23}));
    EXPECT_EQ(through(12), (std::vector<int>{2, 6, 8, 15, 19, 20, 23}));
}

}  // namespace
}  // namespace kivra
