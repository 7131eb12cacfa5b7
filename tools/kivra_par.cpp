// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-par: the game's mathematics in the open, a PAR sheet as every slot machine has.
#include <iostream>
#include <string>
#include <vector>

#include "par/cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kivra::par::runCli(args, std::cout, std::cerr);
}
