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

using test::GameTest;
using test::TestPlatform;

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
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(started);
        sv().soundonoff = -1;
        sv().bank = 1000;
        platform.clearRecords();
    }

    // The keys reach whatever control has the keyboard focus, as on the desktop, so the window is
    // made active first.
    void activate() {
        game->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(game->isActiveWindow());
    }

    std::vector<QWidget*> gameButtons() {
        std::vector<QWidget*> buttons;
        for (int i = 1; i <= 6; ++i) buttons.push_back(game->play[i]);
        for (int i = 1; i <= 5; ++i) buttons.push_back(game->payline[i]);
        for (QWidget* b : {game->COINSIN, game->doublebutton, game->notes, game->autoplayon, game->autoplayoff})
            buttons.push_back(b);
        return buttons;
    }
    std::vector<QAction*> gameMenus() { return {game->mnuabout, game->mnuptble, game->Mnupaylines, game->mnuplayer}; }

    // The segments of the overlay that are showing.
    std::vector<int> visibleSegments() {
        std::vector<int> shown;
        for (int i = 1; i <= 6; ++i)
            if (game->Lineflash->segment(i).visible) shown.push_back(i);
        return shown;
    }

    // Checks that exactly `line`'s path is drawn, in its colour.
    void expectLineDrawn(int line) {
        SCOPED_TRACE(line);
        const LineRow& row = lineTable()[line - 1];
        ASSERT_EQ(row.line, line);
        const int n = static_cast<int>(row.segments.size());
        for (int i = 1; i <= 6; ++i) {
            const auto& seg = game->Lineflash->segment(i);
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
    // A win being shown: the flashing line, a hidden marker and cell covers.
    game->tmrlineflash->start();
    game->Lineflash->setSegmentVisible(1, true);
    game->lin[7]->hide();
    game->flasher[4]->show();

    game->Mnupaylines->trigger();

    EXPECT_TRUE(game->viewerOn());
    EXPECT_FALSE(game->tmrlineflash->isActive());
    EXPECT_FALSE(game->tmrautospin->isActive());
    EXPECT_TRUE(visibleSegments().empty());
    for (int r = 1; r <= 5; ++r) {
        EXPECT_FALSE(game->reel[r]->isVisible()) << "reel " << r;
        EXPECT_FALSE(game->Picture[r]->isVisible()) << "reel window " << r;
    }
    for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(game->flasher[cell]->isVisible()) << "cell " << cell;
    for (QWidget* b : gameButtons()) EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    for (QAction* m : gameMenus()) EXPECT_FALSE(m->isVisible()) << m->text().toStdString();
    EXPECT_TRUE(game->mnuexit->isVisible());
    EXPECT_TRUE(game->mnuexit->isEnabled());
    for (int n = 1; n <= 26; ++n) {
        EXPECT_TRUE(game->lin[n]->isEnabled()) << "marker " << n;
        EXPECT_TRUE(game->lin[n]->isVisible()) << "marker " << n;
    }
    EXPECT_FALSE(game->keyPreview());
    EXPECT_TRUE(game->Btnreturn2game->isVisible());
    EXPECT_EQ(game->Btnreturn2game->text(),
              "Move Mouse Curser Over Line Markers To View PayLines ( CLICK TO RETURN TO GAME )");
    EXPECT_TRUE(platform.played.empty());
}

// A bet button has the focus when the viewer opens; hidden, it must not take the keys.
TEST_F(ViewerTest, TheSpaceBarDoesNothingWhileViewing) {
    activate();
    game->play[3]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), game->play[3]);

    game->Mnupaylines->trigger();
    for (int round = 0; round < 2; ++round) {
        press(Qt::Key_Space);
        press(Qt::Key_Return);
    }

    EXPECT_EQ(sv().games, 0);
    EXPECT_EQ(sv().bank, 1000);
    EXPECT_EQ(st().autoplaystate, 0);
    EXPECT_FALSE(game->tmrautospin->isActive());
    EXPECT_TRUE(game->viewerOn());
    EXPECT_FALSE(game->pannomoney->isVisible());
    EXPECT_TRUE(platform.played.empty());
}

TEST_F(ViewerTest, HoveringAMarkerDrawsItsLine) {
    game->Mnupaylines->trigger();
    // Every marker, up and down the list, so that a short line follows a long one and the other
    // way round.
    for (int n = 1; n <= 26; ++n) {
        game->lin_MouseMove(n);
        expectLineDrawn(n == 26 ? 1 : n);
    }
    for (int n = 26; n >= 1; --n) {
        game->lin_MouseMove(n);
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
            game->lin_MouseMove(19);  // six segments showing before
            game->lin_MouseMove(line);
            EXPECT_EQ(game->Lineflash->visibleCount(), g.segments) << "line " << line;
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
        h.send(game->lin[26]);
        expectLineDrawn(1);
        EXPECT_EQ(game->Lineflash->segment(1).twips, QLine(870, 3825, 11160, 3825));
        EXPECT_EQ(game->Lineflash->segment(1).colour, QColor(0, 255, 255));
        h.send(game->lin[19]);
        expectLineDrawn(19);
        EXPECT_EQ(visibleSegments(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        h.send(game->lin[4]);
        expectLineDrawn(4);
        EXPECT_EQ(visibleSegments(), (std::vector<int>{1, 2})) << "nothing of line 19 stays";
        h.send(game->lin[1]);
        expectLineDrawn(1);
    }
}

TEST_F(ViewerTest, LeavingReturnsToTheGame) {
    struct Case {
        const char* name;
        i16 autoplaystate;
        bool gambleEnabled;
    };
    for (const Case& c : {Case{"autoplay off", 0, false}, Case{"autoplay on", 10, true}}) {
        SCOPED_TRACE(c.name);
        start();
        ASSERT_TRUE(started);
        sv().soundonoff = -1;
        platform.clearRecords();
        st().autoplaystate = c.autoplaystate;
        game->doublebutton->setEnabled(c.gambleEnabled);
        for (int i = 1; i <= 6; ++i) game->play[i]->setEnabled(false);
        for (int i = 1; i <= 5; ++i) game->payline[i]->setEnabled(false);
        game->COINSIN->setEnabled(false);
        game->notes->setEnabled(false);
        game->autoplayon->setEnabled(false);

        game->Mnupaylines_Click();
        game->lin_MouseMove(14);
        game->Btnreturn2game->click();

        EXPECT_FALSE(game->viewerOn());
        EXPECT_FALSE(game->Btnreturn2game->isVisible());
        EXPECT_TRUE(game->tmrlineflash->isActive());
        EXPECT_EQ(game->tmrautospin->isActive(), c.autoplaystate == 10);
        EXPECT_TRUE(visibleSegments().empty());
        for (int r = 1; r <= 5; ++r) {
            EXPECT_TRUE(game->reel[r]->isVisible()) << "reel " << r;
            EXPECT_TRUE(game->Picture[r]->isVisible()) << "reel window " << r;
        }
        for (int cell = 1; cell <= 15; ++cell) EXPECT_FALSE(game->flasher[cell]->isVisible()) << "cell " << cell;
        for (QWidget* b : gameButtons()) {
            if (b == game->doublebutton || b == game->autoplayon || b == game->autoplayoff) continue;
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        }
        EXPECT_TRUE(game->doublebutton->isVisible());
        EXPECT_EQ(game->doublebutton->isEnabled(), c.gambleEnabled) << "the gamble button keeps its state";
        EXPECT_EQ(game->autoplayon->isVisible(), c.autoplaystate == 0);
        EXPECT_EQ(game->autoplayoff->isVisible(), c.autoplaystate == 10);
        EXPECT_TRUE(game->autoplayon->isEnabled());
        for (QAction* m : gameMenus()) EXPECT_TRUE(m->isVisible()) << m->text().toStdString();
        for (int n = 1; n <= 25; ++n) {
            EXPECT_FALSE(game->lin[n]->isEnabled()) << "marker " << n;
            EXPECT_TRUE(game->lin[n]->isVisible()) << "marker " << n;
        }
        EXPECT_TRUE(game->lin[26]->isVisible());
        EXPECT_TRUE(game->keyPreview());
        EXPECT_TRUE(platform.played.empty());
    }
}

// The gamble panel stays over the viewer when the viewer is entered with a win at risk; closing
// the panel there (collecting, or a lost guess) must not bring the keyboard shortcuts back while
// the reels are away. Leaving the viewer does.
TEST_F(ViewerTest, AGambleClosedInTheViewerLeavesTheKeysOff) {
    struct Way {
        const char* name;
        std::function<void(Kivra&, TestPlatform&)> close;
        i32 bankAfter;
    };
    const Way ways[] = {
        {"take win", [](Kivra& g, TestPlatform&) { g.cancelbet->click(); }, 1040},
        {"lost guess",
         [](Kivra& g, TestPlatform& p) {
             p.rng.script.pushWhole(4, 1);  // the ace of hearts
             g.betblack->click();
         },
         1000},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        start();
        ASSERT_TRUE(started);
        sv().bank = 1040;
        const i32 games = sv().games;  // the first way's spin is in the store
        st().spinwin = 40;
        activate();
        game->doublebutton->setEnabled(true);
        game->doublebutton->click();
        game->Mnupaylines->trigger();
        ASSERT_TRUE(game->viewerOn());
        ASSERT_TRUE(game->pandouble->isVisible());

        way.close(*game, platform);
        ASSERT_FALSE(game->pandouble->isVisible());
        EXPECT_TRUE(game->viewerOn());
        EXPECT_FALSE(game->keyPreview());
        scriptPaidSpin({2, 6, 1, 1, 1});
        press(Qt::Key_Space);
        EXPECT_EQ(sv().games, games) << "no spin with the reels cleared away";
        EXPECT_EQ(sv().bank, way.bankAfter);

        game->Btnreturn2game->click();
        EXPECT_TRUE(game->keyPreview());
        press(Qt::Key_Space);
        EXPECT_EQ(sv().games, games + 1);
    }
}

TEST_F(ViewerTest, TheSpaceBarSpinsAgainAfterLeaving) {
    activate();
    game->Mnupaylines->trigger();
    QTest::mouseClick(game->Btnreturn2game, Qt::LeftButton);
    ASSERT_FALSE(game->viewerOn());
    scriptPaidSpin({2, 6, 1, 1, 1});
    press(Qt::Key_Space);
    EXPECT_EQ(sv().games, 1);
    EXPECT_EQ(sv().bank, 975);
}

}  // namespace
}  // namespace kivra
