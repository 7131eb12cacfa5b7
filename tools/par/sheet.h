// SPDX-License-Identifier: GPL-3.0-or-later
// The PAR sheet in Markdown: the reels, the pays, each symbol's share of the return and the
// figures of every payout mode and lines choice.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace kivra::par {

struct SheetConfig {
    std::uint64_t gamesPerPair = 10'000'000;  // simulated games for each mode and lines choice
    std::uint64_t seed = 1;
    int threads = 1;
    std::ostream* progress = nullptr;
    // When not empty: the folder (made if missing) where the SVG charts are written; the sheet
    // links them by this path, so give it as the sheet's reader will find it.
    std::string svgDir;
};

// The names of the charts' files in svgDir.
inline constexpr const char* kWinDistributionSvg = "win-distribution.svg";
inline constexpr const char* kWholeRtpSvg = "whole-rtp.svg";

// Throws std::runtime_error when a chart cannot be written.
void writeSheet(std::ostream& out, const SheetConfig& config);

}  // namespace kivra::par
