// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the desktop. When Qt can open no display it ends the program with an abort, after five
// lines that end in the advice to reinstall it. The game says in one line that no display could be
// opened, naming DISPLAY and WAYLAND_DISPLAY, and ends with status 1.
//
//     DisplayOpening opening;        // Qt's messages are held from here ...
//     QApplication app(argc, argv);  // ... a failure here ends the program as described
//     opening.opened();              // ... and passed on as they were once the display is open
#pragma once

#include <string>

namespace kivra {

class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

    // The display is open: Qt's messages go their usual way again, those held first.
    void opened();

    // The line said when no display could be opened, from the environment as it is now.
    static std::string noDisplayLine();

private:
    bool holding_ = true;
};

}  // namespace kivra
