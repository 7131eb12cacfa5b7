// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timeline_clock.h"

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
    arm();
}

TimelineClock::~TimelineClock() {
    timeline_.onScheduleChanged = nullptr;
    timeline_.timeNow = nullptr;
}

void TimelineClock::arm() {
    if (running_) return;  // the wake-up under way arms the next one when it is done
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
    timeline_.runUntil(std::max<std::int64_t>(elapsed_.elapsed(), timeline_.now()));
    running_ = false;
    arm();
}

}  // namespace kivra
