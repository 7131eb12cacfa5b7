// SPDX-License-Identifier: GPL-3.0-or-later
// Review sheets for whoever paints the chrome: the written pictures put together the way the game
// shows them, at 1x and 2x, plus a contact sheet of every face. Written only on request (see
// main.cpp), never into the game's resources.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdio>

#include "chrome_parts.h"
#include "core/pay_lines.h"
#include "kit.h"
#include "ui_pictures.h"
#include "window_layout.h"
#include "wins/win_lines.h"

namespace kivra::art::ui {
namespace {

namespace L = kivra::layout;

// Loads the written pictures for one scale (1 or 2) from the art directory, so every sheet for
// that scale reads the same files and lays them out in logical pixels.
class Review {
public:
    Review(QString artDir, int scale) : dir_(std::move(artDir)), scale_(scale) {}

    QImage load(const QString& name) const {
        QImage image(dir_ + "/" + name + (scale_ == 2 ? "@2x.png" : ".png"));
        // A missing file is only reported; the null image is still returned, so one absent picture
        // does not stop the rest of the sheet.
        if (image.isNull()) std::fprintf(stderr, "review: missing %s\n", qPrintable(name));
        image.setDevicePixelRatio(scale_);
        return image;
    }
    void put(QPainter& p, const QString& name, QPointF at) const { p.drawImage(at, load(name)); }
    int scale() const { return scale_; }

private:
    QString dir_;
    int scale_;
};

// Allocates w×h logical pixels at the given scale (900 wide at scale 2 is 1800 device pixels) with
// the ratio set, so drawing coordinates stay logical.
QImage canvas(int w, int h, int scale, const QColor& fill) {
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

// Sample numbers on the meters in the text colour suggested to the lead.
void meterText(QPainter& p, const QRectF& box, const QString& text, qreal px) {
    // The path is built at the origin first so its ink box can be measured. The translation then
    // puts the ink's right edge 3 pixels inside the box and the baseline half a cap height below
    // the box centre, centring the digits vertically.
    const QPainterPath path = textPath(text, sans(px), QPointF(0, 0));
    const QRectF ink = path.boundingRect();
    p.fillPath(path.translated(box.right() - 3 - ink.right(), box.center().y() + capHeight(sans(px)) / 2),
               QColor(0xFF, 0xD2, 0x4A));
}

// Paints the main window in one sample state: background, caption, meter numbers, pay-line markers
// and a spread of buttons. withLines marks every line as played and draws a few of the lines
// across the reels.
void window(QPainter& p, const Review& r, bool withLines) {
    r.put(p, "background", QPointF(0, 0));
    r.put(p, "lab_lastbet", pixels(L::kLastBetCaption).topLeft());
    meterText(p, pixels(L::kCredit), "12,345", 20);
    meterText(p, pixels(L::kCreditDollars), "$123.45", 12);
    meterText(p, pixels(L::kWin), "250", 20);
    meterText(p, pixels(L::kWinDollars), "$2.50", 12);
    meterText(p, pixels(L::kLastBet), "25", 20);

    // Lines 1..15 played, the rest not; in the line viewer every line is played. Marker 26 is
    // line 1's on the right.
    for (int marker = 1; marker <= int(L::kLeftMarkers.size() + L::kRightMarkers.size()); ++marker) {
        const int line = marker > kivra::kLineCount ? 1 : marker;
        // For example, marker 20 gives lin_off_20 without lines and lin_on_20 with them.
        const QString name = QString("lin_%1_%2").arg(withLines || line <= 15 ? "on" : "off").arg(line);
        r.put(p, name, pixels(L::marker(marker)).topLeft());
    }
    if (withLines) {
        for (int line : {1, 2, 3, 4, 5, 14, 22}) {
            p.setPen(QPen(QColor(kivra::lineColour(line)), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            for (const auto& s : kivra::lineLook(line).segments) {
                p.drawLine(QPointF(pixels(s.x1), pixels(s.y1)), QPointF(pixels(s.x2), pixels(s.y2)));
            }
        }
    }
    // A fixed mix of up, down and off faces, so the preview shows each kind of button state in
    // place.
    const std::pair<const char*, L::Place> buttons[] = {
        {"btn_bet1_up", L::betButton(1)},        {"btn_bet2_up", L::betButton(2)},
        {"btn_bet3_down", L::betButton(3)},      {"btn_bet5_up", L::betButton(4)},
        {"btn_bet10_up", L::betButton(5)},       {"btn_bet20_off", L::betButton(6)},
        {"btn_play1_up", L::linesButton(1)},     {"btn_play5_up", L::linesButton(2)},
        {"btn_play10_up", L::linesButton(3)},    {"btn_play15_off", L::linesButton(4)},
        {"btn_play25_up", L::linesButton(5)},    {"btn_coins_up", L::kCoins},
        {"btn_fastmoney_up", L::kFastMoney},     {"btn_autoplayon_up", L::kAutoplay},
        {"btn_gamble_up", L::kGamble},
    };
    for (const auto& [name, place] : buttons) r.put(p, name, pixels(place).topLeft());
}

// The panel's places are relative to the panel, so the painter is first translated to its top-left
// corner. The restore must come before the last button, whose place is in window coordinates.
void gambleOverlay(QPainter& p, const Review& r) {
    namespace G = L::gamble;
    p.save();
    p.translate(pixels(L::kGamblePanel).topLeft());
    r.put(p, "panel_gamble", QPointF(0, 0));
    // Labels, suit faces, the card and the history cards are painted directly with flat fills and
    // outlined text, on top of the panel picture.
    auto label = [&](const QRectF& box, const QString& text, qreal px, bool centred) {
        const QPainterPath path = centred ? centredText(text, comic(px), box) : leftText(text, comic(px), box);
        p.fillPath(path, QColor(0xFF, 0xF0, 0xC0));
    };
    label(pixels(G::kAtRisk), "At Risk  $5.00", 15, true);
    label(pixels(G::kSuitWin), "Suit Win  $20.00", 13, false);
    label(pixels(G::kPastHistory), "past history", 12, false);
    for (int i = 0; i < 4; ++i) {
        const QRectF b = pixels(G::kSuitButtons[i + 1]);
        p.fillRect(b, QColor(0xF4, 0xF0, 0xE6));
        p.fillPath(suitPath(kSuitRow[i], b.center(), 34), isRed(kSuitRow[i]) ? QColor(0xD0, 0x10, 0x20) : QColor(Qt::black));
    }
    p.fillRect(pixels(G::kCard), QColor(0xF4, 0xF0, 0xE6));
    // Starts at slot 1 as the panel does, and shrinks each slot by 2 pixels so the panel's printed
    // rim stays visible around the card.
    for (int i = 1; i < int(G::kHistorySlotLeft.size()); ++i)
        p.fillRect(pixels(G::historySlot(i)).adjusted(2, 2, -2, -2), QColor(0xF4, 0xF0, 0xE6));
    r.put(p, "btn_red_up", pixels(G::kRed).topLeft());
    r.put(p, "btn_cancelbet_up", pixels(G::kTakeWin).topLeft());
    r.put(p, "btn_black_down", pixels(G::kBlack).topLeft());
    // The WIN banner where it comes to rest, the LOSE banner on its way down.
    r.put(p, "banner_win", pixels(G::kWinBanner).topLeft());
    // Places the lose banner at kBannerSlideLeft, a third of the way from kBannerSlideFrom to
    // kBannerSlideTo, showing it mid-slide.
    r.put(p, "banner_lose", QPointF(pixels(G::kBannerSlideLeft), pixels(G::kBannerSlideFrom + (G::kBannerSlideTo - G::kBannerSlideFrom) / 3)));
    p.restore();
    r.put(p, "btn_takewin_up", pixels(L::kTakeWin).topLeft());
}

// Every picture except the background, flowed left to right in rows, on the window's dark felt.
QImage contactSheet(const Review& r) {
    QStringList rows;  // one entry per row, names separated by spaces
    QString row;
    const QStringList faces = {"bet1", "bet2", "bet3", "bet5", "bet10", "bet20", "play1", "play5", "play10",
                               "play15", "play25", "coins", "fastmoney", "autoplayon", "autoplayoff"};
    // Three faces go in each row, each in its up, down and off states: the fifteen faces listed
    // make five rows of nine pictures.
    for (int i = 0; i < faces.size(); ++i) {
        for (const char* s : {"_up", "_down", "_off"}) row += "btn_" + faces[i] + s + " ";
        if (i % 3 == 2) rows << row, row.clear();
    }
    for (const char* b : {"btn_gamble", "btn_takewin"})
        for (const char* s : {"_up", "_down", "_off"}) row += QString(b) + s + " ";
    rows << row, row.clear();
    for (const char* b : {"btn_red", "btn_cancelbet", "btn_black"})
        for (const char* s : {"_up", "_down", "_off"}) row += QString(b) + s + " ";
    rows << row, row.clear();
    for (const char* kind : {"on", "off"}) {
        for (int line = 1; line <= kivra::kLineCount; ++line) {
            row += QString("lin_%1_%2 ").arg(kind).arg(line);
            // Markers break into rows of 13, and the last line closes the remaining row; the on
            // and off sets are laid out separately.
            if (line % 13 == 0 || line == kivra::kLineCount) rows << row, row.clear();
        }
    }
    rows << "lab_lastbet lab_currentwin banner_win banner_lose";
    rows << "panel_gamble";

    // The sheet is drawn on a 1000-pixel-tall canvas and cropped afterwards to the height actually
    // used.
    const int w = 900, gap = 6;
    QImage sheet = canvas(w, 1000, r.scale(), QColor(0x14, 0x0C, 0x26));
    QPainter p(&sheet);
    int y = gap;
    for (const QString& line : rows) {
        int x = gap, height = 0;
        for (const QString& name : line.split(' ', Qt::SkipEmptyParts)) {
            const QImage img = r.load(name);
            p.drawImage(QPointF(x, y), img);
            // Image sizes are in device pixels, so they are divided by the scale before advancing
            // in logical pixels; each row is as tall as its tallest picture.
            x += img.width() / r.scale() + gap;
            height = std::max(height, img.height() / r.scale());
        }
        y += height + gap;
    }
    p.end();
    // The crop takes device pixels, hence y is multiplied by the scale.
    return sheet.copy(0, 0, w * r.scale(), y * r.scale());
}

}  // namespace

// Writes three window previews and a contact sheet for each scale, with the @2x suffix at scale 2.
// It tries every save and returns false if any of them failed.
bool writeReview(const QString& artDir, const QString& reviewDir) {
    QDir().mkpath(reviewDir);
    bool ok = true;
    for (int scale : {1, 2}) {
        const Review r(artDir, scale);
        const QString suffix = scale == 2 ? "@2x.png" : ".png";
        // Kind 0 is the plain window, kind 1 adds the played lines, and kind 2 lays the gamble
        // panel over the plain window.
        for (int kind = 0; kind < 3; ++kind) {
            QImage image = canvas(chrome::kWidth, chrome::kHeight, scale, Qt::black);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            window(p, r, kind == 1);
            if (kind == 2) gambleOverlay(p, r);
            p.end();
            const char* names[] = {"preview", "preview_lines", "preview_gamble"};
            ok &= image.save(reviewDir + "/" + names[kind] + suffix);
        }
        ok &= contactSheet(r).save(reviewDir + "/sheet" + suffix);
    }
    return ok;
}

}  // namespace kivra::art::ui
