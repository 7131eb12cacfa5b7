// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the game's timeline from the system's monotonic clock: one precise Qt timer, armed for the
// next moment something is due. Between those moments the event loop is free, so the window paints,
// moves and answers the player through every pause of the game.
//
// Each pause of the game starts once what came before it is on screen: when the timeline has a
// pause waiting, the driver has the windows paint what is waiting to be painted (Qt's update
// requests: each draws what changed into the window's backing store and flushes that to the
// display, which for X means the picture has been sent to the X server) and starts the pause when
// that is done. On a busy machine the game's animations run late; none of their moves goes unseen.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "core/timeline.h"

namespace kivra {

class TimelineClock : public QObject {
public:
    explicit TimelineClock(Timeline& timeline, QObject* parent = nullptr);
    ~TimelineClock() override;

private:
    void arm();
    void wake();
    // Puts what the windows are waiting to paint on screen, then starts the pause that waited.
    void showThenStartPause();

    Timeline& timeline_;
    QElapsedTimer elapsed_;
    QTimer wakeUp_;
    bool running_ = false;
};

}  // namespace kivra
