// SPDX-License-Identifier: GPL-3.0-or-later
// The game's message boxes on the desktop: built in one place, over the window the player works
// in, and waited for without Qt's modality, so that closing the main window is never refused.
#pragma once

#include <QMessageBox>
#include <memory>
#include <string>

#include "session/services.h"

namespace kivra {

// The window a message belongs over: the one the player works in, else the game's main window;
// never another message (it may go first and take its children with it).
QWidget* messageOwner();
// The window a message that does not wait belongs over: the game's main window, where it stays
// until read (another window, the options say, may close first and take it along).
QWidget* noticeOwner();

// A message box as the game shows it, its lines separated by carriage returns in `text`.
std::unique_ptr<QMessageBox> makeMessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                            MsgButtons buttons, MsgResult defaultButton, QWidget* owner);

// Shows the box and waits for the player's answer (the button pressed).
//
// Qt drops a close request from the window manager to any window that a modal box blocks, and the
// game's rule is that closing the main window is never refused. So the box is not modal in Qt's
// sense: it waits in an event loop of its own while every other window of the game ignores the
// mouse and the keyboard, and a close request still reaches the main window (which then leaves the
// game and closes the box with the rest).
QMessageBox::StandardButton waitForAnswer(QMessageBox& box);

}  // namespace kivra
