// SPDX-License-Identifier: GPL-3.0-or-later
// The real game leaves as its "&exit" menu does when the system asks it to end: SIGTERM, SIGINT
// and SIGHUP all save the record.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSettings>
#include <QString>
#include <csignal>

#include "support/game_process.h"

namespace kivra {
namespace {

using test::GameHome;

class ExitSignals : public ::testing::TestWithParam<int> {};

TEST_P(ExitSignals, SaveTheRecordAndEnd) {
    const int sig = GetParam();
    GameHome home;
    ASSERT_TRUE(home.valid());
    // Values the start-up corrects (payout 0 becomes 4, reel speed 0 becomes 1): they reach the
    // file only when the game saves on its way out.
    home.store("[player1]\nbank=4321\nmachinepay=0\nreelspeed=0\ngames=3\n");

    QProcess game;
    ASSERT_TRUE(test::startGame(game, home.environment()));
    ASSERT_TRUE(test::waitUntil([&] { return test::catches(game.processId(), sig); }, 30000))
        << "the game never took the signal in hand";
    ::kill(static_cast<pid_t>(game.processId()), sig);
    ASSERT_TRUE(game.waitForFinished(30000)) << "the game did not end";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0);

    QSettings stored(home.records(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("player1/bank").toString(), "4321");
    EXPECT_EQ(stored.value("player1/machinepay").toString(), "4");
    EXPECT_EQ(stored.value("player1/reelspeed").toString(), "1");
    EXPECT_EQ(stored.value("player1/games").toString(), "3");
    EXPECT_EQ(stored.value("player1/currentplayer").toString(), "");
}

// Without a sound device the game plays silently and says so in one plain line; the sound
// library's own reports of its failed search stay off the terminal.
TEST(SoundDevice, NoneMeansOneLineAndSilence) {
    GameHome home;
    ASSERT_TRUE(home.valid());
    QProcessEnvironment env = home.environment();
    env.insert("SDL_AUDIODRIVER", "alsa");  // the desktop's usual way, which finds no device here
    env.insert("ALSA_CONFIG_PATH", home.path() + "/no-such-alsa.conf");  // ... nor on a machine with one
    QProcess game;
    ASSERT_TRUE(test::startGame(game, env));
    test::waitUntil([&] { return test::catches(game.processId(), SIGTERM); }, 30000);
    QThread::msleep(500);  // start-up readies the sounds
    ::kill(static_cast<pid_t>(game.processId()), SIGTERM);
    ASSERT_TRUE(game.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
    EXPECT_FALSE(errors.contains("ALSA lib")) << errors.toStdString();
    EXPECT_EQ(errors.count("kivra: no sound device, playing silently"), 1) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, ExitSignals, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             return info.param == SIGTERM ? "SIGTERM" : info.param == SIGINT ? "SIGINT" : "SIGHUP";
                         });

}  // namespace
}  // namespace kivra
