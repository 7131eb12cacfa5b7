// SPDX-License-Identifier: GPL-3.0-or-later
// The PAR sheet's charts as SVG: what a paid game wins (a log-scale histogram) and the whole
// game's return for every payout mode and lines choice.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "par/win_bins.h"

namespace kivra::par {

struct WinDistributionChart {
    std::string title;
    std::array<double, kWinBins> paidSpin{};  // chance per paid game: the paid spin alone (no feature)
    std::array<double, kWinBins> feature{};   // chance per paid game: a game with the feature
    std::string paidSpinLabel, featureLabel;  // the legend's words for the two
};

struct RtpBar {
    int mode = 0;
    int lines = 0;
    double baseRtp = 0, featureRtp = 0;  // exact: the two parts of the bar
    bool simulated = false;              // a simulated point with its 95% interval
    double simulatedRtp = 0, low = 0, high = 0;
};

void writeWinDistributionSvg(std::ostream& out, const WinDistributionChart& chart);
void writeRtpSvg(std::ostream& out, const std::string& title, const std::vector<RtpBar>& bars);

}  // namespace kivra::par
