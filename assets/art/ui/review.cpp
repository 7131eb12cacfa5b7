// Review sheets for whoever paints the chrome: the written pictures put together the way the game
// shows them, at 1x and 2x, plus a contact sheet of every face. Written only on request (see
// main.cpp), never into the game's resources.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdio>

#include "ui_kit.h"
#include "ui_pictures.h"
#include "window_layout.h"
#include "wins/win_lines.h"

namespace kivra::art::ui {
namespace {

namespace L = layout;

class Review {
public:
    Review(QString artDir, int scale) : dir_(std::move(artDir)), scale_(scale) {}

    QImage load(const QString& name) const {
        QImage image(dir_ + "/" + name + (scale_ == 2 ? "@2x.png" : ".png"));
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

QImage canvas(int w, int h, int scale, const QColor& fill) {
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

// Which line each marker slot shows in the review: line 1 on both sides, lines 2..13 on the left
// and 14..25 on the right, each side ordered by where its lines leave the reels.
std::array<int, 13> columnLines(bool right) {
    auto endY = [right](int line) {
        int bestX = right ? -1 : 1 << 30, y = 0;
        for (const auto& s : kivra::lineLook(line).segments) {
            for (auto [x, yy] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                if (right ? x > bestX : x < bestX) bestX = x, y = yy;
            }
        }
        return y;
    };
    std::array<int, 13> lines{};
    lines[0] = 1;
    for (int i = 1; i < 13; ++i) lines[i] = (right ? 13 : 1) + i;
    std::stable_sort(lines.begin(), lines.end(), [&](int a, int b) { return endY(a) < endY(b); });
    return lines;
}

// Sample numbers on the meters in the text colour suggested to the lead.
void meterText(QPainter& p, const QRectF& box, const QString& text, qreal px) {
    const QPainterPath path = textPath(text, sans(px), QPointF(0, 0));
    const QRectF ink = path.boundingRect();
    p.fillPath(path.translated(box.right() - 3 - ink.right(), box.center().y() + capHeight(sans(px)) / 2),
               QColor(0xFF, 0xD2, 0x4A));
}

void window(QPainter& p, const Review& r, bool withLines) {
    r.put(p, "background", QPointF(0, 0));
    r.put(p, "lab_lastbet", L::lastBetCaption().topLeft());
    meterText(p, L::creditCoins(), "12,345", 20);
    meterText(p, L::creditDollars(), "$123.45", 12);
    meterText(p, L::winCoins(), "250", 20);
    meterText(p, L::winDollars(), "$2.50", 12);
    meterText(p, L::lastBetNumber(), "25", 20);

    // Lines 1..15 played, the rest not; in the line viewer every line is played.
    for (bool right : {false, true}) {
        const auto lines = columnLines(right);
        for (int slot = 0; slot < L::kMarkersPerSide; ++slot) {
            const int line = lines[slot];
            const QString name = QString("lin_%1_%2").arg(withLines || line <= 15 ? "on" : "off").arg(line);
            r.put(p, name, L::marker(right, slot).topLeft());
        }
    }
    if (withLines) {
        for (int line : {1, 2, 3, 4, 5, 14, 22}) {
            p.setPen(QPen(fromRgb(kivra::lineColour(line)), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            for (const auto& s : kivra::lineLook(line).segments) {
                p.drawLine(QPointF(L::twips(s.x1), L::twips(s.y1)), QPointF(L::twips(s.x2), L::twips(s.y2)));
            }
        }
    }
    const char* row1[] = {"btn_bet1_up", "btn_bet2_up", "btn_bet3_down", "btn_bet5_up", "btn_bet10_up",
                          "btn_bet20_off", "btn_coins_up"};
    const char* row2[] = {"btn_play1_up", "btn_play5_up", "btn_play10_up", "btn_play15_off", "btn_play25_up",
                          "btn_fastmoney_up", "btn_autoplayon_up"};
    for (int c = 0; c < 7; ++c) {
        r.put(p, row1[c], L::button(0, c).topLeft());
        r.put(p, row2[c], L::button(1, c).topLeft());
    }
    r.put(p, "btn_gamble_up", L::gambleButton().topLeft());
}

void gambleOverlay(QPainter& p, const Review& r) {
    namespace G = L::gamble;
    const QPointF at(278, 66);
    p.save();
    p.translate(at);
    r.put(p, "panel_gamble", QPointF(0, 0));
    auto label = [&](const QRectF& box, const QString& text, qreal px, bool centred) {
        const QPainterPath path = centred ? centredText(text, comic(px), box) : leftText(text, comic(px), box);
        p.fillPath(path, QColor(0xFF, 0xF0, 0xC0));
    };
    label(G::atRisk(), "At Risk  $5.00", 15, true);
    label(G::suitWin(), "Suit Win  $20.00", 13, false);
    label(G::historyCaption(), "past history", 12, false);
    for (int i = 0; i < 4; ++i) {
        const QRectF b = G::suitButton(i);
        p.fillRect(b, QColor(0xF4, 0xF0, 0xE6));
        p.fillPath(suit(i, b.center(), 34), (i == 1 || i == 2) ? QColor(0xD0, 0x10, 0x20) : QColor(Qt::black));
    }
    p.fillRect(G::card(), QColor(0xF4, 0xF0, 0xE6));
    for (int i = 0; i < 5; ++i) p.fillRect(G::history(i).adjusted(2, 2, -2, -2), QColor(0xF4, 0xF0, 0xE6));
    r.put(p, "btn_red_up", G::redButton().topLeft());
    r.put(p, "btn_cancelbet_up", G::takeWinButton().topLeft());
    r.put(p, "btn_black_down", G::blackButton().topLeft());
    r.put(p, "banner_win", QPointF(53, 130));
    r.put(p, "banner_lose", QPointF(53, 180));
    p.restore();
    r.put(p, "btn_takewin_up", QPointF(316, 503.33));
}

// Every picture except the background, flowed left to right in rows, on the window's dark felt.
QImage contactSheet(const Review& r) {
    QStringList rows;  // one entry per row, names separated by spaces
    QString row;
    const QStringList faces = {"bet1", "bet2", "bet3", "bet5", "bet10", "bet20", "play1", "play5", "play10",
                               "play15", "play25", "coins", "fastmoney", "autoplayon", "autoplayoff"};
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
        for (int line = 1; line <= 25; ++line) {
            row += QString("lin_%1_%2 ").arg(kind).arg(line);
            if (line % 13 == 0 || line == 25) rows << row, row.clear();
        }
    }
    rows << "lab_lastbet lab_currentwin banner_win banner_lose";
    rows << "panel_gamble";

    const int w = 900, gap = 6;
    QImage sheet = canvas(w, 1000, r.scale(), QColor(0x14, 0x0C, 0x26));
    QPainter p(&sheet);
    int y = gap;
    for (const QString& line : rows) {
        int x = gap, height = 0;
        for (const QString& name : line.split(' ', Qt::SkipEmptyParts)) {
            const QImage img = r.load(name);
            p.drawImage(QPointF(x, y), img);
            x += img.width() / r.scale() + gap;
            height = std::max(height, img.height() / r.scale());
        }
        y += height + gap;
    }
    p.end();
    return sheet.copy(0, 0, w * r.scale(), y * r.scale());
}

}  // namespace

bool writeReview(const QString& artDir, const QString& reviewDir) {
    QDir().mkpath(reviewDir);
    bool ok = true;
    for (int scale : {1, 2}) {
        const Review r(artDir, scale);
        const QString suffix = scale == 2 ? "@2x.png" : ".png";
        for (int kind = 0; kind < 3; ++kind) {
            QImage image = canvas(L::kWidth, L::kHeight, scale, Qt::black);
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
