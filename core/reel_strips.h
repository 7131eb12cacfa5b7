// SPDX-License-Identifier: GPL-3.0-or-later
// The five reel strips, their weights and the pictures they are drawn on.
#pragma once

#include <array>
#include <cstdint>

#include "core/pay_lines.h"
#include "core/symbols.h"

namespace kivra {

constexpr int kStripPositions = 24;
constexpr int kStops = 22;            // stop k shows positions k, k + 1, k + 2
constexpr int kPictureCells = 29;     // cells of a reel picture
constexpr int kCellTwips = 1875;      // one reel cell (125 pixels)

// Reel weights 8, 7, 6, 10, 20: every subset of reels has its own sum.
constexpr std::array<int, kReelCount> kReelWeights = {8, 7, 6, 10, 20};
constexpr int reelWeight(int reel) { return kReelWeights[reel - 1]; }

// Symbol at a strip position (1..24) of a reel (1..5).
Symbol stripSymbol(int reel, int position);

// Symbol drawn in a cell (1..29) of a reel's picture: cell 1 and cells 26 to 29 are seen only while
// the reel moves, cells 2 to 25 show positions 1 to 24.
Symbol pictureCell(int reel, int cell);

// Symbol that stop k (1..22) of a reel shows in a row.
inline Symbol symbolAtStop(int reel, int stop, Row row) {
    return stripSymbol(reel, stop + static_cast<int>(row));
}

// Top edge of a reel picture resting on a stop, in twips (-1875 for stop 1 ... -41250 for stop 22).
constexpr std::int32_t reelTopForStop(int stop) { return -static_cast<std::int32_t>(stop) * kCellTwips; }

// A stop from a uniform draw u in [0, 1): floor(22 u) + 1.
int stopFromDraw(double u);

}  // namespace kivra
