// SPDX-License-Identifier: GPL-3.0-or-later
// Writes kivra-par's manual page from its source, with the lists of the JSON keys and their
// definitions filled in from kivra-par's own (par/figures.h), so that the page and --help cannot
// disagree. The build runs it: kivra-par-manual SOURCE PAGE
//
// A line of the source that is exactly a marker below is replaced by its list; every marker must
// be there, once.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "par/figures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kivra-par-manual SOURCE PAGE\n");
        return 2;
    }
    struct Marker {
        std::string_view line;
        std::string list;
        int seen = 0;
    };
    Marker markers[] = {{".\\\" The keys of exact --json.", kivra::par::exactKeysRoff()},
                        {".\\\" The keys of simulate --json.", kivra::par::simulationKeysRoff()}};
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "kivra-par-manual: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream page;
    for (std::string line; std::getline(in, line);) {
        bool replaced = false;
        for (Marker& m : markers)
            if (line == m.line) {
                page << m.list;
                ++m.seen;
                replaced = true;
            }
        if (!replaced) page << line << "\n";
    }
    for (const Marker& m : markers)
        if (m.seen != 1) {
            std::fprintf(stderr, "kivra-par-manual: %s has the line '%.*s' %d times, not once\n", argv[1],
                         static_cast<int>(m.line.size()), m.line.data(), m.seen);
            return 1;
        }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "kivra-par-manual: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
