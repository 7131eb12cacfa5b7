// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-par's command line: exact, simulate, sheet and history.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "par/exact.h"
#include "par/simulate.h"

namespace kivra::par {

// Runs kivra-par with its arguments (the program name left out). Returns the exit code: 0 done,
// 2 bad arguments (with a message on `err`), 1 anything else that failed. A long run shows its
// progress on `progress`, if given: a line rewritten in place, for a terminal.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           std::ostream* progress = nullptr);

std::string usage();
std::string version();  // "kivra-par <the project's version>" and a new line

void writeExactJson(std::ostream& out, const std::vector<ExactFigures>& table);
void writeExactTable(std::ostream& out, const std::vector<ExactFigures>& table, std::uint64_t combinations);
void writeSimulationJson(std::ostream& out, const SimulationReport& report, bool reference);
void writeSimulationText(std::ostream& out, const SimulationReport& report, bool reference);

}  // namespace kivra::par
