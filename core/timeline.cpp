// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timeline.h"

#include <algorithm>

namespace kivra {

Timeline::TimerId Timeline::addTimer(std::string name, int intervalMs, Task onTick) {
    timers_.push_back({std::move(name), std::max(intervalMs, 1), std::move(onTick)});
    return static_cast<TimerId>(timers_.size()) - 1;
}

std::optional<Timeline::TimerId> Timeline::timerNamed(const std::string& name) const {
    for (std::size_t i = 0; i < timers_.size(); ++i)
        if (timers_[i].name == name) return static_cast<TimerId>(i);
    return std::nullopt;
}

void Timeline::start(TimerId id) {
    catchUp();
    Timer& t = timers_[id];
    t.active = true;
    t.due = now_ + t.interval;
    t.startOrder = ++starts_;
    changed();
}

void Timeline::stop(TimerId id) {
    timers_[id].active = false;
    changed();
}

void Timeline::pause(int ms, Task then) {
    catchUp();
    // A pause begun by what runs before a deferred one comes first, as it would inside it.
    if (pausing_ || (deferred_ && !runningPending_)) pausesAfter_.push_back({ms, std::move(then)});
    else beginPause(ms, std::move(then));
    changed();
}

void Timeline::pauseAfterPending(int ms, Task then) {
    catchUp();
    if (pausing_ || deferred_) {
        pausesAfter_.push_back({ms, std::move(then)});
    } else {
        deferred_ = Pending{ms, std::move(then)};
        pendingUpTo_ = now_;
    }
    changed();
}

void Timeline::beginPause(int ms, Task then) {
    pausing_ = true;
    pauseMs_ = std::max(ms, 0);
    busyUntil_ = now_ + pauseMs_;
    waitingToBeShown_ = pausesWaitToBeShown_;
    afterPause_ = std::move(then);
}

void Timeline::setPausesWaitToBeShown(bool on) {
    pausesWaitToBeShown_ = on;
    if (!on) waitingToBeShown_ = false;
    changed();
}

void Timeline::shown(std::int64_t time) {
    if (!waitingToBeShown()) return;
    waitingToBeShown_ = false;
    now_ = std::max(now_, time);
    busyUntil_ = now_ + pauseMs_;
    changed();
}

void Timeline::endPause() {
    now_ = std::max(now_, busyUntil_);
    pausing_ = false;
    Task then = std::move(afterPause_);
    afterPause_ = nullptr;
    if (then) then();
    // A pause asked for while this one ran begins now, unless what followed began one itself.
    if (!pausing_ && !pausesAfter_.empty()) {
        Pending next = std::move(pausesAfter_.front());
        pausesAfter_.pop_front();
        beginPause(next.ms, std::move(next.then));
    }
    if (afterWork) afterWork();
}

void Timeline::post(Task task) {
    posted_.push_back(std::move(task));
    changed();
}

void Timeline::hurry() {
    while (pausing_ || deferred_) {
        if (deferred_ && !pausing_) beginPause(0, std::move(deferred_->then)), deferred_.reset();
        busyUntil_ = now_;
        waitingToBeShown_ = false;
        endPause();
    }
    changed();
}

bool Timeline::runPending() {
    runningPending_ = true;
    bool ran = false;
    if (!posted_.empty()) {
        runPosted();
        ran = true;
    } else if (const std::optional<TimerId> id = dueTimer(pendingUpTo_)) {
        tick(*id);
        ran = true;
    }
    runningPending_ = false;
    return ran;
}

std::optional<std::int64_t> Timeline::nextDue() const {
    if (pausing_) return waitingToBeShown_ ? std::nullopt : std::optional<std::int64_t>(busyUntil_);
    if (deferred_) return now_;
    if (!posted_.empty()) return now_;
    std::optional<std::int64_t> next;
    for (const Timer& t : timers_)
        if (t.active && (!next || t.due < *next)) next = t.due;
    if (next && *next < now_) next = now_;
    return next;
}

std::optional<Timeline::TimerId> Timeline::dueTimer(std::int64_t time) const {
    std::optional<TimerId> best;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        if (!t.active || t.due > time) continue;
        if (!best || t.due < timers_[*best].due ||
            (t.due == timers_[*best].due && t.startOrder < timers_[*best].startOrder))
            best = static_cast<TimerId>(i);
    }
    return best;
}

void Timeline::runUntil(std::int64_t time) {
    if (running_) return;
    running_ = true;
    for (;;) {
        if (pausing_) {
            if (waitingToBeShown_ || busyUntil_ > time) break;
            endPause();
            continue;
        }
        if (deferred_) {
            // What was pending when the pause was asked for runs first; then the pause holds.
            if (runPending()) continue;
            Pending p = std::move(*deferred_);
            deferred_.reset();
            beginPause(p.ms, std::move(p.then));
            continue;
        }
        if (!posted_.empty()) {
            runPosted();
            continue;
        }
        const std::optional<TimerId> id = dueTimer(time);
        if (!id) break;
        tick(*id);
    }
    now_ = std::max(now_, time);
    running_ = false;
    changed();
}

void Timeline::runPosted() {
    Task task = std::move(posted_.front());
    posted_.pop_front();
    if (task) task();
    if (afterWork) afterWork();
}

void Timeline::tick(TimerId id) {
    Timer& t = timers_[id];
    now_ = std::max(now_, t.due);
    // The next tick is set before this one runs, as a system timer does: one interval on, or one
    // interval from now when the game was held past it. A timer ticks at most once at one moment.
    t.due += t.interval;
    if (t.due <= now_) t.due = now_ + t.interval;
    t.startOrder = ++starts_;  // behind the timers already due at that moment
    Task onTick = t.onTick;   // the tick may add timers
    if (onTick) onTick();
    if (afterWork) afterWork();
}

void Timeline::catchUp() {
    if (!running_ && timeNow) now_ = std::max(now_, timeNow());
}

void Timeline::changed() {
    if (onScheduleChanged) onScheduleChanged();
}

}  // namespace kivra
