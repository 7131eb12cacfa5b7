// The keyboard in the main window: a key does only what the game's key handler makes of i Qt
// gives the focus to a clicked button and passes it on when that button is hidden or disabled;
// the space bar, Enter and Return must never click whatever button holds it then.
#include <QAction>
#include <QPushButton>
#include <QLabel>
#include <functional>

#include "support/game_fixture.h"

namespace kivra {
namespace {

using test::clickWithMouse;
using test::GameTest;

constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};
constexpr std::initializer_list<int> kThreeScatters = {1, 1, 6, 5, 7};  // reels 3, 4 and 5; no line
constexpr std::initializer_list<int> kWinningLineOne = {1, 1, 9, 1, 1};

class KeyboardTest : public GameTest {
protected:
    // What a stray key would change: credit, coins put in, games, autoplay, the keys and menus,
    // the feature and the gamble.
    struct Snapshot {
        i32 bank, amountinvested, games;
        i16 autoplaystate, freespinsplayed;
        bool keyPreview, menus, autoplayOffShown, takewinShown, gambleOpen, viewerOn;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        return {sv().bank,
                sv().amountinvested,
                sv().games,
                st().autoplaystate,
                st().freespinsplayed,
                game->keyPreview(),
                game->mnuplayer->isEnabled(),
                game->autoplayoff->isVisible(),
                game->takewin->isVisible(),
                game->gambleOpen(),
                game->viewerOn()};
    }

    void runTimersWhile(const std::function<bool()>& going, int ticks = 4000) {
        for (int tick = 0; tick < ticks && going(); ++tick) {
            runPosted();
            if (game->tmrdice->isActive()) game->tmrdice_Timer();
            if (game->Timerwincounter->isActive()) game->Timerwincounter_Timer();
            if (game->tmrlineflash->isActive()) game->tmrlineflash_Timer();
            if (game->Timerscatters->isActive()) game->Timerscatters_Timer();
            if (game->timerwild->isActive()) game->timerwild_Timer();
            if (game->Timer4->isActive()) game->Timer4_Timer();
            if (game->Timerrespin->isActive()) game->Timerrespin_Timer();
        }
    }

    // A paid spin with three scatters, six dice of one and six losing free spins.
    void playFeature() {
        sv().machinepay = 1;
        scriptPaidSpin(kThreeScatters);
        for (int die = 0; die < 6; ++die) platform.rng.script.pushWhole(6, 1);
        for (int spin = 0; spin < 6; ++spin) platform.rng.script.pushStops(kLosing).pushWhole(25, 20).pushPayout(1, 1);
        clickWithMouse(game->play[1]);
        ASSERT_TRUE(st().inFreeSpins());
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
             // A win: the next spin waits for the autoplay timer, which does not run here.
             sv().machinepay = 1;
             scriptPaidSpin(kWinningLineOne);
             clickWithMouse(game->autoplayon);
             ASSERT_EQ(st().autoplaystate, 10);
         }},
        {"autoplay stopped for lack of credit",
         [this] {
             sv().bank = 25;
             scriptPaidSpin(kLosing);
             clickWithMouse(game->autoplayon);
             runPosted(3);
             ASSERT_EQ(st().autoplaystate, 0);
             ASSERT_FALSE(game->mnuplayer->isEnabled());
             ASSERT_FALSE(game->keyPreview());
         }},
        {"the gamble opened with the mouse",
         [this] {
             sv().machinepay = 1;
             scriptPaidSpin(kWinningLineOne);
             clickWithMouse(game->play[1]);
             ASSERT_GT(st().spinwin, 0);
             clickWithMouse(game->doublebutton);
             ASSERT_TRUE(game->gambleOpen());
         }},
        {"a free spin running",
         [this] {
             playFeature();
             runTimersWhile([this] { return st().freespinsplayed < 3; });
             ASSERT_EQ(st().freespinsplayed, 3);
         }},
        {"the feature completed",
         [this] {
             playFeature();
             runTimersWhile([this] { return !game->takewin->isVisible(); });
             ASSERT_TRUE(game->takewin->isVisible());
         }},
        {"the pay-line viewer",
         [this] {
             game->Mnupaylines->trigger();
             // The player tabs to the long button that leads back to the game.
             for (int i = 0; i < 60 && QApplication::focusWidget() != static_cast<QWidget*>(game->Btnreturn2game); ++i)
                 press(Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(game->Btnreturn2game));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.rng.script = test::ScriptedRandom{};
        start();
        sv().bank = 1000;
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
    sv().bank = 1000;
    scriptPaidSpin(kLosing);
    clickWithMouse(game->play[3]);
    ASSERT_EQ(sv().games, 1);
    scriptPaidSpin(kLosing);
    press(Qt::Key_Space);
    EXPECT_EQ(sv().games, 2);
    EXPECT_EQ(st().betperline, 3);
    EXPECT_EQ(sv().bank, 1000 - 2 * 75);
}

}  // namespace
}  // namespace kivra
