// SPDX-License-Identifier: GPL-3.0-or-later
// Two real copies of the game on one player's records. Each keeps its record in memory and stores
// it whole, so two copies playing the same records would store over each other's work: the second
// copy brings the first one's window forward (or, where the first cannot come forward, says that
// the game is already running) and ends with status 0 having written nothing. A copy that was
// killed keeps no one out, and records kept elsewhere play side by side.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSettings>

#include "support/game_process.h"
#include "support/private_display.h"
#include "support/x11_client.h"

namespace kivra {
namespace {

using test::GameHome;

// Fast Money, on the main window's form (below its menu bar, which is `menu` pixels high).
constexpr int kFastMoneyX = 582 + 44, kFastMoneyY = 503 + 20;

class OneCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.valid());
        // The autoplay notice was seen before; 100 coins of credit.
        home_.store("[notice]\nautoplay=-1\n[player1]\nbank=100\namountinvested=100\nmachinepay=4\nreelspeed=1\n");
    }
    void TearDown() override {
        for (QProcess* p : {&first_, &second_}) test::endGame(*p);
    }
    void startX() {
        const std::string failed = display_.start();
        ASSERT_TRUE(failed.empty()) << failed;
    }
    QString bank() const { return QSettings(home_.records(), QSettings::IniFormat).value("player1/bank").toString(); }

    GameHome home_;
    test::PrivateDisplay display_;
    QProcess first_, second_;
};

TEST_F(OneCopy, TheSecondBringsTheFirstForwardAndWritesNothing) {
    startX();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(test::startGame(first_, home_.environment(display_.name())));
    const QString window = display_.waitForWindow(first_);
    ASSERT_FALSE(window.isEmpty()) << "the first copy showed no window: " << first_.readAllStandardError().toStdString();
    QThread::msleep(300);  // start-up's last steps after the window shows
    const int menu = std::max(0, display_.windowSize(window).height() - 602);
    display_.xdo({"mousemove", "--window", window, QString::number(kFastMoneyX), QString::number(kFastMoneyY + menu),
                  "click", "1"});
    ASSERT_TRUE(test::waitUntil([this] { return bank() == "5100"; }, 5000)) << "Fast Money was not stored";

    // The player turned to another program meanwhile.
    test::X11Client x(display_.name());
    ASSERT_TRUE(x.failure().empty()) << x.failure();
    x.dropFocus();
    ASSERT_NE(x.focus(), window.toULong());
    const QByteArray before = home_.stored();

    ASSERT_TRUE(test::startGame(second_, home_.environment(display_.name())));
    ASSERT_TRUE(second_.waitForFinished(20000)) << "the second copy did not end";
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0) << second_.readAllStandardError().toStdString();
    EXPECT_EQ(x.focus(), window.toULong()) << "the first copy's window did not come forward";
    EXPECT_EQ(home_.stored(), before) << "the second copy wrote to the records";
    EXPECT_EQ(first_.state(), QProcess::Running) << "the first copy plays on";

    // The first copy leaves: the records hold its work.
    first_.terminate();
    ASSERT_TRUE(first_.waitForFinished(20000));
    EXPECT_EQ(bank(), "5100");
}

// The first copy has no window the desktop can bring forward (it runs offscreen here, as under a
// compositor that lets no program take the focus): the second says in one message that the game
// is already running, and ends when the player has read it.
TEST_F(OneCopy, WhereTheFirstCannotComeForwardTheSecondSaysSo) {
    startX();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(test::startGame(first_, home_.environment()));
    ASSERT_TRUE(test::waitUntil([this] { return test::catches(first_.processId(), SIGTERM); }, 30000));
    QThread::msleep(500);
    const QByteArray before = home_.stored();

    ASSERT_TRUE(test::startGame(second_, home_.environment(display_.name())));
    const QString message = display_.waitForWindow(second_);
    ASSERT_FALSE(message.isEmpty()) << "no message: " << second_.readAllStandardError().toStdString();
    EXPECT_EQ(display_.windowName(message), "Dedir_Kivra");
    EXPECT_EQ(display_.windowsOf(second_.processId()).size(), 1) << "one message, and no game window";
    display_.xdo({"windowfocus", "--sync", message});
    display_.xdo({"key", "--window", message, "Return"});
    ASSERT_TRUE(second_.waitForFinished(20000)) << "the second copy did not end once its message was read";
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(home_.stored(), before);
    EXPECT_EQ(first_.state(), QProcess::Running);
}

// The lock of a copy that was killed (the system's kill, a power cut) is no lock: the next copy
// plays and stores its record. Records in another folder are other records: they play side by
// side with the first.
TEST_F(OneCopy, AKilledCopyKeepsNoOneOutAndOtherRecordsPlayAlongside) {
    ASSERT_TRUE(test::startGame(first_, home_.environment()));
    ASSERT_TRUE(test::waitUntil([this] { return test::catches(first_.processId(), SIGTERM); }, 30000));

    GameHome elsewhere;
    elsewhere.store("[player1]\nbank=7\n");
    ASSERT_TRUE(test::startGame(second_, elsewhere.environment()));
    ASSERT_TRUE(test::waitUntil([this] { return test::catches(second_.processId(), SIGTERM); }, 30000))
        << "a copy on other records did not start: " << second_.readAllStandardError().toStdString();
    second_.terminate();
    ASSERT_TRUE(second_.waitForFinished(20000));
    EXPECT_EQ(QSettings(elsewhere.records(), QSettings::IniFormat).value("player1/bank").toString(), "7");

    first_.kill();
    ASSERT_TRUE(first_.waitForFinished(10000));
    // Values the start-up corrects reach the file only when the new copy stores its record.
    home_.store("[player1]\nbank=4321\nmachinepay=0\nreelspeed=0\n");
    ASSERT_TRUE(test::startGame(second_, home_.environment()));
    ASSERT_TRUE(test::waitUntil([this] { return test::catches(second_.processId(), SIGTERM); }, 30000));
    QThread::msleep(1000);
    ASSERT_EQ(second_.state(), QProcess::Running) << "the killed copy's lock kept the next one out";
    second_.terminate();
    ASSERT_TRUE(second_.waitForFinished(20000));
    EXPECT_EQ(second_.exitCode(), 0);
    QSettings stored(home_.records(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("player1/bank").toString(), "4321");
    EXPECT_EQ(stored.value("player1/machinepay").toString(), "4");
    EXPECT_EQ(stored.value("player1/reelspeed").toString(), "1");
}

}  // namespace
}  // namespace kivra
