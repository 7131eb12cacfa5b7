// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the real game's main window from its title bar, as the window manager asks it to (a
// WM_DELETE_WINDOW message to the window on a private X server), while another of the game's
// windows waits for the player: the autoplay notice, the options window, a message of the options
// window. Closing is never refused: each time the game ends with status 0 and has stored the
// record as "&exit" does. While a message waits, a click on the main window does nothing.
#include <gtest/gtest.h>

#include <QSettings>

#include <functional>

#include "support/game_process.h"
#include "support/private_display.h"
#include "support/x11_client.h"

namespace kivra {
namespace {

using test::GameHome;

// Places on the main window's form (below its menu bar), in pixels.
struct Spot {
    int x, y;
};
constexpr Spot kFastMoney{582 + 44, 503 + 20};
constexpr Spot kAutoplayOn{492 + 44, 463 + 20};
constexpr Spot kBet1{42 + 44, 503 + 20};
// The "Options" menu, in the menu bar above the form (after "about", "Paytable" and "PayLines").
constexpr Spot kOptionsMenu{326, -10};  // the fifth menu: about, Paytable, PayLines, History, Options

class WindowManagerClose : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(home_.valid());
        const std::string failed = display_.start();
        ASSERT_TRUE(failed.empty()) << failed;
    }
    void TearDown() override { test::endGame(game_); }

    void click(Spot s) {
        display_.xdo({"mousemove", "--window", window_, QString::number(s.x), QString::number(s.y + menu_), "click", "1"});
    }
    // The game's window named `name`, once it shows; empty when it never did.
    QString waitForWindowNamed(const QString& name) {
        QString found;
        test::waitUntil(
            [&] {
                for (const QString& w : display_.windowsOf(game_.processId()))
                    if (display_.windowName(w) == name) found = w;
                return !found.isEmpty();
            },
            10000);
        return found;
    }
    QString stored(const char* key) const {
        return QSettings(home_.records(), QSettings::IniFormat).value(QString("player1/") + key).toString();
    }

    GameHome home_;
    test::PrivateDisplay display_;
    QProcess game_;
    QString window_;
    int menu_ = 0;
};

TEST_F(WindowManagerClose, EndsTheGameWhateverWindowWaits) {
    struct Case {
        const char* name;
        const char* notice;  // the stored autoplay notice flag
        std::function<void(WindowManagerClose&)> open;
        const char* waiting;  // the caption of the window that then waits for the player
    };
    const Case cases[] = {
        {"the autoplay notice", "0", [](WindowManagerClose& t) { t.click(kAutoplayOn); }, "Dedir_Kivra"},
        {"the options window", "-1", [](WindowManagerClose& t) { t.click(kOptionsMenu); }, "Kivra Options"},
        {"a message of the options window", "-1",
         [](WindowManagerClose& t) {
             t.click(kOptionsMenu);
             const QString options = t.waitForWindowNamed("Kivra Options");
             t.display_.xdo({"windowfocus", "--sync", options});
             t.display_.xdo({"key", "--window", options, "Return"});  // an empty name: "Nothing Entered"
         },
         "Dedir_kivra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values the start-up corrects reach the file only when the game stores its record.
        home_.store(QByteArray("[notice]\nautoplay=") + c.notice + "\n[player1]\nbank=100\namountinvested=100\n"
                    "machinepay=0\nreelspeed=0\n");
        ASSERT_TRUE(test::startGame(game_, home_.environment(display_.name())));
        window_ = display_.waitForWindow(game_);
        ASSERT_FALSE(window_.isEmpty()) << game_.readAllStandardError().toStdString();
        QThread::msleep(300);
        menu_ = std::max(0, display_.windowSize(window_).height() - 602);
        click(kFastMoney);
        ASSERT_TRUE(test::waitUntil([this] { return stored("bank") == "5100"; }, 5000));

        c.open(*this);
        const QString waiting = waitForWindowNamed(c.waiting);
        ASSERT_FALSE(waiting.isEmpty()) << "no window \"" << c.waiting << "\" opened";
        if (QString(c.waiting).startsWith("Dedir")) {
            // The message waits for its answer: the main window takes no click meanwhile.
            click(kFastMoney);
            click(kBet1);
        }

        test::X11Client x(display_.name());
        ASSERT_TRUE(x.failure().empty()) << x.failure();
        ASSERT_TRUE(x.askToClose(window_.toULong()));
        ASSERT_TRUE(game_.waitForFinished(15000)) << "the close was refused";
        EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(game_.exitCode(), 0) << game_.readAllStandardError().toStdString();
        EXPECT_EQ(stored("bank"), "5100");
        EXPECT_EQ(stored("amountinvested"), "5100") << "a click went through while a message waited";
        EXPECT_EQ(stored("games"), "0");
        EXPECT_EQ(stored("machinepay"), "4") << "the record was not stored as \"&exit\" stores it";
        EXPECT_EQ(stored("reelspeed"), "1");
    }
}

}  // namespace
}  // namespace kivra
