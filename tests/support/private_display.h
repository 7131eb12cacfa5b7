// SPDX-License-Identifier: GPL-3.0-or-later
// A private X server for end-to-end tests (Xvfb on a display number it picks among the free ones),
// with xdotool to find, click and type into the real game's windows.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <string>

namespace kivra::test {

class PrivateDisplay {
public:
    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay() {
        if (xvfb_.state() == QProcess::NotRunning) return;
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(5000)) {
            xvfb_.kill();
            xvfb_.waitForFinished(5000);
        }
    }

    // Starts the server with one screen of the given size (e.g. "1024x768x24"); on failure returns
    // why, else an empty text.
    std::string start(const QString& screen = "1024x768x24") {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        xdotool_ = QStandardPaths::findExecutable("xdotool");
        if (xvfb.isEmpty()) return "Xvfb is missing: scripts/deps installs it (apt-get install xvfb)";
        if (xdotool_.isEmpty()) return "xdotool is missing: scripts/deps installs it (apt-get install xdotool)";
        xvfb_.setProgram(xvfb);
        xvfb_.setArguments({"-displayfd", "1", "-screen", "0", screen, "-dpi", "96", "-nolisten", "tcp", "-noreset"});
        xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
        xvfb_.start();
        if (!xvfb_.waitForStarted(10000)) return "Xvfb did not start";
        QByteArray number;
        QElapsedTimer t;
        t.start();
        while (!number.contains('\n') && t.elapsed() < 20000) {
            xvfb_.waitForReadyRead(500);
            number += xvfb_.readAllStandardOutput();
            if (xvfb_.state() == QProcess::NotRunning) return "Xvfb ended: " + xvfb_.readAllStandardError().toStdString();
        }
        if (!number.contains('\n')) return "Xvfb never told its display number";
        name_ = ":" + QString::fromLatin1(number.trimmed());
        return {};
    }

    const QString& name() const { return name_; }

    // Runs xdotool on this display; its output, or empty text when it failed or took too long.
    QString xdo(const QStringList& args, int timeoutMs = 10000) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", name_);
        p.setProcessEnvironment(env);
        p.start(xdotool_, args);
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished(1000);
            return {};
        }
        QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        while (out.endsWith('\n')) out.chop(1);  // blanks at the start of a window's name are its own
        return out;
    }

    // The visible windows of a process, as xdotool's window ids.
    QStringList windowsOf(qint64 pid) const {
        const QString found = xdo({"search", "--onlyvisible", "--pid", QString::number(pid)});
        return found.isEmpty() ? QStringList{} : found.split('\n');
    }

    // Waits up to `ms` for the process to show a window; its id, or empty text.
    QString waitForWindow(const QProcess& process, int ms = 30000) const {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && process.state() == QProcess::Running) {
            const QStringList windows = windowsOf(process.processId());
            if (!windows.isEmpty()) return windows.first();
            QThread::msleep(100);
        }
        return {};
    }

    QString windowName(const QString& window) const { return xdo({"getwindowname", window}); }

    // The window's size in the screen's pixels.
    QSize windowSize(const QString& window) const {
        const QString geometry = xdo({"getwindowgeometry", window});
        const auto at = geometry.indexOf("Geometry: ");
        if (at < 0) return {};
        const QString size = geometry.mid(at + 10).section('\n', 0, 0).trimmed();
        return QSize(size.section('x', 0, 0).toInt(), size.section('x', 1, 1).toInt());
    }

private:
    QProcess xvfb_;
    QString xdotool_, name_;
};

}  // namespace kivra::test
