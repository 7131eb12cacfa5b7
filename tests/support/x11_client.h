// SPDX-License-Identifier: GPL-3.0-or-later
// What a window manager or a task bar does with a window on an X server, for end-to-end tests on a
// private display: ask it to close as the title bar's close button does (WM_DELETE_WINDOW), read
// its properties, see and move the keyboard focus. Xlib is loaded when first needed, so the tests
// link nothing more.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace kivra::test {

class X11Client {
public:
    explicit X11Client(const QString& display);  // e.g. ":99"
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    // Empty when the display is open, else why not.
    const std::string& failure() const { return failure_; }

    // The window manager's close request: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
    bool askToClose(unsigned long window);
    // A property of 8-bit items (a text, or texts each ended by a zero); nothing when it is missing.
    std::optional<QByteArray> textProperty(unsigned long window, const char* name);
    // A property of 32-bit items (as _NET_WM_ICON: width, height, then the pixels as ARGB).
    std::optional<std::vector<unsigned long>> numbersProperty(unsigned long window, const char* name);
    // Where the keyboard goes now, and taking it from every window (as another program would).
    unsigned long focus();
    void dropFocus();

private:
    struct Xlib;
    Xlib* x_ = nullptr;
    void* display_ = nullptr;
    std::string failure_;
};

}  // namespace kivra::test
