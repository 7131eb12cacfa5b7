// A whole game in an offscreen window with the platform double: start-up, then whatever the test
// plays.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <functional>
#include <memory>
#include <vector>

#include "core/kivra_window.h"
#include "support/keyboard.h"
#include "support/test_platform.h"

namespace kivra::test {

// The ways a player leaves the game: the "&exit" menu and the title bar's close (which SIGTERM,
// SIGINT and SIGHUP also take).
struct WayOfLeaving {
    const char* name;
    std::function<void(Kivra&)> leave;
};

inline std::vector<WayOfLeaving> waysOfLeaving() {
    return {
        {"&exit", [](Kivra& g) { g.mnuexit->trigger(); }},
        {"title bar", [](Kivra& g) { g.close(); }},
    };
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        if (game) game->setAttribute(Qt::WA_DeleteOnClose, false);
        game.reset();
    }

    // Starts the game (again) on the platform's store.
    void start() {
        game.reset();
        shared = SharedValues{};
        game = std::make_unique<Kivra>(platform, shared);
        started = game->load();
    }

    MachineState& st() { return game->state(); }
    // A key as the keyboard sends it: to whatever has the focus in the active window.
    void press(Qt::Key key) { pressKey(*game, key); }
    SharedValues& sv() { return shared; }
    QString text(QLabel* label) const { return label->text(); }

    // Scripts the next paid spin: five stops and, unless the payout mode is "Dream Machine !!",
    // a payout draw that lets a win stand.
    void scriptPaidSpin(std::initializer_list<int> stops) {
        platform.rng.script.pushStops(stops);
        if (shared.machinepay != 1) platform.rng.script.pushPayout(shared.machinepay, 1);
    }

    // Runs the spin calls posted to the event queue (the next spin of autoplay, a space bar pressed
    // during a spin), at most `rounds` of them.
    void runPosted(int rounds = 1) {
        for (int i = 0; i < rounds; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    TestPlatform platform;
    SharedValues shared;
    std::unique_ptr<Kivra> game;
    bool started = false;
};

}  // namespace kivra::test
