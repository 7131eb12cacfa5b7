// SPDX-License-Identifier: GPL-3.0-or-later
// Pay-line markers: a jewel in the line's colour with the line's number, grey while the line is not
// played. The same picture sits left and right of the reels, so the jewel is a symmetric lozenge
// that points nowhere.
#include "core/pay_lines.h"
#include "kit.h"
#include "ui_pictures.h"
#include "wins/win_lines.h"

namespace kivra::art::ui {
namespace {

void paintMarker(QPainter& p, QSizeF size, int line, bool on) {
    const QRectF outer(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    const qreal radius = outer.height() / 2;
    const qreal rim = 2.0;
    const QRectF body = outer.adjusted(rim, rim, -rim, -rim);
    const QPainterPath bodyPath = roundedRect(body, body.height() / 2);

    // Off markers are pure greys from rim to number, so nothing about them suggests a line.
    const QColor colour = on ? QColor(kivra::lineColour(line)) : QColor(0x5C, 0x5C, 0x5C);
    p.fillPath(bodyPath, colour);

    // Facets at both ends, mirrored: a lit bevel on top, a shaded one below.
    {
        p.save();
        p.setClipPath(bodyPath);
        QLinearGradient shade(body.topLeft(), body.bottomLeft());
        shade.setColorAt(0.00, withAlpha(Qt::white, 0));
        shade.setColorAt(0.70, withAlpha(Qt::white, 0));
        shade.setColorAt(1.00, withAlpha(Qt::black, 70));
        p.fillRect(body, shade);
        QLinearGradient ends(body.topLeft(), body.topRight());
        ends.setColorAt(0.00, withAlpha(Qt::black, 60));
        ends.setColorAt(0.14, withAlpha(Qt::black, 0));
        ends.setColorAt(0.86, withAlpha(Qt::black, 0));
        ends.setColorAt(1.00, withAlpha(Qt::black, 60));
        p.fillRect(body, ends);
        p.restore();
    }
    // Gloss across the top.
    {
        const QRectF gloss(body.left() + 4, body.top() + 1.2, body.width() - 8, body.height() * 0.38);
        QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
        shine.setColorAt(0.0, withAlpha(Qt::white, on ? 170 : 120));
        shine.setColorAt(1.0, withAlpha(Qt::white, 10));
        p.fillPath(roundedRect(gloss, gloss.height() / 2), shine);
    }

    if (on) {
        goldFrame(p, outer, radius, rim);
    } else {
        // A silver rim: the gold's shape without its colour.
        QLinearGradient silver(outer.topLeft(), outer.bottomLeft());
        silver.setColorAt(0.0, QColor(0xD8, 0xD8, 0xD8));
        silver.setColorAt(0.5, QColor(0x80, 0x80, 0x80));
        silver.setColorAt(1.0, QColor(0x38, 0x38, 0x38));
        QPainterPath ring = roundedRect(outer, radius);
        ring.addPath(bodyPath);
        ring.setFillRule(Qt::OddEvenFill);
        p.fillPath(ring, silver);
    }

    // The number: dark on pale colours, white on deep ones.
    const bool darkText = on && luminance(colour) >= 128;
    const QPainterPath number = centredText(QString::number(line), sans(15.5), body.translated(0, 0.3));
    LetterStyle style;
    if (!on) {
        style.fill = QColor(0xD6, 0xD6, 0xD6);
        style.outline = QColor(0x22, 0x22, 0x22);
        style.outlineWidth = 2.2;
    } else if (darkText) {
        style.fill = QColor(0x14, 0x0A, 0x1E);
        style.outline = withAlpha(lighter(colour, 0.6), 200);
        style.outlineWidth = 2.0;
    } else {
        style.fill = Qt::white;
        style.outline = darker(colour, 0.65);
        style.outlineWidth = 2.4;
        style.shadow = QColor(0, 0, 0, 120);
        style.shadowOffset = QPointF(0, 1.0);
    }
    letter(p, number, style);
}

}  // namespace

std::vector<Picture> markerPictures() {
    std::vector<Picture> out;
    for (bool on : {true, false}) {
        for (int line = 1; line <= kivra::kLineCount; ++line) {
            const kivra::layout::Place place = kivra::layout::marker(line);
            out.push_back({QString("lin_%1_%2").arg(on ? "on" : "off").arg(line), wholePixels(place.width),
                           wholePixels(place.height),
                           [line, on](QPainter& p, QSizeF s) { paintMarker(p, s, line, on); }});
        }
    }
    return out;
}

}  // namespace kivra::art::ui
