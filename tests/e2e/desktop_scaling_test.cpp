// SPDX-License-Identifier: GPL-3.0-or-later
// The real game on scaled desktops, in a private X server. Qt keeps a logical resolution of 96 dots
// per inch on a 125 % or 200 % desktop and scales the whole window, so the game plays there; only
// a desktop whose logical resolution is not 96 (large fonts without scaling) gets the large-fonts
// message, and then the program ends without writing anything, whether the player closes the
// message or the system asks the program to end while it shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "support/private_display.h"

namespace {

using kivra::test::PrivateDisplay;

const QString kLargeFontsTitle = "               LARGE FONTS BEING USED !!!";
const QByteArray kStored = "[player1]\nbank=4321\nmachinepay=3\nreelspeed=8\ngames=3\ncurrentplayer=Ann\n";

class DesktopScaling : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        const std::string failed = display_.start("2048x1536x24");
        ASSERT_TRUE(failed.empty()) << failed;
        ASSERT_TRUE(QDir().mkpath(home_.filePath(".config/kivraslot")));
        QFile f(storeFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kStored);
    }
    void TearDown() override {
        if (game_.state() == QProcess::NotRunning) return;
        game_.kill();
        game_.waitForFinished(5000);
    }

    QString storeFile() const { return home_.filePath(".config/kivraslot/kivraslot.conf"); }
    QByteArray stored() const {
        QFile f(storeFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

    // Starts the game with the desktop's resolution settings; its first window, or empty text.
    QString startGame(const QStringList& settings) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "KIVRA_SEED"})
            env.remove(name);
        for (const QString& s : settings) env.insert(s.section('=', 0, 0), s.section('=', 1));
        env.insert("HOME", home_.path());
        env.insert("XDG_CONFIG_HOME", home_.filePath(".config"));
        env.insert("XDG_RUNTIME_DIR", home_.filePath("runtime"));
        env.insert("DISPLAY", display_.name());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("SDL_AUDIODRIVER", "dummy");
        game_.setProcessEnvironment(env);
        game_.setProcessChannelMode(QProcess::MergedChannels);
        game_.start(KIVRA_BINARY_DIR "/kivra", {});
        if (!game_.waitForStarted(10000)) return {};
        return display_.waitForWindow(game_);
    }

    QTemporaryDir home_;
    PrivateDisplay display_;
    QProcess game_;
};

TEST_F(DesktopScaling, ADesktopAtTwiceTheResolutionPlaysInAScaledWindow) {
    const QString window = startGame({"QT_FONT_DPI=192"});
    ASSERT_FALSE(window.isEmpty()) << "no window: " << game_.readAll().toStdString();
    QThread::msleep(300);
    EXPECT_EQ(display_.windowName(window), "Current Player       Ann");
    EXPECT_EQ(display_.windowsOf(game_.processId()).size(), 1) << "no message besides the game";
    const QSize size = display_.windowSize(window);
    EXPECT_EQ(size.width(), 2 * 813) << "the whole window is drawn at twice its size";
    EXPECT_GE(size.height(), 2 * 602);
}

// How the large-fonts message ends: closed by the player, or the program asked to end by a signal
// while it shows.
struct Ending {
    const char* name;
    int signal;  // 0: the player presses Enter on the message
};

class LargeFonts : public DesktopScaling, public ::testing::WithParamInterface<Ending> {};

TEST_P(LargeFonts, OnlyTheMessageShowsAndTheStoreStaysAsItWas) {
    const QString window = startGame({"QT_ENABLE_HIGHDPI_SCALING=0", "QT_FONT_DPI=120"});
    ASSERT_FALSE(window.isEmpty()) << "no window: " << game_.readAll().toStdString();
    EXPECT_EQ(display_.windowName(window), kLargeFontsTitle);
    QThread::msleep(300);
    EXPECT_EQ(display_.windowsOf(game_.processId()).size(), 1) << "the game's window never shows";

    if (GetParam().signal != 0) {
        ::kill(static_cast<pid_t>(game_.processId()), GetParam().signal);
    } else {
        display_.xdo({"windowactivate", "--sync", window});
        display_.xdo({"key", "--window", window, "Return"});
    }
    ASSERT_TRUE(game_.waitForFinished(15000)) << "the program did not end";
    const std::string said = game_.readAll().toStdString();
    EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(game_.exitCode(), 0) << said;
    EXPECT_EQ(stored(), kStored) << "the store is left byte for byte as it was";
}

INSTANTIATE_TEST_SUITE_P(Endings, LargeFonts,
                         ::testing::Values(Ending{"Enter", 0}, Ending{"SIGTERM", SIGTERM}, Ending{"SIGINT", SIGINT},
                                           Ending{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
