// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the game's timeline from the system's monotonic clock: one precise Qt timer, armed for the
// next moment something is due. Between those moments the event loop is free, so the window paints,
// moves and answers the player through every pause of the game.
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

    Timeline& timeline_;
    QElapsedTimer elapsed_;
    QTimer wakeUp_;
    bool running_ = false;
};

}  // namespace kivra
