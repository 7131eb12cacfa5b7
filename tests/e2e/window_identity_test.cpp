// SPDX-License-Identifier: GPL-3.0-or-later
// The real game's window as a task bar sees it on an X server: it carries the program's icon
// (_NET_WM_ICON, in the small sizes a task bar and a title bar draw) and names its launcher entry
// (packaging/kivra.desktop) by its class and by the desktop file, so that a dock ties the window
// to the entry it was started from.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>

#include <map>

#include "support/game_process.h"
#include "support/private_display.h"
#include "support/x11_client.h"

namespace kivra {
namespace {

// The launcher entry's key, as the package installs it.
QString desktopEntry(const char* key) {
    QFile f(KIVRA_SOURCE_DIR "/packaging/kivra.desktop");
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(QByteArray(key) + '=')) return QString::fromUtf8(line.mid(static_cast<int>(qstrlen(key)) + 1)).trimmed();
    return {};
}

TEST(WindowIdentity, IconAndLauncherEntry) {
    test::GameHome home;
    test::PrivateDisplay display;
    const std::string failed = display.start();
    ASSERT_TRUE(failed.empty()) << failed;
    QProcess game;
    ASSERT_TRUE(test::startGame(game, home.environment(display.name())));
    const QString window = display.waitForWindow(game);
    ASSERT_FALSE(window.isEmpty()) << game.readAllStandardError().toStdString();
    test::X11Client x(display.name());
    ASSERT_TRUE(x.failure().empty()) << x.failure();
    const unsigned long id = window.toULong();

    // The launcher entry: its file name and the class its windows announce.
    const QString entry = QFileInfo(KIVRA_SOURCE_DIR "/packaging/kivra.desktop").completeBaseName();
    const QString windowClass = desktopEntry("StartupWMClass");
    ASSERT_FALSE(windowClass.isEmpty());
    const auto wmClass = x.textProperty(id, "WM_CLASS");
    ASSERT_TRUE(wmClass.has_value());
    const QList<QByteArray> names = wmClass->split('\0');
    ASSERT_GE(names.size(), 2);
    EXPECT_EQ(QString::fromUtf8(names[0]), windowClass) << "the instance";
    EXPECT_EQ(QString::fromUtf8(names[1]), windowClass) << "the class";
    for (const char* property : {"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"})
        EXPECT_EQ(QString::fromUtf8(x.textProperty(id, property).value_or("(missing)")), entry) << property;

    // The icon: every image whole, the usual sizes there, each showing the program's picture (an
    // opaque middle on a transparent corner, as the embedded "icon" has).
    const auto icon = x.numbersProperty(id, "_NET_WM_ICON");
    ASSERT_TRUE(icon.has_value()) << "no _NET_WM_ICON";
    std::map<int, QImage> images;
    for (std::size_t at = 0; at + 2 <= icon->size();) {
        const auto w = static_cast<int>((*icon)[at]), h = static_cast<int>((*icon)[at + 1]);
        ASSERT_GT(w, 0);
        ASSERT_EQ(w, h);
        ASSERT_LE(at + 2 + static_cast<std::size_t>(w * h), icon->size()) << "an image runs past the end";
        QImage image(w, h, QImage::Format_ARGB32);
        for (int i = 0; i < w * h; ++i)
            image.setPixel(i % w, i / w, static_cast<QRgb>((*icon)[at + 2 + static_cast<std::size_t>(i)]));
        images[w] = image;
        at += 2 + static_cast<std::size_t>(w * h);
    }
    for (int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(images.count(size));
        const QImage& image = images[size];
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 64);
    }
    game.terminate();
    EXPECT_TRUE(game.waitForFinished(20000));
}

}  // namespace
}  // namespace kivra
