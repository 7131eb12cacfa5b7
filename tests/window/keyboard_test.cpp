// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard in the main window: a key does only what the game's key handler makes of it. Qt
// gives the focus to a clicked button and passes it on when that button is hidden or disabled;
// the space bar, Enter and Return must never click whatever button holds it then.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "support/game_fixture.h"

namespace kivra {
namespace {

using namespace test;

constexpr std::initializer_list<int> kWinningLineOne = kBigWin;

class KeyboardTest : public GameTest {
protected:
    // What a stray key would change: credit, coins put in, games, autoplay, the keys and menus,
    // the feature and the gamble.
    struct Snapshot {
        i32 bank, amountinvested, games;
        Autoplay autoplay;
        i16 freespinsplayed;
        Phase phase;
        bool keysTaken, menus, autoplayOffShown, takewinShown, viewerOn;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        return {record().bank,
                record().amountinvested,
                record().games,
                session().autoplay(),
                feature().freespinsplayed,
                phase(),
                session().console().keysTaken,
                game->mnuplayer->isEnabled(),
                console().autoplayoff->isVisible(),
                console().takewin->isVisible(),
                session().viewerOn()};
    }

    // A paid spin with three scatters, six dice of one and six losing free spins.
    void playFeature() {
        scriptPaidSpin(kThreeScatters);
        for (int die = 0; die < 6; ++die) platform.rng.script.pushWhole(6, 1);
        for (int spin = 0; spin < 6; ++spin) scriptFreeSpin(kLosing);
        clickWithMouse(console().play[1]);
        finishSpin();
        ASSERT_TRUE(feature().freespinmode);
    }
};

TEST_F(KeyboardTest, NoKeyClicksTheFocusedButton) {
    struct Case {
        const char* name;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"autoplay started with the mouse",
         [this] {
             // A win: the next spin waits for the autoplay timer.
             scriptPaidSpin(kWinningLineOne);
             clickWithMouse(console().autoplayon);
             finishSpin();
             ASSERT_EQ(session().autoplay(), Autoplay::On);
         }},
        {"autoplay stopped for lack of credit",
         [this] {
             startWith(withCredit(25, 1));
             platform.store().write("notice", "autoplay", "-1");
             scriptPaidSpin(kLosing);
             clickWithMouse(console().autoplayon);
             finishSpin();
             runPosted();
             ASSERT_EQ(session().autoplay(), Autoplay::OutOfCredit);
             ASSERT_FALSE(game->mnuplayer->isEnabled());
             ASSERT_FALSE(session().console().keysTaken);
         }},
        {"the gamble opened with the mouse",
         [this] {
             scriptPaidSpin(kWinningLineOne);
             clickWithMouse(console().play[1]);
             finishSpin();
             ASSERT_GT(result().spinwin, 0);
             clickWithMouse(console().doublebutton);
             ASSERT_EQ(phase(), Phase::Gamble);
         }},
        {"a free spin running",
         [this] {
             playFeature();
             ASSERT_TRUE(advanceUntil([this] { return feature().freespinsplayed >= 3 && phase() == Phase::Spinning; }));
         }},
        {"the feature completed",
         [this] {
             playFeature();
             ASSERT_TRUE(advanceUntil([this] { return console().takewin->isVisible(); }));
         }},
        {"the pay-line viewer",
         [this] {
             game->Mnupaylines->trigger();
             // The player tabs to the long button that leads back to the game.
             QWidget* back = lines().Btnreturn2game;
             for (int i = 0; i < 60 && QApplication::focusWidget() != back; ++i) press(Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), back);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.rng.script = test::ScriptedRandom{};
        startWith(withCredit(1000, 1));
        platform.store().write("notice", "autoplay", "-1");
        c.reach();
        if (HasFatalFailure()) return;
        const Snapshot before = snapshot();
        QWidget* focused = QApplication::focusWidget();
        const std::string target = focused ? focused->objectName().toStdString() : "the window";
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            press(key);
            runPosted();
        }
        EXPECT_TRUE(snapshot() == before) << "a key sent to " << target << " clicked a button";
    }
}

// The game's own key still works through the same route: after a spin started with the mouse,
// the space bar spins again at its bet.
TEST_F(KeyboardTest, TheSpaceBarSpinsAgainAfterAClick) {
    startWith(withCredit(1000));
    scriptPaidSpin(kLosing);
    clickWithMouse(console().play[3]);
    finishSpin();
    ASSERT_EQ(record().games, 1);
    scriptPaidSpin(kLosing);
    press(Qt::Key_Space);
    finishSpin();
    EXPECT_EQ(record().games, 2);
    EXPECT_EQ(bet().betperline, 3);
    EXPECT_EQ(record().bank, 1000 - 2 * 75);
}

}  // namespace
}  // namespace kivra
