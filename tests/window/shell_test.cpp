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
#include <functional>

#include "views/options_window.h"
#include "session/player_record.h"
#include "views/secondary_windows.h"
#include "support/game_fixture.h"

namespace kivra {
namespace {

using test::GameTest;
using test::TestPlatform;

// The windows the menus open, as long as they are on screen (a closed one waits for deletion).
template <class W>
W* shownWindow(Kivra& game) {
    for (W* w : game.findChildren<W*>())
        if (w->isVisible()) return w;
    return nullptr;
}

std::vector<QTimer*> mainTimers(Kivra& game) {
    return {game.tmrlineflash, game.Timerscatters, game.Timer4, game.timerwild,
            game.tmrautospin, game.tmrdice,        game.Timerrespin, game.Timerwincounter};
}

// ---- Start-up on a desktop that is not at 96 dots per inch ------------------------------------

TEST(ShellLargeFonts, OnlyTheWarningIsShownAndTheGameEnds) {
    const QString expectedText =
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
        SharedValues record;
        record.soundonoff = -1;
        record.bank = 500;
        record.reelspeed = 4;
        record.playername = "Ann";
        ASSERT_TRUE(savePlayerRecord(record, platform.store()));
        platform.dpi = dpi;

        SharedValues shared;
        shared.soundonoff = -1;  // a sound played by mistake would be recorded
        Kivra game(platform, shared);
        EXPECT_FALSE(game.load());

        ASSERT_EQ(platform.boxes.size(), 1u);
        const TestPlatform::Box& box = platform.boxes[0];
        EXPECT_EQ(box.title, "               LARGE FONTS BEING USED !!!");
        EXPECT_EQ(box.text, expectedText);
        EXPECT_EQ(box.text.count(QChar(13)), 11);
        EXPECT_EQ(box.icon, MsgIcon::Information);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_FALSE(game.isVisible());
        EXPECT_TRUE(platform.played.empty());
        EXPECT_EQ(shared.bank, 0);
        EXPECT_EQ(shared.reelspeed, 0);
        EXPECT_EQ(shared.playername, "");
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
        {"a signal (the window is closed)", [](Kivra& g) { g.close(); }},
        {"the desktop session ends", [](Kivra& g) { g.saveWhenSettled(); }},
        {"both", [](Kivra& g) { g.saveWhenSettled(); g.close(); }},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.name);
        TestPlatform platform;
        SharedValues record;
        record.bank = 4321;
        record.reelspeed = 8;
        record.playername = "Ann";
        ASSERT_TRUE(savePlayerRecord(record, platform.store()));
        QFile file(platform.storeFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        platform.dpi = 120;
        SharedValues shared;
        Kivra game(platform, shared);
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
    SharedValues shared;
    Kivra game(platform, shared);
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
        ASSERT_TRUE(started);
        sv().soundonoff = -1;  // so that every click sound is recorded
        platform.clearRecords();
    }
};

TEST_F(ShellTest, DuringTheFreeSpinsOnlyExitActs) {
    st().freespinmode = -1;
    game->pannomoney->show();
    const bool gambleButton = game->doublebutton->isEnabled();
    for (QAction* menu : {game->mnuabout, game->mnuptble, game->mnuplayer}) {
        SCOPED_TRACE(menu->text().toStdString());
        ASSERT_TRUE(menu->isEnabled());
        menu->trigger();  // reached even though the feature would have disabled it
        EXPECT_EQ(shownWindow<Aboutkivra>(*game), nullptr);
        EXPECT_EQ(shownWindow<Kivrapays>(*game), nullptr);
        EXPECT_EQ(shownWindow<Frmkivraoptions>(*game), nullptr);
        EXPECT_TRUE(game->mainEnabled());
        EXPECT_TRUE(platform.played.empty());
        EXPECT_TRUE(game->pannomoney->isVisible());
        EXPECT_EQ(game->doublebutton->isEnabled(), gambleButton);
    }

    // "&exit" still leaves, and the feature's running total is stored with the credit.
    sv().bank = 100;
    st().featurewin = 250;
    st().freespinsawarded = 10;
    st().freespinsplayed = 3;
    game->Timerwincounter->start();
    game->tmrdice->start();
    // Pending events run while the program is left: a timer still running then would tick.
    int runningWhileEventsRan = 0;
    platform.onDoEvents = [&] {
        for (QTimer* t : mainTimers(*game)) runningWhileEventsRan += t->isActive() ? 1 : 0;
    };
    game->mnuexit->trigger();
    platform.onDoEvents = nullptr;
    EXPECT_FALSE(game->isVisible());
    EXPECT_EQ(platform.playedResources(), std::vector<int>{124});
    EXPECT_GE(platform.screenRestores, 1);
    EXPECT_FALSE(game->Timerwincounter->isActive());
    EXPECT_EQ(runningWhileEventsRan, 0) << "the free spins must not advance while the program is left";
    platform.reopenStore();
    SharedValues back;
    loadPlayerRecordAtStartup(back, platform.store());
    EXPECT_EQ(back.bank, 350);
}

TEST_F(ShellTest, OptionsWhileTheGamblePanelShowsDoesNothing) {
    game->doublebutton->setEnabled(true);
    game->pandouble->show();
    game->mnuplayer->trigger();
    EXPECT_EQ(shownWindow<Frmkivraoptions>(*game), nullptr);
    EXPECT_TRUE(platform.played.empty());
    EXPECT_TRUE(game->mainEnabled());
    EXPECT_TRUE(game->doublebutton->isEnabled());

    game->pandouble->hide();
    game->mnuplayer->trigger();
    EXPECT_NE(shownWindow<Frmkivraoptions>(*game), nullptr) << "once the panel is gone the menu works";
    EXPECT_FALSE(game->doublebutton->isEnabled());
}

// A spin lets pending events run while it is being settled. "Options" or "PayLines" chosen then
// would change the game under the spin: the options window stores the record between the stake
// and the win, and a slot chosen there receives the win of the player who spun; the viewer would
// have its markers disabled by the spin's last steps. Both do nothing until the spin is over.
TEST_F(ShellTest, OptionsAndPayLinesDoNothingWhileASpinIsSettled) {
    struct Menu {
        const char* name;
        std::function<QAction*(Kivra&)> action;
    };
    const Menu menus[] = {
        {"Options", [](Kivra& g) { return g.mnuplayer; }},
        {"PayLines", [](Kivra& g) { return g.Mnupaylines; }},
    };
    for (const Menu& menu : menus) {
        SCOPED_TRACE(menu.name);
        SharedValues bob;
        bob.currentplayer = "2";
        bob.playername = "Bob";
        bob.bank = 50;
        ASSERT_TRUE(savePlayerRecord(bob, platform.store()));
        start();
        ASSERT_TRUE(started);
        sv().bank = 1000;
        sv().playername = "Ann";

        bool chosen = false;
        bool switched = false;
        platform.onDoEvents = [&] {
            if (Frmkivraoptions* options = shownWindow<Frmkivraoptions>(*game)) {
                if (!switched) options->machine[2]->click();  // the player picks Bob meanwhile
                switched = true;
                return;
            }
            if (chosen || !game->spinRunning()) return;
            chosen = true;
            menu.action(*game)->trigger();
        };
        scriptPaidSpin({1, 1, 9, 1, 1});  // a win
        game->play[1]->click();
        platform.onDoEvents = nullptr;

        ASSERT_TRUE(chosen);
        EXPECT_EQ(shownWindow<Frmkivraoptions>(*game), nullptr);
        EXPECT_FALSE(game->viewerOn());
        // The viewer draws a line for every marker it shows.
        auto markersAnswer = [&] {
            for (int n = 1; n <= 25; ++n) EXPECT_EQ(game->lin[n]->isEnabled(), game->viewerOn()) << "marker " << n;
        };
        markersAnswer();
        ASSERT_GT(st().spinwin, 0);
        EXPECT_EQ(sv().currentplayer, "1");
        EXPECT_EQ(sv().bank, 1000 - 25 + st().spinwin) << "the win is paid to the player who spun";
        platform.reopenStore();
        SharedValues storedBob;
        loadPlayerRecordForSlot(2, storedBob, platform.store());
        EXPECT_EQ(storedBob.bank, 50);

        // Once the spin is over the menu acts.
        menu.action(*game)->trigger();
        EXPECT_TRUE(shownWindow<Frmkivraoptions>(*game) != nullptr || game->viewerOn());
        markersAnswer();
        if (Frmkivraoptions* options = shownWindow<Frmkivraoptions>(*game)) options->close();
        if (game->viewerOn()) game->Btnreturn2game->click();
    }
}

// Every way the About window can be closed enables the main window again.
TEST_F(ShellTest, AboutWindow) {
    struct Way {
        const char* name;
        std::function<void(Aboutkivra*)> close;
    };
    const Way ways[] = {
        {"OK", [](Aboutkivra* w) { w->cmdOK->click(); }},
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
        EXPECT_EQ(platform.playedResources(), std::vector<int>{124});
        EXPECT_FALSE(game->mainEnabled());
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
        EXPECT_TRUE(game->mainEnabled());
        EXPECT_TRUE(game->menuBar()->isEnabled());
    }
}

TEST_F(ShellTest, PaytableWindow) {
    struct Way {
        const char* name;
        std::function<void(Kivrapays*)> close;
    };
    const Way ways[] = {
        {"Close Paytable", [](Kivrapays* w) { w->btnunloadpays->click(); }},
        {"title bar", [](Kivrapays* w) { w->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        platform.clearRecords();
        game->pannomoney->show();
        game->mnuptble->trigger();
        Kivrapays* pays = shownWindow<Kivrapays>(*game);
        ASSERT_NE(pays, nullptr);
        EXPECT_EQ(pays->objectName(), "kivrapays");
        EXPECT_EQ(platform.playedResources(), std::vector<int>{124});
        EXPECT_FALSE(game->pannomoney->isVisible());
        EXPECT_FALSE(game->mainEnabled());
        EXPECT_FALSE(game->menuBar()->isEnabled());
        EXPECT_EQ(pays->windowTitle(), "Kivra  PAYTABLE");
        EXPECT_EQ(pays->btnunloadpays->text(), "Close Paytable");

        way.close(pays);
        EXPECT_FALSE(pays->isVisible());
        EXPECT_TRUE(game->mainEnabled());
        EXPECT_TRUE(game->menuBar()->isEnabled());
    }
}

// ---- Leaving the program ------------------------------------------------------------------------

TEST_F(ShellTest, LeavingSavesRestoresTheDisplayAndStopsEveryTimer) {
    for (const test::WayOfLeaving& way : test::waysOfLeaving()) {
        SCOPED_TRACE(way.name);
        start();
        ASSERT_TRUE(started);
        platform.clearRecords();
        platform.screenRestores = 0;
        // A record that differs from the start values in every key.
        sv().soundonoff = -1;
        sv().machinepay = 3;
        sv().winroll = 1;
        sv().reelspeed = 8;
        sv().amountinvested = 2000;
        sv().wager = 310;
        sv().total = 120;
        sv().bank = 1810;
        sv().games = 31;
        sv().playername = way.name[0] == '&' ? "Exit" : "Closer";
        for (QTimer* t : mainTimers(*game)) t->start();

        way.leave(*game);

        EXPECT_FALSE(game->isVisible());
        EXPECT_EQ(platform.playedResources(), std::vector<int>{124});
        EXPECT_GE(platform.screenRestores, 1);
        for (QTimer* t : mainTimers(*game)) EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();

        platform.reopenStore();
        SharedValues back;
        loadPlayerRecordAtStartup(back, platform.store());
        EXPECT_EQ(back.soundonoff, -1);
        EXPECT_EQ(back.machinepay, 3);
        EXPECT_EQ(back.winroll, 1);
        EXPECT_EQ(back.reelspeed, 8);
        EXPECT_EQ(back.amountinvested, 2000);
        EXPECT_EQ(back.wager, 310);
        EXPECT_EQ(back.total, 120);
        EXPECT_EQ(back.bank, 1810);
        EXPECT_EQ(back.games, 31);
        EXPECT_EQ(back.playername, sv().playername);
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
