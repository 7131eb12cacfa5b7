// SPDX-License-Identifier: GPL-3.0-or-later
// Every message box the game can show, from every one of its windows, is readable: each is shown
// as the desktop shows it (the same box, over the same window, under the same style sheets),
// grabbed, and its words measured against their background from the grabbed pixels - a contrast
// of at least 4.5:1. The options window's style once dressed its own labels so that a message it
// showed was near-white on light grey.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <map>

#include "support/game_fixture.h"
#include "views/options_window.h"
#include "views/secondary_windows.h"

namespace kivra {
namespace {

using test::GameTest;

double luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Words in an area of a grab: their background is the area's commonest colour, their colour the
// one that stands out from it most (the middle of a stroke, where anti-aliasing leaves the ink
// itself).
struct Reading {
    double contrast = 1;
    int inked = 0;  // pixels that stand out from the background at all
};

Reading read(const QImage& shot, const QRect& area) {
    std::map<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++count[shot.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, n] : count)
        if (n > most) most = n, background = colour;
    Reading r;
    for (const auto& [colour, n] : count) {
        const double c = contrast(colour, background);
        r.contrast = std::max(r.contrast, c);
        if (c >= 1.5) r.inked += n;
    }
    return r;
}

class MessageContrast : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform.onShownBox = [this](QMessageBox& box) { measure(box); };
    }
    void TearDown() override {
        platform.onShownBox = nullptr;
        if (QFileInfo(platform.storeFile()).isDir()) QDir(platform.storeFile()).removeRecursively();
        GameTest::TearDown();
    }

    void measure(QMessageBox& box) {
        ++boxesShown;
        const QImage shot = box.grab().toImage();
        const QString text = box.text().section('\n', 0, 0);
        SCOPED_TRACE("\"" + text.toStdString() + "\" over " +
                     (box.parentWidget() ? box.parentWidget()->objectName().toStdString() : "nothing"));
        auto* words = box.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(words, nullptr);
        const QRect area(words->mapTo(&box, QPoint(0, 0)) * shot.devicePixelRatio(), words->size() * shot.devicePixelRatio());
        const Reading message = read(shot, area.intersected(shot.rect()));
        EXPECT_GT(message.inked, 50) << "the words are not drawn at all";
        EXPECT_GE(message.contrast, 4.5) << "the message's words";
        for (QAbstractButton* button : box.buttons()) {
            // The caption, to the right of the button's little picture.
            const QRect face(button->mapTo(&box, QPoint(0, 0)), button->size());
            const QRect caption = QRect(face.center().x(), face.top() + 4, face.width() / 2 - 4, face.height() - 8);
            const QRect scaled(caption.topLeft() * shot.devicePixelRatio(), caption.size() * shot.devicePixelRatio());
            const Reading r = read(shot, scaled.intersected(shot.rect()));
            EXPECT_GT(r.inked, 5) << button->text().toStdString() << " shows no caption";
            EXPECT_GE(r.contrast, 4.5) << "the caption of " << button->text().toStdString();
        }
    }

    // The records cannot be saved: a folder stands where their file should be.
    void spoilTheStore() {
        QFile::remove(platform.storeFile());
        ASSERT_TRUE(QDir().mkpath(platform.storeFile()));
    }
    template <class W>
    W* shown() {
        for (W* w : game->findChildren<W*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
    Frmkivraoptions* openOptions() {
        test::clickMenu(*game, game->mnuplayer);
        return shown<Frmkivraoptions>();
    }

    // The window of kind W, opened by its menu entry and in use, when the game is closed and its
    // last save fails.
    template <class W>
    void closeWhileInUse(QAction* opens) {
        test::clickMenu(*game, opens);
        W* window = shown<W>();
        ASSERT_NE(window, nullptr);
        test::activate(*window);
        spoilTheStore();
        game->close();
    }

    int boxesShown = 0;
};

TEST_F(MessageContrast, EveryMessageFromEveryWindowIsReadable) {
    struct Message {
        const char* name;
        std::function<void()> show;
    };
    const Message messages[] = {
        {"the autoplay notice, over the main window",
         [this] { test::clickWithMouse(console().autoplayon); }},
        {"\"Nothing Entered\", over the options window",
         [this] {
             Frmkivraoptions* w = openOptions();
             ASSERT_NE(w, nullptr);
             test::pressKey(*w, Qt::Key_Return);
         }},
        {"\"Name Too Long\", over the options window",
         [this] {
             Frmkivraoptions* w = openOptions();
             ASSERT_NE(w, nullptr);
             test::clickWithMouse(w->player1);
             test::typeText(*w, "Thirteen char");
             test::pressKey(*w, Qt::Key_Return);
         }},
        {"the question before deleting a player's details, over the options window",
         [this] {
             Frmkivraoptions* w = openOptions();
             ASSERT_NE(w, nullptr);
             test::clickWithMouse(w->Btndeletedetails);
         }},
        {"a save that fails, while the main window is in use",
         [this] {
             spoilTheStore();
             test::clickWithMouse(console().notes);
         }},
        {"a save that fails, while the options window is in use",
         [this] {
             spoilTheStore();
             ASSERT_NE(openOptions(), nullptr);
         }},
        {"the last save fails, while the About window is in use",
         [this] { closeWhileInUse<Aboutkivra>(game->mnuabout); }},
        {"the last save fails, while the pay table is in use",
         [this] { closeWhileInUse<Kivrapays>(game->mnuptble); }},
        {"the large-fonts message, before any window",
         [this] {
             game.reset();
             platform.dpi = 120;
             start();
         }},
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(m.name);
        platform.dpi = 96;
        if (QFileInfo(platform.storeFile()).isDir()) QDir(platform.storeFile()).removeRecursively();
        start();
        boxesShown = 0;
        m.show();
        EXPECT_EQ(boxesShown, 1) << "the message did not show";
    }
}

}  // namespace
}  // namespace kivra
