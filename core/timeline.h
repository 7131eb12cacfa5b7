// SPDX-License-Identifier: GPL-3.0-or-later
// The game's time: its named repeating timers, the pauses of its timed plans (the reel animation,
// the wait after the dice, a lost guess ...) and the work posted to run next, on one clock.
//
// A pause keeps the game busy: no timer ticks until it is over, and a timer that came due meanwhile
// ticks once when it ends, as on a thread that slept through it. The window stays free all the
// while: the player's clicks and keys are taken at once, and the session decides what they may do.
//
// The clock does not run by itself: whoever drives it says what time it is. The game drives it from
// the system's monotonic clock (a Qt timer armed for the next due moment), tests from a virtual clock.
//
// What a plan draws before a pause is meant to be seen for that pause: a reel stands in each place
// of its spin for the pause after the move. A driver that shows the game on a real screen therefore
// has every pause wait for it, and starts the pause once the window has put the move on screen. On a
// busy machine the plan runs late, move after move; it never leaves one unseen to keep its time.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kivra {

class Timeline {
public:
    using Task = std::function<void()>;
    using TimerId = int;

    // A repeating timer, stopped until started. Its ticks run `onTick`.
    TimerId addTimer(std::string name, int intervalMs, Task onTick);
    void start(TimerId id);  // (re)starts: the first tick comes one interval from now
    void stop(TimerId id);
    bool isActive(TimerId id) const { return timers_[id].active; }
    int interval(TimerId id) const { return timers_[id].interval; }
    const std::string& name(TimerId id) const { return timers_[id].name; }
    std::optional<TimerId> timerNamed(const std::string& name) const;
    int timerCount() const { return static_cast<int>(timers_.size()); }

    // A pause in a timed plan: the game is busy for `ms`, then `then` runs (before any timer that
    // came due meanwhile). One plan pauses at a time; a pause asked for while another runs starts
    // when that one is over.
    void pause(int ms, Task then);
    // Busy for `ms` with nothing to do after it (a presentation tick that holds the game).
    void hold(int ms) { pause(ms, nullptr); }
    // A pause that first lets what is pending run: the work posted and every timer already due tick
    // once (and a pause they begin is played out first), then the game is held for `ms`.
    void pauseAfterPending(int ms, Task then);
    void holdAfterPending(int ms) { pauseAfterPending(ms, nullptr); }
    bool busy() const { return pausing_ || deferred_.has_value(); }
    // A pause holds the game right now (not merely asked for behind what is pending).
    bool pausing() const { return pausing_; }

    // With this on, a pause begun waits for the driver to say that what came before it is on screen
    // (`shown`), and starts then rather than when it was asked for. The game holds meanwhile: nothing
    // is due (`nextDue` has nothing) until the driver has shown it. Off, as a virtual clock that
    // paints at once has it, a pause starts at the moment it is asked for; switching it off starts a
    // waiting pause at that moment.
    void setPausesWaitToBeShown(bool on);
    bool waitingToBeShown() const { return pausing_ && waitingToBeShown_; }
    // What the game drew is on screen at `time` (the driver's clock): the waiting pause starts then,
    // or where the game's clock already stands if that is later.
    void shown(std::int64_t time);

    // Work to run next, once no pause holds the game, before any timer.
    void post(Task task);

    // Ends every pause under way at once, running what follows each (used when the game is left:
    // what a spin still has to show is skipped, what it has to book is done).
    void hurry();

    std::int64_t now() const { return now_; }
    // The moment of the next thing to do, if there is one.
    std::optional<std::int64_t> nextDue() const;
    // Does everything due up to `time`, in order, and moves the clock there.
    void runUntil(std::int64_t time);

    // Told whenever the next due moment may have changed (a driver re-arms its wake-up), and after
    // each piece of work the clock has run (the window redraws).
    std::function<void()> onScheduleChanged;
    std::function<void()> afterWork;
    // The driver's time, read when a timer is started or a pause begun from outside a run (a click,
    // a key): the game may have stood still with nothing due, and what the player starts then counts
    // from the moment of the click, not from the last thing the clock ran. Without one (a virtual
    // clock) time stands where the last run left it.
    std::function<std::int64_t()> timeNow;

private:
    struct Timer {
        std::string name;
        int interval = 0;
        Task onTick;
        bool active = false;
        std::int64_t due = 0;
        std::uint64_t startOrder = 0;  // ticks due at one moment come in the order they were set
    };
    struct Pending {
        int ms;
        Task then;
    };
    void changed();
    void catchUp();
    void beginPause(int ms, Task then);
    void endPause();
    void tick(TimerId id);
    void runPosted();  // the first piece of posted work
    // Runs one thing that was pending when a deferred pause was asked for; false when none is left.
    bool runPending();
    // The timer to tick next, among those due by `time`.
    std::optional<TimerId> dueTimer(std::int64_t time) const;

    std::vector<Timer> timers_;
    std::int64_t now_ = 0;
    std::uint64_t starts_ = 0;
    bool pausing_ = false;
    std::int64_t busyUntil_ = 0;
    int pauseMs_ = 0;
    bool pausesWaitToBeShown_ = false;
    bool waitingToBeShown_ = false;  // the pause under way has not started yet
    Task afterPause_;                 // what runs when the pause under way ends
    std::deque<Pending> pausesAfter_;  // pauses asked for while one ran
    std::optional<Pending> deferred_;  // a pause waiting for what was pending when it was asked for
    std::int64_t pendingUpTo_ = 0;     // timers due by then were pending
    bool runningPending_ = false;
    std::deque<Task> posted_;
    bool running_ = false;
};

}  // namespace kivra
