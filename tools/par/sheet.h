// The PAR sheet in Markdown: the reels, the pays, each symbol's share of the return and the
// figures of every payout mode and lines choice.
#pragma once

#include <cstdint>
#include <ostream>

namespace kivra::par {

struct SheetConfig {
    std::uint64_t gamesPerPair = 10'000'000;  // simulated games for each mode and lines choice
    std::uint64_t seed = 1;
    int threads = 1;
    std::ostream* progress = nullptr;
};

void writeSheet(std::ostream& out, const SheetConfig& config);

}  // namespace kivra::par
