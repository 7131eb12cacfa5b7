// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and clicks as they really arrive: a key goes to the widget that holds the keyboard focus in
// the active window, as a keyboard sends it; a click goes to the control under the mouse, which
// may take the focus as it does on the desktop.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace kivra::test {

// Makes `window` the active window, as the desktop does with the window the player works in,
// unless a window of its own (a message box, the options window) is active.
inline void activate(QWidget& window) {
    bool ours = false;
    for (QWidget* w = QApplication::activeWindow(); w && !ours; w = w->parentWidget()) ours = w == &window;
    if (ours) return;
    window.activateWindow();
    QApplication::setActiveWindow(&window);
}

// Where the keyboard sends a key typed in `window`: its focused widget, or the window itself.
inline QWidget& keyTarget(QWidget& window) {
    activate(window);
    if (QWidget* focus = QApplication::focusWidget()) return *focus;
    if (QWidget* active = QApplication::activeWindow()) return *active;
    return window;
}

inline void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&keyTarget(window), key, modifiers);
}

// Types `text` key by key; a letter beyond ASCII comes as a keyboard whose layout has it sends it,
// a key press carrying the letter.
inline void typeText(QWidget& window, const QString& text) {
    QWidget& target = keyTarget(window);
    for (const QChar letter : text) {
        if (letter.unicode() < 0x80) QTest::keyClicks(&target, QString(letter));
        else QTest::sendKeyEvent(QTest::Click, &target, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// A left click with the mouse over the middle of a control: it goes to whatever the window shows
// there, as the mouse sends it, so a control hidden or covered by another is not the one clicked.
inline void clickWithMouse(QWidget* control) {
    QWidget* window = control->window();
    activate(*window);
    const QPoint at = control->mapTo(window, control->rect().center());
    QWidget* under = window->childAt(at);
    if (!under) under = window;
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window, at));
}

}  // namespace kivra::test
