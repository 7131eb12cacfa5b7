// SPDX-License-Identifier: GPL-3.0-or-later
// Draws chosen by the test, one after another; a test that runs out of them is told so.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>

#include "core/random.h"

namespace kivra::test {

class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) {}

    double draw() override {
        if (draws_.empty()) throw std::runtime_error("scripted draws ran out");
        const double u = draws_.front();
        draws_.pop_front();
        ++used_;
        return u;
    }

    // A draw u with floor(n u) + 1 == k.
    static double whole(int n, int k) { return (k - 0.5) / n; }

    ScriptedRandom& push(double u) {
        draws_.push_back(u);
        return *this;
    }
    ScriptedRandom& pushWhole(int n, int k) { return push(whole(n, k)); }
    // Five reel stops, reel 1 first (a held reel takes no draw: leave it out).
    ScriptedRandom& pushStops(std::initializer_list<int> stops) {
        for (int s : stops) pushWhole(22, s);
        return *this;
    }
    // The payout draw: 1 lets a winning result stand, anything else sets it aside.
    ScriptedRandom& pushPayout(int machinepay, int x) { return pushWhole(machinepay, x); }

    std::size_t remaining() const { return draws_.size(); }
    int used() const { return used_; }

private:
    std::deque<double> draws_;
    int used_ = 0;
};

}  // namespace kivra::test
