// SPDX-License-Identifier: GPL-3.0-or-later
// Every key kivra-par writes in its JSON, with its one definition. The JSON is written from these
// lists, --help and the manual page kivra-par(6) are made from them, and the README's list is
// checked against them, so a figure cannot be reported without being defined, nor defined two ways.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "par/exact.h"
#include "par/simulate.h"

namespace kivra::par {

// A key of `kivra-par exact --json`: one object per payout mode and lines choice. `whole` keys
// come from the whole game's solution (ExactFigures::whole).
struct ExactKey {
    std::string_view name;
    std::string_view definition;
    double (*value)(const ExactFigures&);
    bool whole = false;
};

// A key of `kivra-par simulate --json`, its value as JSON text.
struct SimulationKey {
    std::string_view name;
    std::string_view definition;
    std::string (*json)(const SimulationReport&, bool reference);
};

extern const std::array<ExactKey, 16> kExactKeys;
extern const std::array<SimulationKey, 23> kSimulationKeys;

// `v` as the printf `format` writes it; a value that is not finite as 0, which JSON can hold.
std::string number(double v, const char* format);

// Plain text for --help: each name in a column of its own at `indent`, its definition beside it,
// wrapped within `width` columns.
std::string exactKeysText(int indent, int width);
std::string simulationKeysText(int indent, int width);

// The same as a list for the manual page (man(7) requests: .TP, .B), one entry a key.
std::string exactKeysRoff();
std::string simulationKeysRoff();

// The same as a Markdown list, one item a key: "- `name`: definition".
std::string exactKeysMarkdown();
std::string simulationKeysMarkdown();

}  // namespace kivra::par
