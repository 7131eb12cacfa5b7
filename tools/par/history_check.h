// SPDX-License-Identifier: GPL-3.0-or-later
// `kivra-par history`: every stored game settled again by the rules library, its pays, feature,
// gamble and credit checked against what the game history file says.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "session/game_history.h"

namespace kivra::par {

// What disagrees in a history read from a file: one text per disagreement, naming the game (its
// place in the file), the step and both figures. Games the reader dropped are disagreements too.
std::vector<std::string> historyDisagreements(const HistoryRead& read);

// Checks each file: one line per game, then a line per disagreement. Returns 0 when every file
// agrees, 1 when something disagrees, 2 when a file cannot be read at all.
int checkHistoryFiles(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

}  // namespace kivra::par
