// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timeline_clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace kivra {

TimelineClock::TimelineClock(Timeline& timeline, QObject* parent) : QObject(parent), timeline_(timeline) {
    wakeUp_.setSingleShot(true);
    wakeUp_.setTimerType(Qt::PreciseTimer);
    connect(&wakeUp_, &QTimer::timeout, this, [this] { wake(); });
    // The timeline's own clock counts from zero; the system's from now on.
    elapsed_.start();
    timeline_.timeNow = [this] { return static_cast<std::int64_t>(elapsed_.elapsed()); };
    timeline_.onScheduleChanged = [this] { arm(); };
    timeline_.setPausesWaitToBeShown(true);
    arm();
}

TimelineClock::~TimelineClock() {
    timeline_.onScheduleChanged = nullptr;
    timeline_.timeNow = nullptr;
    timeline_.setPausesWaitToBeShown(false);
}

void TimelineClock::arm() {
    if (running_) return;  // the wake-up under way arms the next one when it is done
    if (timeline_.waitingToBeShown()) {
        // A pause begun by a click or a key: the window draws the command's result when the
        // command is done, then the pause starts.
        wakeUp_.start(0);
        return;
    }
    const auto due = timeline_.nextDue();
    if (!due) {
        wakeUp_.stop();
        return;
    }
    const qint64 wait = std::max<qint64>(0, *due - elapsed_.elapsed());
    wakeUp_.start(static_cast<int>(std::min<qint64>(wait, 60 * 60 * 1000)));
}

void TimelineClock::wake() {
    running_ = true;
    if (timeline_.waitingToBeShown()) showThenStartPause();
    timeline_.runUntil(std::max<std::int64_t>(elapsed_.elapsed(), timeline_.now()));
    // What the run drew ends where its next pause begins: on screen with it, then the pause.
    if (timeline_.waitingToBeShown()) showThenStartPause();
    running_ = false;
    arm();
}

void TimelineClock::showThenStartPause() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // The pause counts from the millisecond in which the paint was done, as every moment of the
    // game is counted in whole milliseconds of the driver's clock.
    timeline_.shown(elapsed_.elapsed());
}

}  // namespace kivra
