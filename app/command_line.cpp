// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

#ifndef KIVRA_VERSION
#error "KIVRA_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace kivra {
namespace {

// Written unchanged to the output stream by --help or -h, after which the answer is 0.
constexpr std::string_view kHelp =
    "Usage: kivra [--help] [--version] [Qt options]\n"
    "Kivra: a play-money video slot. Five reels and 25 pay lines, WILDs, SCATTER pays, free spins\n"
    "decided by six dice, a red/black and suit gamble, autoplay and six player records.\n"
    "\n"
    "  -h, --help     show this help and leave\n"
    "      --version  show the version and leave\n"
    "\n"
    "The game takes no other arguments. Qt's own options, such as -platform NAME, -display DISPLAY,\n"
    "-style NAME or -reverse, are handed to Qt.\n"
    "\n"
    "Environment:\n"
    "  KIVRA_SEED=N   seed the game's one generator (reels, dice and cards) with the whole number N,\n"
    "                 to replay a session draw for draw\n"
    "\n"
    "The players' records are kept in $XDG_CONFIG_HOME/kivraslot/kivraslot.conf (by default\n"
    "~/.config/kivraslot/kivraslot.conf). kivra-par reports the game's mathematics.\n"
    "See kivra(6) and kivra-par(6).\n";

// Qt's options, given with one dash or two: those that take the next argument as their value...
constexpr std::array<std::string_view, 17> kQtValued = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "title", "icon", "name", "visual", "style",
    "stylesheet", "qmljsdebugger"};
// ... those that stand alone ...
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync",
                                                      "testability"};
// ... and those that also take their value after '='.
constexpr std::array<std::string_view, 3> kQtJoined = {"style", "stylesheet", "qmljsdebugger"};

// A linear search by exact match, so the order of names within a table does not matter.
template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        // A null entry reads as empty and so ends up reported as an unexpected argument.
        const std::string_view arg = argv[i] ? argv[i] : "";
        // Arguments are answered in order, and the first one that decides the outcome wins: with
        // 'kivra foo --help' the stray 'foo' returns 2 before --help is reached.
        if (arg == "--help" || arg == "-h") {
            out << kHelp;
            return 0;
        }
        if (arg == "--version") {
            out << "kivra " KIVRA_VERSION "\n";
            return 0;
        }
        // One or two leading dashes are stripped to get the bare option name. A word without a
        // dash, or a lone '-' or '--', leaves the name empty.
        std::string_view name = arg;
        if (name.starts_with("--")) name.remove_prefix(2);
        else if (name.starts_with("-")) name.remove_prefix(1);
        else name = {};
        if (name.empty()) {
            err << "kivra: unexpected argument '" << arg << "': the game takes none (kivra --help shows the usage)\n";
            return 2;
        }
        // Stand-alone Qt flags are skipped. argv itself is only read, so QApplication still sees
        // them.
        if (isOneOf(name, kQtFlags)) continue;
        if (isOneOf(name, kQtValued)) {
            // The following argument is taken as the value whatever it looks like, so in
            // '-platform --help' the --help is consumed as a platform name. A valued option in
            // last place is a mistake.
            if (++i < argc) continue;
            err << "kivra: " << arg << " needs a value (kivra --help shows the usage)\n";
            return 2;
        }
        // Only the kQtJoined names accept name=value: '-style=fusion' passes, while
        // '-platform=xcb' falls through to unknown.
        if (const auto eq = name.find('='); eq != std::string_view::npos && isOneOf(name.substr(0, eq), kQtJoined))
            continue;
        err << "kivra: unknown option '" << arg << "' (kivra --help shows the usage)\n";
        return 2;
    }
    // No argument decided the outcome, so the game is to start, with argv left as it was.
    return std::nullopt;
}

// The same answer, written to standard output and standard error.
std::optional<int> answerCommandLine(int argc, const char* const* argv) {
    return answerCommandLine(argc, argv, std::cout, std::cerr);
}

}  // namespace kivra
