// SPDX-License-Identifier: GPL-3.0-or-later
// The real game leaves as its "&exit" menu does when the system asks it to end: SIGTERM, SIGINT
// and SIGHUP all save the record.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Whether the process has a handler for the signal (the game installs them early in main()).
bool catches(qint64 pid, int sig) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (sig - 1)) & 1ULL;
    }
    return false;
}

class ExitSignals : public ::testing::TestWithParam<int> {};

TEST_P(ExitSignals, SaveTheRecordAndEnd) {
    const int sig = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString config = home.filePath(".config/kivraslot");
    ASSERT_TRUE(QDir().mkpath(config));
    const QString file = config + "/kivraslot.conf";
    {
        // Values the start-up corrects (payout 0 becomes 4, reel speed 0 becomes 1): they reach
        // the file only when the game saves on its way out.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[player1]\nbank=4321\nmachinepay=0\nreelspeed=0\ngames=3\n");
    }

    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    game.setProcessEnvironment(env);
    game.start(KIVRA_BINARY_DIR "/kivra", {});
    ASSERT_TRUE(game.waitForStarted(10000));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!catches(game.processId(), sig) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(catches(game.processId(), sig)) << "the game never took the signal in hand";
    ::kill(static_cast<pid_t>(game.processId()), sig);
    ASSERT_TRUE(game.waitForFinished(30000)) << "the game did not end";
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0);

    QSettings stored(file, QSettings::IniFormat);
    EXPECT_EQ(stored.value("player1/bank").toString(), "4321");
    EXPECT_EQ(stored.value("player1/machinepay").toString(), "4");
    EXPECT_EQ(stored.value("player1/reelspeed").toString(), "1");
    EXPECT_EQ(stored.value("player1/games").toString(), "3");
    EXPECT_EQ(stored.value("player1/currentplayer").toString(), "");
}

// Without a sound device the game plays silently and says so in one plain line; the sound
// library's own reports of its failed search stay off the terminal.
TEST(SoundDevice, NoneMeansOneLineAndSilence) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "alsa");  // the desktop's usual way, which finds no device here
    env.insert("ALSA_CONFIG_PATH", home.filePath("no-such-alsa.conf"));  // ... nor on a machine with one
    game.setProcessEnvironment(env);
    game.setProcessChannelMode(QProcess::SeparateChannels);
    game.start(KIVRA_BINARY_DIR "/kivra", {});
    ASSERT_TRUE(game.waitForStarted(10000));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!catches(game.processId(), SIGTERM) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // start-up readies the sounds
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
