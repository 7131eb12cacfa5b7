// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-par: the game's mathematics in the open, a PAR sheet as every slot machine has.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "par/cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The progress line rewrites itself with carriage returns: for a person at a terminal, not a
    // log file or a pipe.
    std::ostream* progress = isatty(STDERR_FILENO) ? &std::cerr : nullptr;
    return kivra::par::runCli(args, std::cout, std::cerr, progress);
}
