// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/machine.h"

#include <stdexcept>
#include <string>

#include "core/reel_strips.h"
#include "wins/settlement.h"

namespace kivra::par {

// Turns the rules library's 1-based reel, stop and line numbers into 0-based indexes. A window's
// cells are indexed by the integer value of Row.
Machine Machine::game() {
    Machine m;
    for (int reel = 1; reel <= kReelCount; ++reel) {
        auto& stops = m.reels[reel - 1];
        stops.resize(kStops);
        for (int stop = 1; stop <= kStops; ++stop)
            for (Row row : {Row::Top, Row::Middle, Row::Bottom})
                stops[stop - 1][static_cast<int>(row)] = symbolAtStop(reel, stop, row);
    }
    m.lines.resize(kLineCount);
    for (int line = 1; line <= kLineCount; ++line)
        for (int reel = 1; reel <= kReelCount; ++reel)
            m.lines[line - 1][reel - 1] = static_cast<std::uint8_t>(rowOf(line, reel));
    // Every run length from 0 to kReelCount is asked of the rules library, so any run found by the
    // counting can index the table directly.
    for (int i = 0; i < kPayingSymbolCount; ++i)
        for (int run = 0; run <= kReelCount; ++run) m.linePays[i][run] = linePay(payingSymbol(i), run);
    for (int n = 0; n <= kMaxScatterCount; ++n) m.scatterPays[n] = scatterPay(n);
    return m;
}

// Throws on the first problem it meets: reel by reel first, then the combination count, then the
// lines, then the line pays and scatter pays.
void Machine::validate() const {
    std::uint64_t combos = 1;
    for (int r = 0; r < kReelCount; ++r) {
        const auto& stops = reels[r];
        if (stops.empty()) throw std::invalid_argument("reel " + std::to_string(r + 1) + " has no stops");
        if (stops.size() > 255) throw std::invalid_argument("a reel has more than 255 stops");
        // With at most 255 stops per reel, the product is at most 255^5, about 1.08e12. That fits
        // in 64 bits, so it cannot wrap before the 2^40 test below.
        combos *= stops.size();
        for (const Window& w : stops)
            for (Symbol s : w) {
                // Compares the enum's integer value, so a value cast in from outside the known
                // symbols is caught before any table is indexed by it.
                if (static_cast<int>(s) >= kSymbolCount)
                    throw std::invalid_argument("unknown symbol on reel " + std::to_string(r + 1));
                if (r == 0 && s == Symbol::Wild) throw std::invalid_argument("a WILD on reel 1");
            }
    }
    if (combos > (std::uint64_t{1} << 40)) throw std::invalid_argument("too many stop combinations");
    if (lines.empty() || lines.size() > 64) throw std::invalid_argument("between 1 and 64 lines are needed");
    for (const auto& line : lines)
        for (std::uint8_t row : line)
            if (row >= kRows) throw std::invalid_argument("a line row out of range");
    for (const auto& pays : linePays)
        for (int p : pays)
            if (p < 0 || p > 1'000'000) throw std::invalid_argument("a line pay out of range");
    for (int p : scatterPays)
        if (p < 0 || p > 1'000'000) throw std::invalid_argument("a scatter pay out of range");
}

// A reel with no stops makes the product 0. validate keeps it at or below 2^40.
std::uint64_t Machine::combinations() const {
    std::uint64_t n = 1;
    for (const auto& stops : reels) n *= stops.size();
    return n;
}

}  // namespace kivra::par
