// SPDX-License-Identifier: GPL-3.0-or-later
// The game's command line, answered before any window exists: --help and --version print and
// leave; anything that is neither ours nor one of Qt's own options (-platform, -display, -style,
// ...) is a mistake reported on standard error. Qt's options are left in place for QApplication.
#pragma once

#include <iosfwd>
#include <optional>

namespace kivra {

// The exit code when the command line has been answered (0 after --help or --version, 2 for a
// mistake), or nothing when the game is to start.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
std::optional<int> answerCommandLine(int argc, const char* const* argv);

}  // namespace kivra
