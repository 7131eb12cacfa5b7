// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pay_lines.h"

#include <cassert>
#include <vector>

namespace kivra {
namespace {

constexpr Row T = Row::Top;
constexpr Row M = Row::Middle;
constexpr Row B = Row::Bottom;

// kShapes[line - 1][reel - 1]
constexpr std::array<std::array<Row, kReelCount>, kLineCount> kShapes = {{
    {M, M, M, M, M},  // line 1
    {T, T, T, T, T},  // line 2
    {B, B, B, B, B},  // line 3
    {T, M, B, M, T},  // line 4
    {B, M, T, M, B},  // line 5
    {T, T, M, T, T},  // line 6
    {B, B, M, B, B},  // line 7
    {M, T, T, T, M},  // line 8
    {M, B, B, B, M},  // line 9
    {M, M, T, M, M},  // line 10
    {M, M, B, M, M},  // line 11
    {T, M, M, M, T},  // line 12
    {B, M, M, M, B},  // line 13
    {T, M, T, M, T},  // line 14
    {M, T, M, T, M},  // line 15
    {B, M, B, M, B},  // line 16
    {M, B, M, B, M},  // line 17
    {T, B, T, B, T},  // line 18
    {B, T, B, T, B},  // line 19
    {M, T, B, T, M},  // line 20
    {M, B, T, B, M},  // line 21
    {M, T, M, B, M},  // line 22
    {M, B, M, T, M},  // line 23
    {T, T, T, M, B},  // line 24
    {B, B, B, M, T},  // line 25
}};

// The per-reel form, derived once from the shapes.
struct ReelRowIndex {
    std::array<std::array<std::vector<int>, 3>, kReelCount> lines;
    ReelRowIndex() {
        for (int line = 1; line <= kLineCount; ++line)
            for (int reel = 1; reel <= kReelCount; ++reel)
                lines[reel - 1][static_cast<int>(kShapes[line - 1][reel - 1])].push_back(line);
    }
};

const ReelRowIndex& reelRowIndex() {
    static const ReelRowIndex index;
    return index;
}

}  // namespace

Row rowOf(int line, int reel) {
    assert(line >= 1 && line <= kLineCount && reel >= 1 && reel <= kReelCount);
    return kShapes[line - 1][reel - 1];
}

int cellNumber(int reel, Row row) {
    assert(reel >= 1 && reel <= kReelCount);
    const int r = static_cast<int>(row);
    const int base = (reel - 1) * 3;
    // Reels 2 and 4 count from the bottom up.
    return (reel % 2 == 0) ? base + 3 - r : base + 1 + r;
}

std::array<int, kReelCount> cellsOf(int line) {
    std::array<int, kReelCount> cells{};
    for (int reel = 1; reel <= kReelCount; ++reel) cells[reel - 1] = cellNumber(reel, rowOf(line, reel));
    return cells;
}

std::span<const int> linesThrough(int reel, Row row) {
    assert(reel >= 1 && reel <= kReelCount);
    return reelRowIndex().lines[reel - 1][static_cast<int>(row)];
}

}  // namespace kivra
