// SPDX-License-Identifier: GPL-3.0-or-later
// Draws chosen by the test first and, when they run out, a generator with a fixed seed: a few
// games set by hand among ordinary ones that repeat from run to run.
#pragma once

#include <cstdint>

#include "support/scripted_random.h"

namespace kivra::test {

class ScriptedThenSeeded final : public RandomSource {
public:
    explicit ScriptedThenSeeded(std::uint64_t seed) : seeded(seed) {}
    double draw() override { return script.remaining() > 0 ? script.draw() : seeded.draw(); }

    ScriptedRandom script;
    Xoshiro256 seeded;
};

}  // namespace kivra::test
