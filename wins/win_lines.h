// SPDX-License-Identifier: GPL-3.0-or-later
// How each pay line is shown: its colour, its markers and the segments that draw its path across
// the reels (form coordinates in twips).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kivra {

struct Segment {
    int x1, y1, x2, y2;
};

struct LineLook {
    std::uint32_t rgb;         // 0xRRGGBB
    std::span<const Segment> segments;  // Lineflash(1), (2), ... in order
};

// Line 1..25.
const LineLook& lineLook(int line);
inline std::uint32_t lineColour(int line) { return lineLook(line).rgb; }

}  // namespace kivra
