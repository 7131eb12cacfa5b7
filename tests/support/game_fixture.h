// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game in an offscreen window with the platform double: start-up, then whatever the test
// plays. Time is the session's own timeline, moved on by the test (virtual time: nothing sleeps).
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "session/player_record.h"
#include "support/clock_run.h"
#include "support/keyboard.h"
#include "support/menu_bar.h"
#include "support/known_stops.h"
#include "support/test_platform.h"
#include "views/main_window.h"

namespace kivra::test {

// The ways a player leaves the game: the "&exit" menu and the title bar's close (which SIGTERM,
// SIGINT and SIGHUP also take).
struct WayOfLeaving {
    const char* name;
    std::function<void(Kivra&)> leave;
};

inline std::vector<WayOfLeaving> waysOfLeaving() {
    return {
        {"&exit", [](Kivra& g) { clickMenu(g, g.mnuexit); }},
        {"title bar", [](Kivra& g) { g.close(); }},
    };
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { game.reset(); }

    // Starts the game (again) on the platform's store, as the next run of the program would.
    void start() {
        game.reset();
        game = std::make_unique<Kivra>(platform);
        started = game->load();
    }
    // Starts with `record` stored as player 1's, as a player who played before would find it.
    void startWith(const PlayerRecord& record) {
        savePlayerRecord(record, 1, platform.store());
        start();
    }
    // A record with `bank` coins of credit and the given preferences; the rest as a first run has it.
    static PlayerRecord withCredit(i32 bank, int machinepay = 4, bool sound = false, int winroll = 0) {
        PlayerRecord r;
        r.bank = bank;
        r.machinepay = static_cast<i16>(machinepay);
        r.soundonoff = sound ? -1 : 0;
        r.winroll = static_cast<i16>(winroll);
        r.reelspeed = 1;
        return r;
    }

    Session& session() { return game->session(); }
    const PlayerRecord& record() { return session().record(); }
    const Bet& bet() { return session().bet(); }
    const SpinResult& result() { return session().result(); }
    const Feature& feature() { return session().feature(); }
    Phase phase() { return session().phase(); }
    QString text(QLabel* label) const { return label->text(); }

    // The main window's views and their controls.
    ConsoleView& console() { return game->console(); }
    MetersView& meters() { return game->meters(); }
    LinesView& lines() { return game->lines(); }
    ReelsView& reels() { return game->reels(); }
    GambleView& gambleView() { return game->gambleView(); }
    DiceView& dice() { return game->dice(); }

    // A control of the main window (or of a window over it) by its objectName.
    template <class W = QWidget>
    W* control(const QString& name) {
        W* w = game->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
        return w;
    }

    // ---- Time --------------------------------------------------------------------------------
    Timeline& clock() { return session().timeline(); }
    void advance(int ms) { clock().runUntil(clock().now() + ms); }
    // Runs what was posted to run next (the next spin of autoplay, a spin asked for during another).
    void runPosted() { advance(0); }
    // Moves the clock on, one thing at a time, until `done` holds; false when it did not within
    // `ms` of game time.
    bool advanceUntil(const std::function<bool()>& done, int ms = 120000) {
        return runClock(clock(), ms, nullptr, done).done;
    }
    // Lets the spin under way run to the end of its settlement; a spin asked for while a winning
    // line's tick held the game starts when the tick is over, and runs to its end too.
    void finishSpin() {
        ASSERT_TRUE(advanceUntil([this] { return session().waiting() == 0 && phase() != Phase::Spinning; }))
            << "the spin never ended";
    }
    bool timerActive(const char* name) {
        const auto id = clock().timerNamed(name);
        EXPECT_TRUE(id.has_value()) << "no timer " << name;
        return id && clock().isActive(*id);
    }

    // ---- Draws -------------------------------------------------------------------------------
    // Scripts the next paid spin: five stops and, unless the payout mode is "Dream Machine !!",
    // a payout draw that lets a win stand.
    void scriptPaidSpin(std::initializer_list<int> stops) {
        platform.rng.script.pushStops(stops);
        if (record().machinepay != 1) platform.rng.script.pushPayout(record().machinepay, 1);
    }
    // Scripts a free spin: its stops (a held reel takes none), the multiplier draw and the payout
    // draw, which lets a win stand.
    void scriptFreeSpin(std::initializer_list<int> stops, int multiplierDraw = 20) {
        platform.rng.script.pushStops(stops).pushWhole(25, multiplierDraw).pushPayout(record().machinepay, 1);
    }

    // A key as the keyboard sends it: to whatever has the focus in the active window.
    void press(Qt::Key key) { pressKey(*game, key); }

    TestPlatform platform;
    std::unique_ptr<Kivra> game;
    bool started = false;
};

}  // namespace kivra::test
