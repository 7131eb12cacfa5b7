// SPDX-License-Identifier: GPL-3.0-or-later
#include "review.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <iterator>

#include "core/reel_strips.h"
#include "kit.h"
#include "pictures.h"

namespace kivra::art::sym {

namespace {

// Sheets keeps the art folder and the review folder, and records every picture name that failed to
// load. Its grid() and save() methods write PNG sheets into the review folder. A single instance
// is shared by all the sheets, so missing() gathers failures from all of them.
class Sheets {
public:
    // Creates the review folder, together with any parent folders, before any sheet is saved into
    // it.
    Sheets(QString artDir, QString reviewDir) : art_(std::move(artDir)), out_(std::move(reviewDir)) {
        QDir().mkpath(out_);
    }

    const QString& artDir() const { return art_; }

    QImage load(const QString& name, bool doubled = false) const {
        QImage image(art_ + "/" + name + (doubled ? "@2x.png" : ".png"));
        if (image.isNull()) {
            missing_ << name;
            image = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::red);
        }
        // drawImage sizes a picture by its device pixel ratio. Forcing the ratio to 1 makes one
        // file pixel one sheet pixel, and matches the width() and height() values that grid() uses
        // for its cells.
        image.setDevicePixelRatio(1);  // show @2x pictures at their full pixel size
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // A grid of pictures with their names underneath, on `ground`.
    bool grid(const QString& file, const QStringList& names, int perRow, QRgb ground, bool doubled = false,
              const std::function<QImage(const QString&)>& loader = {}) {
        // Every picture is loaded first, because each cell is as large as the widest and the
        // tallest picture in the list.
        std::vector<QImage> images;
        int cw = 0, ch = 0;
        for (const QString& n : names) {
            images.push_back(loader ? loader(n) : load(n, doubled));
            cw = qMax(cw, images.back().width());
            ch = qMax(ch, images.back().height());
        }
        // Rounds up. For example, 12 names at 6 per row give 2 rows, and 13 names give 3.
        const int rows = (names.size() + perRow - 1) / perRow;
        // Each cell gets a 12-pixel gutter. The extra 26 pixels of height hold the 18-pixel label,
        // which starts 2 pixels below the tallest picture.
        const int cellW = cw + 12, cellH = ch + 26;
        // The extra 12 is the left and top margin. For example, 125-pixel pictures at 6 per row
        // give cells 137 wide and a sheet 6·137+12 = 834 wide.
        QImage sheet(perRow * cellW + 12, rows * cellH + 12, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(ground));
        QPainter p(&sheet);
        p.setFont(QFont(sans(9).family, 9));
        for (int i = 0; i < names.size(); ++i) {
            const int x = 12 + (i % perRow) * cellW, y = 12 + (i / perRow) * cellH;
            p.drawImage(x, y, images[i]);
            // The label colour follows the ground's grey level. On black (grey 0) labels are light
            // grey. On 0x406040 the grey level is 80, so labels are light there too.
            p.setPen(qGray(ground) > 128 ? Qt::black : QColor(0xdd, 0xdd, 0xdd));
            p.drawText(QRect(x, y + ch + 2, cw, 18), Qt::AlignLeft | Qt::AlignTop, names[i]);
        }
        // The painter must finish before the image is saved.
        p.end();
        // Returns the result of QImage::save. The PNG format follows from the file suffix.
        return sheet.save(out_ + "/" + file);
    }

    // Draws each later layer at the origin over the first one. The result keeps the first layer's
    // size, and the list needs at least one entry.
    QImage stack(const QStringList& layers) const {
        QImage base = load(layers.front());
        QPainter p(&base);
        for (int i = 1; i < layers.size(); ++i) p.drawImage(0, 0, load(layers[i]));
        return base;
    }

    bool save(const QImage& image, const QString& file) const { return image.save(out_ + "/" + file); }
    // Holds one entry per failed load, in order. A picture used on several sheets is listed once
    // for each time it failed.
    const QStringList& missing() const { return missing_; }

private:
    QString art_, out_;
    // Mutable so that the const load() can still record failures.
    mutable QStringList missing_;
};

// Builds names from `stem` plus each number from `from` to `to`, inclusive, zero-padded to `width`
// digits (0 means no padding). For example, ("wheel_", 1, 3, 2) gives wheel_01, wheel_02,
// wheel_03. If from > to, the list is empty.
QStringList numbered(const QString& stem, int from, int to, int width = 0) {
    QStringList names;
    for (int i = from; i <= to; ++i) names << stem + QString("%1").arg(i, width, 10, QChar('0'));
    return names;
}

}  // namespace

// Each step ANDs its result into `ok`, so every sheet is still attempted after a failure. The
// function returns true only if every save succeeded, every icon was present at its exact size,
// and no picture was missing.
bool writeReviewSheets(const QString& artDir, const QString& reviewDir) {
    Sheets sheets(artDir, reviewDir);
    bool ok = true;
    QStringList symbols;
    // One picture name per symbol, in the order of kAllSymbols.
    for (Symbol s : kAllSymbols) symbols << symbolPictureName(s);
    ok &= sheets.grid("symbols_1x.png", symbols, 6, 0x000000);
    ok &= sheets.grid("symbols_2x.png", symbols, 4, 0x000000, true);
    // The 1x pixels blown up, to judge what most players actually see.
    const auto blownUp = [&](const QString& n) { return sheets.load(n).scaled(375, 375, Qt::IgnoreAspectRatio, Qt::FastTransformation); };
    // `mid` takes the first six names here and the next six on the following line. A supplied
    // loader takes the place of load(), so the doubled flag plays no part.
    ok &= sheets.grid("symbols_1x_zoom_a.png", symbols.mid(0, 6), 3, 0x000000, false, blownUp);
    ok &= sheets.grid("symbols_1x_zoom_b.png", symbols.mid(6, 6), 3, 0x000000, false, blownUp);

    // A reel's strip as the game draws it: its cells, each its symbol's picture.
    const auto strip = [&](int reel) {
        // Cell c of the strip is drawn at y = 125·(c−1), and cells are numbered from 1 up to
        // kPictureCells.
        QImage image(125, 125 * kPictureCells, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        for (int c = 1; c <= kPictureCells; ++c) p.drawImage(QPoint(0, 125 * (c - 1)), sheets.load(symbolPictureName(pictureCell(reel, c))));
        return image;
    };
    // The reel window as a player sees it: three cells of each reel, at a few stops.
    for (int stop : {1, 8, 15, 22}) {
        // The window is 5·125+6·8 = 673 wide, with five 125-pixel columns and an 8-pixel gap
        // before, between and after them. So reel r starts at x = 8+(r−1)·133.
        QImage window(5 * 125 + 6 * 8, 3 * 125 + 16, QImage::Format_ARGB32_Premultiplied);
        window.fill(0xff000000);
        QPainter p(&window);
        for (int reel = 1; reel <= 5; ++reel) {
            // The copy starts at y = stop·125 and is three cells tall. Because cell c begins at
            // 125·(c−1), stop 8 shows cells 9, 10 and 11.
            p.drawImage(QPoint(8 + (reel - 1) * 133, 8), strip(reel).copy(0, stop * 125, 125, 375));
        }
        p.end();
        ok &= sheets.save(window, QString("window_stop%1.png").arg(stop));
    }
    {
        // The same column layout as the window, but each column holds the first 1000 pixels of its
        // strip, which is eight cells.
        QImage tops(5 * 133 + 8, 8 * 125 + 16, QImage::Format_ARGB32_Premultiplied);
        tops.fill(0xff000000);
        QPainter p(&tops);
        for (int reel = 1; reel <= 5; ++reel)
            p.drawImage(QPoint(8 + (reel - 1) * 133, 8), strip(reel).copy(0, 0, 125, 1000));
        p.end();
        ok &= sheets.save(tops, "strips_top.png");
    }

    // Wheel frames are zero-padded to two digits. The empty cell is added at the end.
    ok &= sheets.grid("wheel.png", numbered("wheel_", 1, kWheelFrames, 2) << "cell_empty", 6, 0x000000);
    ok &= sheets.grid("cabinet.png", numbered("cabinet_", 1, kCabinetFrames), 4, 0x000000);
    QStringList badges;
    // Builds frames 1 to 4 of each multiplier, from badge_x2_1 to badge_x10_4. That is 16 names,
    // and at 4 per row each multiplier takes one row.
    for (int m : {2, 3, 5, 10}) badges << numbered(QString("badge_x%1_").arg(m), 1, 4);
    ok &= sheets.grid("badges_over_cabinet.png", badges, 4, 0x000000, false,
                      [&](const QString& n) { return sheets.stack({"cabinet_1", n}); });
    ok &= sheets.grid("badges_alone.png", badges, 4, 0x406040);
    ok &= sheets.grid("badges_2x.png", numbered("badge_x10_", 1, 4) << "badge_x2_1", 5, 0x000000, true);

    ok &= sheets.grid("dice.png", numbered("die_tumble_", 1, kTumbleFrames) << numbered("die_face_", 1, 6), 8,
                      pal::feltTop);
    ok &= sheets.grid("dice_2x.png", numbered("die_tumble_", 1, kTumbleFrames) << numbered("die_face_", 1, 6), 8,
                      pal::feltTop, true);
    ok &= sheets.grid("cards.png", numbered("card_", 1, 5) << numbered("suit_", 1, 4), 5, pal::feltTop);
    ok &= sheets.grid("cards_2x.png", numbered("card_", 1, 5), 5, pal::feltTop, true);
    // The suits are shrunk to 24×24 with smooth filtering.
    ok &= sheets.grid("suits_small.png", numbered("suit_", 1, 4), 4, 0x101018, false, [&](const QString& n) {
        return sheets.load(n).scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    });

    // The desktop's icons as a panel and a menu show them, on a dark and a light ground, each at
    // its own size; under them the small ones magnified four times, pixel by pixel.
    const auto column = [](int n) { return (n <= 64 ? 4 * n : n) + 8; };
    // Each column is n+8 wide. For sizes up to 64 it is 4n+8 instead, to fit the magnified copy.
    // For example, 48 gives 200 and 128 gives 136. The leading 8 is the left margin.
    int width = 8;
    for (int n : kDesktopIconSizes) width += column(n);
    // The height holds two rows sized for a 512-pixel icon, the dark one and the light one, each
    // followed by 8 pixels. Below them is room for a 4× copy of up to 64 pixels, plus a margin.
    QImage icons(width, 8 + 2 * (512 + 8) + 4 * 64 + 8, QImage::Format_ARGB32_Premultiplied);
    icons.fill(0xff303040);
    {
        QPainter p(&icons);
        // The light ground starts at y = 8+512+4 = 524 and is 520 tall, so it sits behind the
        // second row of icons, which starts at 528.
        p.fillRect(QRect(0, 8 + 512 + 4, icons.width(), 512 + 8), QColor(0xee, 0xee, 0xe8));
        int x = 8;
        // The list of sizes is walked from its end, so its last size takes the leftmost column.
        for (int i = int(std::size(kDesktopIconSizes)) - 1; i >= 0; --i) {
            const int n = kDesktopIconSizes[i];
            const QString file = QString("hicolor/%1x%1/apps/kivra.png").arg(n);
            QImage icon(sheets.artDir() + "/" + file);
            // A file that is absent or not exactly n×n is reported and clears `ok`. Because
            // `continue` also skips the advance of x, no empty column is left for it.
            if (icon.isNull() || icon.width() != n || icon.height() != n) {
                std::fprintf(stderr, "review: missing or misshapen %s\n", qPrintable(file));
                ok = false;
                continue;
            }
            p.drawImage(x, 8, icon);
            p.drawImage(x, 8 + 512 + 8, icon);
            // Drawing into a rect 4n on a side scales the icon up four times.
            if (n <= 64) p.drawImage(QRect(x, 8 + 2 * (512 + 8), 4 * n, 4 * n), icon);
            x += column(n);
        }
    }
    ok &= sheets.save(icons, "icon_sizes.png");

    for (const QString& n : sheets.missing()) std::fprintf(stderr, "review: missing picture %s\n", qPrintable(n));
    // Missing pictures make the run fail even when every file was saved.
    return ok && sheets.missing().isEmpty();
}

}  // namespace kivra::art::sym
