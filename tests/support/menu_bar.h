// SPDX-License-Identifier: GPL-3.0-or-later
// A menu of a window's menu bar clicked where it stands, as the mouse sends it: a menu that is
// hidden, disabled, or on a disabled menu bar does nothing, as on the desktop.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "support/keyboard.h"

namespace kivra::test {

inline void clickMenu(QMainWindow& window, QAction* menu) {
    activate(window);
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu).center());
}

}  // namespace kivra::test
