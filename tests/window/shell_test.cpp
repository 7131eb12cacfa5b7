// SPDX-License-Identifier: GPL-3.0-or-later
// The window shell: the large-fonts check at start-up, the menus, the About and pay-table windows
// and leaving the program.
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "platform/desktop_platform.h"
#include "session/player_record.h"
#include "support/game_fixture.h"
#include "views/options_window.h"
#include "views/secondary_windows.h"

namespace kivra {
namespace {

using test::GameTest;
using test::kBigWin;
using test::kLosing;
using test::kThreeScatters;
using test::TestPlatform;

// The windows the menus open, as long as they are on screen (a closed one waits for deletion).
template <class W>
W* shownWindow(Kivra& game) {
    for (W* w : game.findChildren<W*>())
        if (w->isVisible()) return w;
    return nullptr;
}

// The game's eight timers, by name.
constexpr const char* kTimers[] = {"tmrlineflash", "Timerscatters", "Timer4",      "timerwild",
                                   "tmrautospin",  "tmrdice",       "Timerrespin", "Timerwincounter"};

// ---- Start-up on a desktop that is not at 96 dots per inch ------------------------------------

TEST(ShellLargeFonts, OnlyTheWarningIsShownAndTheGameEnds) {
    const std::string expectedText =
        "You are still using Large Fonts!!,This Game Will Not Run Correctly.\r"
        "There is no facility in this software to change them.\r"
        "To Change Manually :-\r"
        "Right Click On DeskTop\r"
        "Select Properties\r"
        "Select Settings\r"
        "Click Advanced Button\r"
        "Select SMALL Fonts (or 96 DPI)\r"
        "A Re-Boot Is Then Required\r"
        "\r"
        "To Change Back After Do The Reverse :-\r";
    // 0 is what a failed measurement leaves.
    for (int dpi : {120, 144, 72, 0}) {
        SCOPED_TRACE(dpi);
        TestPlatform platform;
        // A stored player with sound on and credit: none of it may be read or heard.
        PlayerRecord record;
        record.soundonoff = -1;
        record.bank = 500;
        record.reelspeed = 4;
        record.playername = "Ann";
        ASSERT_TRUE(savePlayerRecord(record, 1, platform.store()));
        platform.dpi = dpi;

        Kivra game(platform);
        EXPECT_FALSE(game.load());

        ASSERT_EQ(platform.boxes.size(), 1u);
        const TestPlatform::Box& box = platform.boxes[0];
        EXPECT_EQ(box.title, "               LARGE FONTS BEING USED !!!");
        EXPECT_EQ(box.text, expectedText);
        EXPECT_EQ(std::count(box.text.begin(), box.text.end(), '\r'), 11);
        EXPECT_EQ(box.icon, MsgIcon::Information);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_FALSE(game.isVisible());
        EXPECT_TRUE(platform.played.empty());
        EXPECT_FALSE(game.session().started());
        EXPECT_EQ(game.session().record().bank, 0);
        EXPECT_EQ(game.session().record().reelspeed, 0);
        EXPECT_EQ(game.session().record().playername, "");
    }
}

// The system or the desktop session asking the game to end while the large-fonts message waits:
// the program ends and the store is left byte for byte as it was (the record was never read, so
// the values in memory are empty start values that must not reach it).
TEST(ShellLargeFonts, ARequestToEndDuringTheMessageWritesNothing) {
    struct Request {
        const char* name;
        std::function<void(Kivra&)> ask;
    };
    const Request requests[] = {
        {"the window is closed", [](Kivra& g) { g.close(); }},
        // What the game does when the desktop asks it to commit its data.
        {"the desktop session ends", [](Kivra& g) { g.session().storeWhenSettled(); }},
        {"both", [](Kivra& g) { g.session().storeWhenSettled(); g.close(); }},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.name);
        TestPlatform platform;
        PlayerRecord record;
        record.bank = 4321;
        record.reelspeed = 8;
        record.playername = "Ann";
        ASSERT_TRUE(savePlayerRecord(record, 1, platform.store()));
        QFile file(platform.storeFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        platform.dpi = 120;
        Kivra game(platform);
        platform.whileBoxShows = [&] { r.ask(game); };
        EXPECT_FALSE(game.load());
        platform.whileBoxShows = nullptr;

        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        EXPECT_FALSE(game.isVisible());
    }
}

TEST(ShellLargeFonts, NinetySixDotsPerInchStartsWithoutAWarning) {
    TestPlatform platform;
    Kivra game(platform);
    EXPECT_TRUE(game.load());
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_TRUE(game.isVisible());
}

// The captions are the game's own: a display name of the program would be appended to each of them
// by the desktop ("Kivra  PAYTABLE — Kivra"), so the program names itself without one.
TEST(ShellNames, TheProgramIsNamedWithoutADisplayNameForTheCaptions) {
    nameTheProgram();
    EXPECT_EQ(QCoreApplication::organizationName(), "kivraslot");
    EXPECT_EQ(QCoreApplication::applicationName(), "kivraslot");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "kivra");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName())
        << "no display name of its own";
}

// ---- Menus -------------------------------------------------------------------------------------

class ShellTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startWith(withCredit(1000, 4, true));  // sound on, so that every click sound is recorded
        ASSERT_TRUE(started);
        platform.clearRecords();
    }
    bool mainEnabled() { return game->form()->isEnabled(); }
    bool anyTimerActive() {
        return std::any_of(std::begin(kTimers), std::end(kTimers), [this](const char* t) { return timerActive(t); });
    }
};

TEST_F(ShellTest, DuringTheFreeSpinsOnlyExitActs) {
    // Three scatters, six dice of one and six losing free spins.
    scriptPaidSpin(kThreeScatters);
    for (int die = 0; die < 6; ++die) platform.rng.script.pushWhole(6, 1);
    for (int spin = 0; spin < 6; ++spin) scriptFreeSpin(kLosing);
    test::clickWithMouse(console().play[1]);
    ASSERT_TRUE(advanceUntil([this] { return phase() == Phase::FreeSpins && feature().freespinsplayed >= 2; }));
    const bool gambleButton = console().doublebutton->isEnabled();
    const bool noMoneyPanel = meters().pannomoney->isVisible();
    platform.clearRecords();
    for (QAction* menu : {game->mnuabout, game->mnuptble, game->mnuplayer}) {
        SCOPED_TRACE(menu->text().toStdString());
        EXPECT_FALSE(menu->isEnabled()) << "the feature disables it";
        menu->trigger();
        EXPECT_EQ(shownWindow<Aboutkivra>(*game), nullptr);
        EXPECT_EQ(shownWindow<Kivrapays>(*game), nullptr);
        EXPECT_EQ(shownWindow<Frmkivraoptions>(*game), nullptr);
        EXPECT_TRUE(mainEnabled());
        EXPECT_TRUE(platform.played.empty());
        EXPECT_EQ(meters().pannomoney->isVisible(), noMoneyPanel);
        EXPECT_EQ(console().doublebutton->isEnabled(), gambleButton);
    }
    // Reached all the same (a shortcut, an accessibility tool), the session refuses them too.
    for (Command c : {Command::About, Command::Paytable, Command::Options})
        EXPECT_FALSE(session().allows(c)) << static_cast<int>(c);

    // "&exit" still leaves, and the feature's running total is stored with the credit.
    ASSERT_GT(feature().featurewin, 0);
    ASSERT_TRUE(timerActive("Timerwincounter") || timerActive("Timerrespin")) << "the next free spin waits for a timer";
    const i32 credit = record().bank + feature().featurewin;
    const i16 freeSpinsPlayed = feature().freespinsplayed;
    const i32 games = record().games;
    game->mnuexit->trigger();
    EXPECT_FALSE(game->isVisible());
    EXPECT_EQ(platform.playedSounds(), std::vector<Sound>{Sound::clicksound});
    EXPECT_GE(platform.screenRestores, 1);
    for (const char* t : kTimers) EXPECT_FALSE(timerActive(t)) << t;
    // Whatever the clock still brings, the free spins must not advance once the program is left.
    advance(20000);
    EXPECT_EQ(feature().freespinsplayed, freeSpinsPlayed);
    EXPECT_EQ(record().games, games);
    EXPECT_EQ(platform.playedSounds(), std::vector<Sound>{Sound::clicksound});
    platform.reopenStore();
    const PlayerRecord back = loadPlayerRecordAtStartup(platform.store());
    EXPECT_EQ(back.bank, credit);
}

TEST_F(ShellTest, OptionsWhileTheGamblePanelShowsDoesNothing) {
    scriptPaidSpin(kBigWin);
    test::clickWithMouse(console().play[1]);
    finishSpin();
    test::clickWithMouse(console().doublebutton);
    ASSERT_EQ(phase(), Phase::Gamble);
    ASSERT_TRUE(gambleView().pandouble->isVisible());
    const bool gambleButton = console().doublebutton->isEnabled();
    platform.clearRecords();

    game->mnuplayer->trigger();
    EXPECT_EQ(shownWindow<Frmkivraoptions>(*game), nullptr);
    EXPECT_TRUE(platform.played.empty());
    EXPECT_TRUE(mainEnabled());
    EXPECT_EQ(console().doublebutton->isEnabled(), gambleButton);
    EXPECT_TRUE(gambleView().pandouble->isVisible());
    EXPECT_EQ(phase(), Phase::Gamble);

    test::clickWithMouse(gambleView().cancelbet);  // TAKE WIN on the panel
    ASSERT_FALSE(gambleView().pandouble->isVisible());
    game->mnuplayer->trigger();
    EXPECT_NE(shownWindow<Frmkivraoptions>(*game), nullptr) << "once the panel is gone the menu works";
    EXPECT_FALSE(console().doublebutton->isEnabled());
}

// "Options" or "PayLines" opened while a spin is being settled would change the game under the
// spin: the options window stores the record between the stake and the win, and a slot chosen
// there would receive the win of the player who spun; the viewer would have its markers disabled
// by the spin's last steps. The menus are live while the reels turn, so the choice is kept, and
// carried out once the spin has been settled and paid to the player who spun it (never to the
// player the options window may then switch to).
TEST_F(ShellTest, OptionsAndPayLinesChosenDuringASpinOpenOnceItIsSettled) {
    struct Menu {
        const char* name;
        std::function<QAction*(Kivra&)> action;
        bool viewer;  // it opens the pay-line viewer (else the options window)
    };
    const Menu menus[] = {
        {"Options", [](Kivra& g) { return g.mnuplayer; }, false},
        {"PayLines", [](Kivra& g) { return g.Mnupaylines; }, true},
    };
    for (const Menu& menu : menus) {
        SCOPED_TRACE(menu.name);
        PlayerRecord bob;
        bob.playername = "Bob";
        bob.bank = 50;
        ASSERT_TRUE(savePlayerRecord(bob, 2, platform.store()));
        PlayerRecord ann = withCredit(1000, 4, true);
        ann.playername = "Ann";
        startWith(ann);
        ASSERT_TRUE(started);

        scriptPaidSpin(kBigWin);  // a win
        test::clickWithMouse(console().play[1]);
        advance(400);
        ASSERT_EQ(phase(), Phase::Spinning);
        ASSERT_TRUE(menu.action(*game)->isEnabled()) << "the menus are live while a spin turns";
        menu.action(*game)->trigger();
        EXPECT_EQ(shownWindow<Frmkivraoptions>(*game), nullptr) << "nothing opens in the middle of the spin";
        EXPECT_FALSE(session().viewerOn());
        advance(1000);
        EXPECT_EQ(phase(), Phase::Spinning);
        EXPECT_EQ(shownWindow<Frmkivraoptions>(*game), nullptr);
        finishSpin();

        ASSERT_GT(result().spinwin, 0);
        EXPECT_EQ(record().bank, 1000 - 25 + result().spinwin) << "the win is paid to the player who spun";
        EXPECT_EQ(shownWindow<Frmkivraoptions>(*game) != nullptr, !menu.viewer) << "then the menu acts";
        EXPECT_EQ(session().viewerOn(), menu.viewer);
        // The viewer draws a line for every marker it shows.
        for (int n = 1; n <= 25; ++n) EXPECT_EQ(lines().lin[n]->isEnabled(), session().viewerOn()) << "marker " << n;
        if (Frmkivraoptions* options = shownWindow<Frmkivraoptions>(*game)) {
            test::clickWithMouse(options->machine[2]);  // the player picks Bob
            EXPECT_EQ(session().slot(), 2);
            EXPECT_EQ(record().bank, 50);
            options->close();
        }
        if (session().viewerOn()) test::clickWithMouse(lines().Btnreturn2game);
        platform.reopenStore();
        PlayerRecord storedAnn, storedBob;
        loadPlayerRecordForSlot(1, storedAnn, platform.store());
        loadPlayerRecordForSlot(2, storedBob, platform.store());
        EXPECT_EQ(storedAnn.bank, 1000 - 25 + result().spinwin);
        EXPECT_EQ(storedBob.bank, 50);
    }
}

// Every way the About window can be closed enables the main window again.
TEST_F(ShellTest, AboutWindow) {
    struct Way {
        const char* name;
        std::function<void(Aboutkivra*)> close;
    };
    const Way ways[] = {
        {"OK", [](Aboutkivra* w) { test::clickWithMouse(w->cmdOK); }},
        {"Enter", [](Aboutkivra* w) { test::pressKey(*w, Qt::Key_Return); }},
        {"Esc", [](Aboutkivra* w) { test::pressKey(*w, Qt::Key_Escape); }},
        {"title bar", [](Aboutkivra* w) { w->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        platform.clearRecords();
        game->mnuabout->trigger();
        Aboutkivra* about = shownWindow<Aboutkivra>(*game);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->objectName(), "aboutkivra");
        EXPECT_EQ(platform.playedSounds(), std::vector<Sound>{Sound::clicksound});
        EXPECT_FALSE(mainEnabled());
        EXPECT_FALSE(game->menuBar()->isEnabled());
        EXPECT_EQ(about->windowTitle(), "About dedir_kivra");
        QStringList texts;
        for (QLabel* l : about->findChildren<QLabel*>()) texts << l->text();
        const QString shown = texts.join('\n');
        EXPECT_TRUE(shown.contains("Dedir_Kivra")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("v3.0")) << shown.toStdString();
        EXPECT_EQ(about->cmdOK->text(), "OK");
        EXPECT_TRUE(about->cmdOK->isDefault());
        const QPoint offset = about->frameGeometry().center() - game->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << "centred over the main window";

        way.close(about);
        EXPECT_FALSE(about->isVisible());
        EXPECT_TRUE(mainEnabled());
        EXPECT_TRUE(game->menuBar()->isEnabled());
    }
}

TEST_F(ShellTest, PaytableWindow) {
    struct Way {
        const char* name;
        std::function<void(Kivrapays*)> close;
    };
    const Way ways[] = {
        {"Close Paytable", [](Kivrapays* w) { test::clickWithMouse(w->btnunloadpays); }},
        {"title bar", [](Kivrapays* w) { w->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        startWith(withCredit(10, 4, true));
        test::clickWithMouse(console().play[1]);  // 25 coins on 25 lines is more than the credit
        ASSERT_TRUE(meters().pannomoney->isVisible());
        platform.clearRecords();
        game->mnuptble->trigger();
        Kivrapays* pays = shownWindow<Kivrapays>(*game);
        ASSERT_NE(pays, nullptr);
        EXPECT_EQ(pays->objectName(), "kivrapays");
        EXPECT_EQ(platform.playedSounds(), std::vector<Sound>{Sound::clicksound});
        EXPECT_FALSE(meters().pannomoney->isVisible());
        EXPECT_FALSE(mainEnabled());
        EXPECT_FALSE(game->menuBar()->isEnabled());
        EXPECT_EQ(pays->windowTitle(), "Kivra  PAYTABLE");
        EXPECT_EQ(pays->btnunloadpays->text(), "Close Paytable");

        way.close(pays);
        EXPECT_FALSE(pays->isVisible());
        EXPECT_TRUE(mainEnabled());
        EXPECT_TRUE(game->menuBar()->isEnabled());
    }
}

// ---- Leaving the program ------------------------------------------------------------------------

TEST_F(ShellTest, LeavingSavesRestoresTheDisplayAndStopsEveryTimer) {
    for (const test::WayOfLeaving& way : test::waysOfLeaving()) {
        SCOPED_TRACE(way.name);
        // A record that differs from the start values in every key.
        PlayerRecord r = withCredit(1810, 3, true, 1);
        r.reelspeed = 8;
        r.amountinvested = 2000;
        r.wager = 310;
        r.total = 120;
        r.games = 31;
        r.playername = way.name[0] == '&' ? "Exit" : "Closer";
        startWith(r);
        ASSERT_TRUE(started);
        platform.store().write("notice", "autoplay", "-1");
        // Autoplay with a win on show: the autoplay, line-flash and win-counter timers run.
        scriptPaidSpin(kBigWin);
        test::clickWithMouse(console().autoplayon);
        finishSpin();
        for (const char* t : {"tmrautospin", "tmrlineflash", "Timerwincounter"}) ASSERT_TRUE(timerActive(t)) << t;
        const PlayerRecord before = record();
        // The store changed behind the game's back: only leaving's own save puts the record back.
        for (std::string_view key : kRecordKeys) platform.store().write("player1", std::string(key), "7");
        platform.clearRecords();
        platform.screenRestores = 0;

        way.leave(*game);

        EXPECT_FALSE(game->isVisible());
        EXPECT_EQ(platform.playedSounds(), std::vector<Sound>{Sound::clicksound});
        EXPECT_GE(platform.screenRestores, 1);
        for (const char* t : kTimers) EXPECT_FALSE(timerActive(t)) << t;

        platform.reopenStore();
        const PlayerRecord back = loadPlayerRecordAtStartup(platform.store());
        EXPECT_EQ(back, before);
        const PlayerRecord fresh;
        for (auto [name, differs] : {std::pair{"soundonoff", back.soundonoff != fresh.soundonoff},
                                     {"machinepay", back.machinepay != fresh.machinepay},
                                     {"winroll", back.winroll != fresh.winroll},
                                     {"reelspeed", back.reelspeed != fresh.reelspeed},
                                     {"amountinvested", back.amountinvested != fresh.amountinvested},
                                     {"wager", back.wager != fresh.wager},
                                     {"total", back.total != fresh.total},
                                     {"bank", back.bank != fresh.bank},
                                     {"games", back.games != fresh.games},
                                     {"currentplayer", back.playername != fresh.playername}})
            EXPECT_TRUE(differs) << name << " is stored as a first run has it";
        EXPECT_EQ(back.playername, way.name[0] == '&' ? "Exit" : "Closer");
    }
}

// The main window's title bar works while another window of the game is open; that window goes
// with it, closed rather than merely hidden with its owner.
TEST_F(ShellTest, LeavingClosesTheOtherWindows) {
    struct Other {
        const char* name;
        std::function<void(Kivra&)> open;
        std::function<QWidget*(Kivra&)> find;
    };
    const Other others[] = {
        {"pay table", [](Kivra& g) { g.mnuptble->trigger(); }, [](Kivra& g) { return shownWindow<Kivrapays>(g); }},
        {"About", [](Kivra& g) { g.mnuabout->trigger(); }, [](Kivra& g) { return shownWindow<Aboutkivra>(g); }},
        {"options", [](Kivra& g) { g.mnuplayer->trigger(); },
         [](Kivra& g) { return shownWindow<Frmkivraoptions>(g); }},
    };
    for (const Other& other : others) {
        SCOPED_TRACE(other.name);
        start();
        ASSERT_TRUE(started);
        platform.screenRestores = 0;
        other.open(*game);
        QPointer<QWidget> window = other.find(*game);
        ASSERT_NE(window, nullptr);

        game->close();

        EXPECT_FALSE(game->isVisible());
        EXPECT_GE(platform.screenRestores, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

}  // namespace
}  // namespace kivra
