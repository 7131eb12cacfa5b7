// SPDX-License-Identifier: GPL-3.0-or-later
// The 25 pay lines: which row each line takes on each reel, in both of the forms the game uses.
#pragma once

#include <array>
#include <span>

namespace kivra {

enum class Row : int { Top = 0, Middle = 1, Bottom = 2 };

constexpr int kLineCount = 25;
constexpr int kReelCount = 5;

// Row of a line (1..25) on a reel (1..5).
Row rowOf(int line, int reel);

// The five window cells of a line, reel 1 first. Cells are numbered as the overlay boxes are:
// reels 1, 3 and 5 top to bottom (1-3, 7-9, 13-15), reels 2 and 4 bottom to top (4-6, 10-12).
std::array<int, kReelCount> cellsOf(int line);

// Cell number of a reel's row.
int cellNumber(int reel, Row row);

// The lines that pass through a reel's row, in increasing order (the per-reel form that the
// stop selection uses).
std::span<const int> linesThrough(int reel, Row row);

}  // namespace kivra
