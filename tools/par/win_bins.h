// SPDX-License-Identifier: GPL-3.0-or-later
// Bins of a paid game's win, in stakes, for the distribution chart: nothing, then up to 0.1, 0.2,
// 0.5, 1, 2, 5, ... 10000 stakes, and above. A 1-2-5 ladder, so that a log-scale axis spaces them
// evenly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kivra::par {

// Upper edges of the bins after "nothing", in tenths of a stake.
inline constexpr std::array<std::uint64_t, 16> kWinBinTenths = {
    1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000};
// Bin 0: no win; bin i (1..16): up to kWinBinTenths[i - 1]; bin 17: above the last edge.
inline constexpr int kWinBins = static_cast<int>(kWinBinTenths.size()) + 2;
using WinHistogram = std::array<std::uint64_t, kWinBins>;

// The bin of a win of `win` coins on a stake of `stake` coins (both at the same bet).
constexpr int winBin(std::uint64_t win, std::uint64_t stake) {
    if (win == 0) return 0;
    const unsigned __int128 tenths = static_cast<unsigned __int128>(win) * 10;
    for (std::size_t i = 0; i < kWinBinTenths.size(); ++i)
        if (tenths <= static_cast<unsigned __int128>(kWinBinTenths[i]) * stake) return static_cast<int>(i) + 1;
    return kWinBins - 1;
}

// "0", "≤ 0.1", "0.1–0.2", ..., "> 10000": the bin's label for the chart.
std::string winBinLabel(int bin);

}  // namespace kivra::par
