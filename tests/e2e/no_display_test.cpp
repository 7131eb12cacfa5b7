// SPDX-License-Identifier: GPL-3.0-or-later
// The real game started where no display can be opened (from a console, over ssh without X
// forwarding, with DISPLAY naming a server that is not there): it says so in one line, naming
// DISPLAY and WAYLAND_DISPLAY, and ends with status 1 - not with Qt's abort and its advice to
// reinstall - having written nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(NoDisplay, OneLineAndStatusOne) {
    struct Case {
        const char* name;
        const char* display;  // nullptr: not set
    };
    // A display number no server answers on: Xvfb and X take the low ones.
    const Case cases[] = {{"nothing set", nullptr}, {"DISPLAY names no server", ":4711"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KIVRA_SEED"}) env.remove(name);
        if (c.display) env.insert("DISPLAY", c.display);
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        env.insert("SDL_AUDIODRIVER", "dummy");
        QProcess game;
        game.setProcessEnvironment(env);
        game.start(KIVRA_BINARY_DIR "/kivra", {});
        ASSERT_TRUE(game.waitForStarted(10000));
        ASSERT_TRUE(game.waitForFinished(30000));

        const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "the game crashed: " << errors.toStdString();
        EXPECT_EQ(game.exitCode(), 1);
        EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
        EXPECT_TRUE(errors.startsWith("kivra: no display could be opened")) << errors.toStdString();
        EXPECT_TRUE(errors.contains(c.display ? QString("DISPLAY=") + c.display : QString("DISPLAY is not set")))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains("WAYLAND_DISPLAY")) << errors.toStdString();
        EXPECT_FALSE(errors.contains("einstall")) << errors.toStdString();
        EXPECT_TRUE(game.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty())
            << "written: " << QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).join(", ").toStdString();
    }
}

}  // namespace
