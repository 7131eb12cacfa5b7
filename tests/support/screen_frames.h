// SPDX-License-Identifier: GPL-3.0-or-later
// What the window put on screen against what the game drew, in real time: every state of some part
// of the window that the game set (a move of the reels, a tick of the win-line display, each
// followed by its pause) and every frame the window painted, each with the moment it happened.
//
// A frame is the window's paint of what was waiting to be drawn: Qt sends the window an update
// request, draws what changed into its backing store and hands that to the screen. The frame is
// noted as that request arrives, with the part watched as it is then (nothing can change between
// the request and the paint it starts).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "views/main_window.h"

namespace kivra::test {

class ScreenFrames : public QObject {
public:
    using Look = std::vector<int>;  // what the part watched looks like, in numbers
    struct State {
        std::int64_t ns;  // since the watch began
        Look look;
    };

    // Watches what `look` reads from the window's widgets.
    ScreenFrames(Kivra& game, std::function<Look()> look) : game_(game), look_(std::move(look)) {
        watch_.start();
        Timeline& timeline = game.session().timeline();
        chained_ = timeline.afterWork;
        timeline.afterWork = [this] {
            if (chained_) chained_();
            noteState();
        };
        qApp->installEventFilter(this);
    }
    ~ScreenFrames() override {
        qApp->removeEventFilter(this);
        game_.session().timeline().afterWork = chained_;
    }
    ScreenFrames(const ScreenFrames&) = delete;
    ScreenFrames& operator=(const ScreenFrames&) = delete;

    // The five reels' places, in pixels.
    static std::function<Look()> reelTops(Kivra& game) {
        return [&game] {
            Look tops;
            for (int r = 1; r <= 5; ++r) tops.push_back(game.reels().reel[r]->y());
            return tops;
        };
    }

    // The win-line display: which segments of the line overlay, which line markers and which cell
    // covers show, and where the segments run.
    static std::function<Look()> winLines(Kivra& game) {
        return [&game] {
            Look look;
            for (int i = 1; i <= 6; ++i) {
                const auto& seg = game.lines().Lineflash->segment(i);
                look.insert(look.end(), {seg.visible ? 1 : 0, seg.twips.x1(), seg.twips.y1(), seg.twips.x2(),
                                         seg.twips.y2(), static_cast<int>(seg.colour.rgb())});
            }
            for (int n = 1; n <= 26; ++n) look.push_back(game.lines().lin[n]->isVisible() ? 1 : 0);
            for (int c = 1; c <= 15; ++c) look.push_back(game.reels().flasher[c]->isVisible() ? 1 : 0);
            return look;
        };
    }

    // Notes the part's state when it is new: after a command of the player (the first move of a
    // spin comes with its click) and, by itself, after every piece of the game's timed work.
    void noteState() {
        if (!recording_) return;
        Look now = look_();
        if (states_.empty() || states_.back().look != now) states_.push_back({watch_.nsecsElapsed(), std::move(now)});
    }
    // Starts or stops noting states and frames; starting forgets what was noted.
    void record(bool on) {
        if (on) {
            states_.clear();
            frames_.clear();
        }
        recording_ = on;
    }

    const std::vector<State>& states() const { return states_; }
    const std::vector<State>& frames() const { return frames_; }

    // For each state, how long after the first frame that showed it the next state came (the last
    // state: until now); -1 for a state no frame showed while it stood.
    std::vector<std::int64_t> nsOnScreen() const {
        std::vector<std::int64_t> on(states_.size(), -1);
        std::size_t f = 0;
        for (std::size_t s = 0; s < states_.size(); ++s) {
            const std::int64_t until =
                s + 1 < states_.size() ? states_[s + 1].ns : std::numeric_limits<std::int64_t>::max();
            while (f < frames_.size() && frames_[f].ns < states_[s].ns) ++f;
            for (std::size_t g = f; g < frames_.size() && frames_[g].ns < until; ++g)
                if (frames_[g].look == states_[s].look) {
                    on[s] = (s + 1 < states_.size() ? until : watch_.nsecsElapsed()) - frames_[g].ns;
                    break;
                }
        }
        return on;
    }
    int statesShown() const {
        const std::vector<std::int64_t> on = nsOnScreen();
        return static_cast<int>(std::count_if(on.begin(), on.end(), [](std::int64_t ns) { return ns >= 0; }));
    }
    // The longest time between two frames that showed something new.
    std::int64_t longestStillNs() const {
        std::int64_t longest = 0;
        for (std::size_t f = 1; f < frames_.size(); ++f)
            longest = std::max(longest, frames_[f].ns - frames_[f - 1].ns);
        return longest;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (recording_ && event->type() == QEvent::UpdateRequest && watched == &game_) {
            Look now = look_();
            if (frames_.empty() || frames_.back().look != now) frames_.push_back({watch_.nsecsElapsed(), std::move(now)});
        }
        return false;
    }

private:
    Kivra& game_;
    std::function<Look()> look_;
    QElapsedTimer watch_;
    std::function<void()> chained_;
    bool recording_ = false;
    std::vector<State> states_;
    std::vector<State> frames_;
};

}  // namespace kivra::test
