// SPDX-License-Identifier: GPL-3.0-or-later
// The real game as a process for end-to-end tests: a home of its own (so its player records are
// the test's), on a private X display or offscreen, silent, and what it stored.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>

namespace kivra::test {

// A fresh home, as a new user's: the records are kept in .config/kivraslot/kivraslot.conf.
class GameHome {
public:
    GameHome() { QDir().mkpath(dir_.filePath(".config/kivraslot")); }
    bool valid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString records() const { return dir_.filePath(".config/kivraslot/kivraslot.conf"); }
    void store(const QByteArray& content) const {
        QFile f(records());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
    }
    QByteArray stored() const {
        QFile f(records());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no records)");
    }

    // The game's environment in this home: on the X display `display`, or offscreen when it is
    // empty; without sound.
    QProcessEnvironment environment(const QString& display = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"KIVRA_SEED", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR",
                                 "WAYLAND_DISPLAY"})
            env.remove(name);
        env.insert("HOME", path());
        env.insert("XDG_CONFIG_HOME", dir_.filePath(".config"));
        env.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
        QDir().mkpath(dir_.filePath("runtime"));
        QFile::setPermissions(dir_.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert("SDL_AUDIODRIVER", "dummy");
        if (display.isEmpty()) {
            env.insert("QT_QPA_PLATFORM", "offscreen");
        } else {
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("DISPLAY", display);
        }
        return env;
    }

private:
    QTemporaryDir dir_;
};

// Starts the game; false when it did not start.
inline bool startGame(QProcess& game, const QProcessEnvironment& env) {
    game.setProcessEnvironment(env);
    game.setProcessChannelMode(QProcess::SeparateChannels);
    game.start(KIVRA_BINARY_DIR "/kivra", {});
    return game.waitForStarted(10000);
}

// Whether the process has a handler for the signal; the game installs them early in main(), once
// its display is open.
inline bool catches(qint64 pid, int sig) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (sig - 1)) & 1ULL;
    }
    return false;
}

inline bool waitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QThread::msleep(25);
    }
    return true;
}

// Ends a game left running by a failed test.
inline void endGame(QProcess& game) {
    if (game.state() == QProcess::NotRunning) return;
    game.kill();
    game.waitForFinished(5000);
}

}  // namespace kivra::test
