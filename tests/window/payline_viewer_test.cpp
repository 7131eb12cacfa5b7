// SPDX-License-Identifier: GPL-3.0-or-later
// The pay-line viewer: the "PayLines" menu clears the game away, hovering a marker draws its line,
// and the long button at the bottom returns to the game.
#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "support/game_fixture.h"
#include "wins/win_lines.h"

namespace kivra {
namespace {

using namespace test;

// Every line as the window must draw it: its colour and its segments, Lineflash(1), (2), ... in
// form twips. Written out here, apart from the game's own table, so that a slip in either shows.
struct LineRow {
    int line;
    QRgb colour;
    std::vector<QLine> segments;
};
const std::vector<LineRow>& lineTable() {
    static const std::vector<LineRow> rows = {
        {1, 0x00FFFF, {{870, 3825, 11160, 3825}}},
        {2, 0x00FF00, {{870, 1920, 11160, 1920}}},
        {3, 0xFFC0C0, {{870, 5750, 11160, 5750}}},
        {4, 0xC000C0, {{6000, 5750, 870, 870}, {6000, 5750, 11160, 870}}},
        {5, 0x0000FF, {{6000, 1920, 870, 6690}, {6000, 1920, 11160, 6690}}},
        {6, 0xC04000, {{720, 1450, 4000, 1450}, {4000, 1450, 6000, 3850}, {6000, 3850, 8000, 1450}, {8000, 1450, 11160, 1450}}},
        {7, 0xFF0000, {{870, 6200, 4000, 6200}, {4000, 6200, 6000, 3850}, {6000, 3850, 8000, 6200}, {8000, 6200, 11160, 6200}}},
        {8, 0xC0C0FF,
         {{870, 3000, 2000, 3000}, {2000, 3000, 4000, 1920}, {4000, 1920, 8000, 1920}, {8000, 1920, 9600, 3000},
          {9600, 3000, 11160, 3000}}},
        {9, 0x0000C0,
         {{870, 4600, 2000, 4600}, {2000, 4600, 4000, 5750}, {4000, 5750, 8000, 5750}, {8000, 5750, 9600, 4600},
          {9600, 4600, 11160, 4600}}},
        {10, 0xFFE0C0, {{870, 3350, 4000, 3350}, {4000, 3350, 6000, 1920}, {6000, 1920, 8000, 3350}, {8000, 3350, 11160, 3350}}},
        {11, 0xFF00FF, {{870, 4300, 4000, 4300}, {4000, 4300, 6000, 5750}, {6000, 5750, 8000, 4300}, {8000, 4300, 11160, 4300}}},
        {12, 0x008080,
         {{870, 2200, 2000, 2200}, {2000, 2200, 4000, 3350}, {4000, 3350, 8000, 3350}, {8000, 3350, 9600, 2200},
          {9600, 2200, 11160, 2200}}},
        {13, 0xC0C000,
         {{870, 5450, 2000, 5450}, {2000, 5450, 4000, 4300}, {4000, 4300, 8000, 4300}, {8000, 4300, 9600, 5450},
          {9600, 5450, 11160, 5450}}},
        {14, 0xFFC0FF,
         {{870, 1420, 2000, 1420}, {2000, 1420, 4000, 3825}, {4000, 3825, 6000, 1860}, {6000, 1860, 8000, 3825},
          {8000, 3825, 10100, 1420}, {11160, 1420, 10100, 1420}}},
        {15, 0x804040,
         {{870, 3825, 2000, 3825}, {2000, 3825, 4000, 1860}, {4000, 1860, 6000, 3825}, {6000, 3825, 8000, 1860},
          {8000, 1860, 10100, 3825}, {10100, 3825, 11160, 2520}}},
        {16, 0x800000,
         {{870, 5750, 2000, 5750}, {4000, 3825, 2000, 5750}, {4000, 3825, 6000, 5750}, {6000, 5750, 8000, 3825},
          {8000, 3825, 10100, 5750}, {10100, 5750, 11160, 5750}}},
        {17, 0x00C0C0,
         {{870, 3825, 2000, 3825}, {2000, 3825, 4000, 5750}, {4000, 5750, 6000, 3825}, {6000, 3825, 8000, 5750},
          {8000, 5750, 10100, 3825}, {10100, 3825, 11160, 5070}}},
        {18, 0xFF8000,
         {{870, 1920, 2000, 1920}, {2000, 1920, 4000, 5750}, {4000, 5750, 6000, 1860}, {6000, 1860, 8000, 5750},
          {8000, 5750, 10100, 1920}, {10100, 1920, 11160, 1920}}},
        {19, 0xFFFF00,
         {{870, 6200, 2000, 6200}, {2000, 6200, 4000, 1860}, {4000, 1860, 6000, 5750}, {6000, 5750, 8000, 1860},
          {8000, 1860, 10100, 6200}, {10100, 6200, 11160, 6200}}},
        {20, 0xC000C0,
         {{870, 4300, 2000, 4300}, {2000, 4300, 4000, 1860}, {4000, 1860, 6000, 5750}, {6000, 5750, 8000, 1860},
          {8000, 1860, 10100, 4300}, {10100, 4300, 11160, 4300}}},
        {21, 0xC000C0,
         {{870, 3350, 2000, 3350}, {2000, 3350, 4000, 5750}, {4000, 5750, 6000, 1890}, {6000, 1890, 8000, 5750},
          {8000, 5750, 10100, 3350}, {10100, 3350, 11160, 3350}}},
        {22, 0xC000C0,
         {{870, 3000, 2000, 3000}, {2000, 3000, 4000, 1890}, {4000, 1890, 8000, 5750}, {8000, 5750, 10100, 3000},
          {10100, 3000, 11160, 3000}}},
        {23, 0xC000C0,
         {{870, 4600, 2000, 4600}, {2000, 4600, 4000, 5755}, {4000, 5750, 8000, 1890}, {8000, 1890, 10100, 4600},
          {10100, 4600, 11160, 4600}}},
        {24, 0xC000C0, {{870, 1920, 6000, 1920}, {6000, 1890, 11160, 6500}}},
        {25, 0xC000C0, {{870, 5750, 6000, 5750}, {6000, 5750, 11160, 1100}}},
    };
    return rows;
}

class ViewerTest : public GameTest {
protected:
    void SetUp() override { begin(); }

    // A player with 1000 coins and the sound on, who has not played yet.
    void begin() {
        startWith(withCredit(1000, 4, true));
        ASSERT_TRUE(started);
        platform.clearRecords();
    }

    // The keys reach whatever control has the keyboard focus, as on the desktop, so the window is
    // made active first.
    void activateGame() {
        test::activate(*game);
        ASSERT_TRUE(game->isActiveWindow());
    }

    // The mouse moves over marker `n`.
    void hover(int n) {
        LineMarker* marker = lines().lin[n];
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 8), marker->mapToGlobal(QPointF(10, 8)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(marker, &move);
    }

    // A spin at bet 1 on 25 lines with the given stops, played to its end.
    void spin(std::initializer_list<int> stops) {
        scriptPaidSpin(stops);
        console().play[1]->click();
        finishSpin();
    }

    std::vector<QWidget*> gameButtons() {
        std::vector<QWidget*> buttons;
        for (int i = 1; i <= 6; ++i) buttons.push_back(console().play[i]);
        for (int i = 1; i <= 5; ++i) buttons.push_back(console().payline[i]);
        for (QWidget* b : {console().COINSIN, console().doublebutton, console().notes, console().autoplayon,
                           console().autoplayoff})
            buttons.push_back(b);
        return buttons;
    }
    std::vector<QAction*> gameMenus() { return {game->mnuabout, game->mnuptble, game->Mnupaylines, game->mnuplayer}; }

    // The segments of the overlay that are showing.
    std::vector<int> visibleSegments() {
        std::vector<int> shown;
        for (int i = 1; i <= 6; ++i)
            if (lines().Lineflash->segment(i).visible) shown.push_back(i);
        return shown;
    }

    // Checks that exactly `line`'s path is drawn, in its colour.
    void expectLineDrawn(int line) {
        SCOPED_TRACE(line);
        const LineRow& row = lineTable()[line - 1];
        ASSERT_EQ(row.line, line);
        const int n = static_cast<int>(row.segments.size());
        for (int i = 1; i <= 6; ++i) {
            const auto& seg = lines().Lineflash->segment(i);
            if (i > n) {
                EXPECT_FALSE(seg.visible) << "segment " << i;
                continue;
            }
            EXPECT_TRUE(seg.visible) << "segment " << i;
            EXPECT_EQ(seg.twips, row.segments[i - 1]) << "segment " << i;
            EXPECT_EQ(seg.colour, QColor::fromRgb(row.colour)) << "segment " << i;
        }
    }
};

TEST_F(ViewerTest, EnteringClearsTheGameAway) {
    // A win on show: a line drawn over the reels, its marker hidden and the covers of its run lit.
    spin(kBigWin);
    ASSERT_TRUE(advanceUntil([this] { return lines().Lineflash->visibleCount() > 0; }, 5000));
    ASSERT_TRUE(timerActive("tmrlineflash"));
    bool markerHidden = false, coverShown = false;
    for (int n = 1; n <= 26; ++n) markerHidden = markerHidden || !lines().lin[n]->isVisible();
    for (int cell = 1; cell <= 15; ++cell) coverShown = coverShown || reels().flasher[cell]->isVisible();
    ASSERT_TRUE(markerHidden);
    ASSERT_TRUE(coverShown);
    platform.clearRecords();

    game->Mnupaylines->trigger();
    // Chosen while a winning line's tick holds the game, the menu acts when the tick is over.
    ASSERT_TRUE(advanceUntil([this] { return session().viewerOn(); }, 150));
    EXPECT_FALSE(timerActive("tmrlineflash"));
    EXPECT_FALSE(timerActive("tmrautospin"));
    EXPECT_TRUE(visibleSegments().empty());
    for (int r = 1; r <= 5; ++r) {
        EXPECT_FALSE(reels().reel[r]->isVisible()) << "reel " << r;
        EXPECT_FALSE(reels().Picture[r]->isVisible()) << "reel window " << r;
    }
    for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(reels().flasher[cell]->isVisible()) << "cell " << cell;
    for (QWidget* b : gameButtons()) EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    for (QAction* m : gameMenus()) EXPECT_FALSE(m->isVisible()) << m->text().toStdString();
    EXPECT_TRUE(game->mnuexit->isVisible());
    EXPECT_TRUE(game->mnuexit->isEnabled());
    for (int n = 1; n <= 26; ++n) {
        EXPECT_TRUE(lines().lin[n]->isEnabled()) << "marker " << n;
        EXPECT_TRUE(lines().lin[n]->isVisible()) << "marker " << n;
    }
    EXPECT_FALSE(session().console().keysTaken);
    EXPECT_TRUE(lines().Btnreturn2game->isVisible());
    EXPECT_EQ(lines().Btnreturn2game->text(),
              "Move Mouse Curser Over Line Markers To View PayLines ( CLICK TO RETURN TO GAME )");
    EXPECT_TRUE(platform.played.empty());
}

// A bet button has the focus when the viewer opens; hidden, it must not take the keys.
TEST_F(ViewerTest, TheSpaceBarDoesNothingWhileViewing) {
    activateGame();
    console().play[3]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), console().play[3]);

    game->Mnupaylines->trigger();
    for (int round = 0; round < 2; ++round) {
        press(Qt::Key_Space);
        press(Qt::Key_Return);
    }
    runPosted();

    EXPECT_EQ(record().games, 0);
    EXPECT_EQ(record().bank, 1000);
    EXPECT_EQ(session().autoplay(), Autoplay::Off);
    EXPECT_FALSE(timerActive("tmrautospin"));
    EXPECT_TRUE(session().viewerOn());
    EXPECT_FALSE(meters().pannomoney->isVisible());
    EXPECT_TRUE(platform.played.empty());
}

TEST_F(ViewerTest, HoveringAMarkerDrawsItsLine) {
    game->Mnupaylines->trigger();
    // Every marker, up and down the list, so that a short line follows a long one and the other
    // way round.
    for (int n = 1; n <= 26; ++n) {
        hover(n);
        expectLineDrawn(n == 26 ? 1 : n);
    }
    for (int n = 26; n >= 1; --n) {
        hover(n);
        expectLineDrawn(n == 26 ? 1 : n);
    }
}

TEST_F(ViewerTest, EachLineUsesItsNumberOfSegments) {
    game->Mnupaylines->trigger();
    struct Group {
        std::vector<int> lines;
        int segments;
    };
    const Group groups[] = {{{1, 2, 3}, 1},
                            {{4, 5, 24, 25}, 2},
                            {{6, 7, 10, 11}, 4},
                            {{8, 9, 12, 13, 22, 23}, 5},
                            {{14, 15, 16, 17, 18, 19, 20, 21}, 6}};
    for (const Group& g : groups) {
        for (int line : g.lines) {
            hover(19);  // six segments showing before
            hover(line);
            EXPECT_EQ(lines().Lineflash->visibleCount(), g.segments) << "line " << line;
        }
    }
}

TEST_F(ViewerTest, TheMouseOverAMarkerDrawsTheLine) {
    game->Mnupaylines->trigger();
    struct Hover {
        const char* name;
        std::function<void(QWidget*)> send;
    };
    const Hover hovers[] = {
        {"move",
         [](QWidget* marker) {
             QMouseEvent move(QEvent::MouseMove, QPointF(10, 8), marker->mapToGlobal(QPointF(10, 8)), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(marker, &move);
         }},
        {"enter",
         [](QWidget* marker) {
             QEnterEvent enter(QPointF(2, 2), marker->mapTo(marker->window(), QPointF(2, 2)),
                               marker->mapToGlobal(QPointF(2, 2)));
             QCoreApplication::sendEvent(marker, &enter);
         }},
    };
    for (const Hover& h : hovers) {
        SCOPED_TRACE(h.name);
        // Marker 26 and marker 1 draw the same straight cyan line across the middle row.
        h.send(lines().lin[26]);
        expectLineDrawn(1);
        EXPECT_EQ(lines().Lineflash->segment(1).twips, QLine(870, 3825, 11160, 3825));
        EXPECT_EQ(lines().Lineflash->segment(1).colour, QColor(0, 255, 255));
        h.send(lines().lin[19]);
        expectLineDrawn(19);
        EXPECT_EQ(visibleSegments(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        h.send(lines().lin[4]);
        expectLineDrawn(4);
        EXPECT_EQ(visibleSegments(), (std::vector<int>{1, 2})) << "nothing of line 19 stays";
        h.send(lines().lin[1]);
        expectLineDrawn(1);
    }
}

TEST_F(ViewerTest, LeavingReturnsToTheGame) {
    struct Case {
        const char* name;
        bool winOnShow;  // a win just played: GAMBLE is lit
    };
    for (const Case& c : {Case{"nothing on show", false}, Case{"a win on show", true}}) {
        SCOPED_TRACE(c.name);
        begin();
        if (c.winOnShow) spin(kBigWin);
        ASSERT_EQ(console().doublebutton->isEnabled(), c.winOnShow);
        platform.clearRecords();

        game->Mnupaylines->trigger();
        ASSERT_TRUE(session().viewerOn());
        hover(14);
        lines().Btnreturn2game->click();

        EXPECT_FALSE(session().viewerOn());
        EXPECT_FALSE(lines().Btnreturn2game->isVisible());
        EXPECT_TRUE(timerActive("tmrlineflash"));
        EXPECT_FALSE(timerActive("tmrautospin"));
        EXPECT_TRUE(visibleSegments().empty());
        for (int r = 1; r <= 5; ++r) {
            EXPECT_TRUE(reels().reel[r]->isVisible()) << "reel " << r;
            EXPECT_TRUE(reels().Picture[r]->isVisible()) << "reel window " << r;
        }
        for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(reels().flasher[cell]->isVisible()) << "cell " << cell;
        for (QWidget* b : gameButtons()) {
            if (b == console().doublebutton || b == console().autoplayon || b == console().autoplayoff) continue;
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        }
        EXPECT_TRUE(console().doublebutton->isVisible());
        EXPECT_EQ(console().doublebutton->isEnabled(), c.winOnShow) << "the gamble button keeps its state";
        EXPECT_TRUE(console().autoplayon->isVisible());
        EXPECT_FALSE(console().autoplayoff->isVisible());
        EXPECT_TRUE(console().autoplayon->isEnabled());
        for (QAction* m : gameMenus()) EXPECT_TRUE(m->isVisible()) << m->text().toStdString();
        for (int n = 1; n <= 25; ++n) {
            EXPECT_FALSE(lines().lin[n]->isEnabled()) << "marker " << n;
            EXPECT_TRUE(lines().lin[n]->isVisible()) << "marker " << n;
        }
        EXPECT_TRUE(lines().lin[26]->isVisible());
        EXPECT_TRUE(session().console().keysTaken);
        EXPECT_TRUE(platform.played.empty());
    }
}

// Autoplay turns the game's menus off: the viewer cannot open while the machine plays by itself.
TEST_F(ViewerTest, TheViewerStaysShutWhileAutoplayRuns) {
    platform.store().write("notice", "autoplay", "-1");
    scriptPaidSpin(kBigWin);  // a win: the next spin waits for the autoplay timer
    console().autoplayon->click();
    finishSpin();
    ASSERT_EQ(session().autoplay(), Autoplay::On);
    ASSERT_TRUE(timerActive("tmrautospin"));
    EXPECT_FALSE(game->Mnupaylines->isEnabled());
    game->Mnupaylines->trigger();
    EXPECT_FALSE(session().viewerOn());
    EXPECT_FALSE(lines().Btnreturn2game->isVisible());
    EXPECT_TRUE(timerActive("tmrautospin"));
    EXPECT_TRUE(console().autoplayoff->isVisible());
}

// The gamble panel stays over the viewer when the viewer is entered with a win at risk; closing
// the panel there (collecting, or a lost guess) must not bring the keyboard shortcuts back while
// the reels are away. Leaving the viewer does.
TEST_F(ViewerTest, AGambleClosedInTheViewerLeavesTheKeysOff) {
    struct Way {
        const char* name;
        std::function<void()> close;
        i32 bankAfter;
    };
    const Way ways[] = {
        {"take win", [this] { gambleView().cancelbet->click(); }, 1040},
        {"lost guess",
         [this] {
             platform.rng.script.pushWhole(4, 1);  // the ace of hearts
             gambleView().betblack->click();
             // The lose banner slides, the loss shows for a while, then the panel closes.
             advanceUntil([this] { return !gambleView().pandouble->isVisible(); }, 10000);
         },
         1000},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        startWith(withCredit(1025));
        spin(kFortyCoins);
        ASSERT_EQ(record().bank, 1040);
        const i32 games = record().games;
        activateGame();
        console().doublebutton->click();
        game->Mnupaylines->trigger();
        ASSERT_TRUE(session().viewerOn());
        ASSERT_TRUE(gambleView().pandouble->isVisible());

        way.close();
        ASSERT_FALSE(gambleView().pandouble->isVisible());
        EXPECT_TRUE(session().viewerOn());
        EXPECT_FALSE(session().console().keysTaken);
        scriptPaidSpin(kLosing);
        press(Qt::Key_Space);
        runPosted();
        EXPECT_EQ(record().games, games) << "no spin with the reels cleared away";
        EXPECT_EQ(record().bank, way.bankAfter);

        lines().Btnreturn2game->click();
        EXPECT_TRUE(session().console().keysTaken);
        press(Qt::Key_Space);
        EXPECT_EQ(record().games, games + 1);
        finishSpin();
    }
}

TEST_F(ViewerTest, TheSpaceBarSpinsAgainAfterLeaving) {
    activateGame();
    game->Mnupaylines->trigger();
    QTest::mouseClick(lines().Btnreturn2game, Qt::LeftButton);
    ASSERT_FALSE(session().viewerOn());
    scriptPaidSpin(kLosing);
    press(Qt::Key_Space);
    EXPECT_EQ(record().games, 1);
    EXPECT_EQ(record().bank, 975);
    finishSpin();
}

}  // namespace
}  // namespace kivra
