// SPDX-License-Identifier: GPL-3.0-or-later
// The pay-table window's picture. Every figure on it comes from the game's own pay rules, so the
// picture always says what the game pays.
#include <QStringList>
#include <algorithm>
#include <vector>

#include "kit.h"
#include "pictures.h"
#include "core/pay_table.h"

namespace kivra::art::sym {

namespace {

// The picture's size in logical pixels, 500 by 378 from the shared constants.
constexpr qreal W = kPaytableWidth, H = kPaytableHeight;

// Small text is drawn as text (hinted), so that it stays crisp at 1x.
QFont textFont(qreal pixelSize, bool bold) {
    // Only the family is taken from sans(); the size is rounded to whole pixels.
    QFont f(sans(pixelSize).family);
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    return f;
}

void background(QPainter& p) {
    // A radial glow centred a little above the middle, reaching 350 from it.
    QRadialGradient feltGlow(QPointF(W / 2, H * 0.45), W * 0.7);
    feltGlow.setColorAt(0, QColor(0x33, 0x1e, 0x52));
    feltGlow.setColorAt(0.6, QColor(0x1e, 0x11, 0x33));
    feltGlow.setColorAt(1, QColor(0x0c, 0x06, 0x16));
    p.fillRect(QRectF(0, 0, W, H), feltGlow);
    // Gold frame, double.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(goldGradient(0, H)), 4));
    // The outer frame is 4 wide and inset by 3, with its gold graded over the full height.
    p.drawRoundedRect(QRectF(3, 3, W - 6, H - 6), 10, 10);
    p.setPen(QPen(withAlpha(pal::gold, 200), 1));
    // The 1-pixel inner frame sits on half pixels, so its line covers whole pixel rows instead of
    // spreading over two.
    p.drawRoundedRect(QRectF(9.5, 9.5, W - 19, H - 19), 6, 6);
    // A small star marks each corner of the inner frame.
    for (QPointF c : {QPointF(9.5, 9.5), QPointF(W - 9.5, 9.5), QPointF(9.5, H - 9.5), QPointF(W - 9.5, H - 9.5)}) {
        p.setPen(QPen(QColor(pal::goldDark), 0.6));
        p.setBrush(goldGradient(c.y() - 4, c.y() + 4));
        p.drawPath(starPath(c, 5, 2, 4, -90));
    }
}

void title(QPainter& p) {
    const QPainterPath kivra = fittedText("Kivra", serif(40), QRectF(120, 14, 100, 30));
    const QPainterPath word = fittedText("PAYTABLE", serif(40), QRectF(238, 16, 142, 26));
    // The two words are united so the halo and the lettering treat them as one shape.
    const QPainterPath both = kivra.united(word);
    halo(p, both, pal::magenta, 5, 120);
    letter(p, both, {.fill = goldGradient(14, 44), .outline = pal::ink, .outlineWidth = 3});
    sparkle(p, QPointF(124, 18), 6);
    sparkle(p, QPointF(378, 40), 5);

    // Which symbols also pay for a run of two, as the rules have it.
    QStringList pairs;
    // Names every symbol whose rules pay for a run of two; when there is none, the line reads just
    // 5, 4 or 3.
    for (Symbol s : kAllSymbols)
        if (linePay(s, 2) > 0) pairs << QString::fromLatin1(symbolName(s).data(), symbolName(s).size());
    const QString runs = pairs.isEmpty() ? QStringLiteral("5, 4 or 3")
                                         : QStringLiteral("5, 4 or 3 (%1 also 2)").arg(pairs.join(", "));
    p.setFont(textFont(11, false));
    p.setPen(QColor(0xe8, 0xd8, 0xf0));
    p.drawText(QRectF(20, 44, W - 40, 14), Qt::AlignCenter,
               QStringLiteral("Runs of %1 from reel 1 pay, per coin bet per line:").arg(runs));
    // Thin rules above and below the band kept clear for the Close button.
    p.setPen(QPen(withAlpha(pal::gold, 150), 1));
    // Rules at 60.5 and 97.5, both on half pixels, bound the clear band.
    p.drawLine(QPointF(24, 60.5), QPointF(W - 24, 60.5));
    p.drawLine(QPointF(24, 97.5), QPointF(W - 24, 97.5));
}

// A symbol in small, framed in gold.
void thumbnail(QPainter& p, Symbol s, const QRectF& r) {
    // The clip, translate and scale fit the 125-pixel cell into r, e.g. a factor of 44/125 = 0.352
    // for a 44-pixel thumbnail; restore drops the clip before the frame is stroked, so the frame
    // is not cut in half.
    p.save();
    const QPainterPath frame = roundedRect(r, 4);
    p.setClipPath(frame);
    p.translate(r.topLeft());
    p.scale(r.width() / kCell, r.height() / kCell);
    paintSymbolCell(p, s);
    p.restore();
    p.setPen(QPen(QBrush(goldGradient(r.top(), r.bottom())), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 4, 4);
}

void payBlock(QPainter& p, Symbol s, const QRectF& cell) {
    const QRectF pic(cell.left() + 2, cell.top() + 2, 44, 44);
    thumbnail(p, s, pic);
    qreal y = cell.top() + 1;
    // Rows run from five of a kind down to two, 12 pixels each, skipping runs the rules don't pay;
    // four rows end 49 below the top, inside the 52-pixel cell.
    for (int run = 5; run >= 2; --run) {
        const int pay = linePay(s, run);
        if (pay == 0) continue;
        p.setFont(textFont(11, true));
        p.setPen(QColor(pal::gold));
        // The run count sits 50 from the left, and the pay is right-aligned to end at 92, the
        // cell's width.
        p.drawText(QRectF(cell.left() + 50, y, 12, 12), Qt::AlignLeft | Qt::AlignVCenter, QString::number(run));
        p.setPen(QColor(0xf0, 0xe6, 0xf4));
        p.drawText(QRectF(cell.left() + 58, y, 34, 12), Qt::AlignRight | Qt::AlignVCenter, QString::number(pay));
        y += 12;
    }
}

void panel(QPainter& p, const QRectF& r, QRgb neon) {
    const QPainterPath box = roundedRect(r, 8);
    p.setPen(Qt::NoPen);
    // A translucent dark fill under the neon outline.
    p.setBrush(withAlpha(Qt::black, 90));
    p.drawPath(box);
    neonStroke(p, box, neon, 0.9);
}

// A gold heading fitted into `box`.
void heading(QPainter& p, const QString& text, const QRectF& box) {
    // The heading is fitted into box, and its gold gradient spans the glyphs' own height.
    const QPainterPath path = fittedText(text, sans(16), box);
    const QRectF ink = path.boundingRect();
    letter(p, path, {.fill = goldGradient(ink.top(), ink.bottom()), .outline = pal::ink, .outlineWidth = 2.2});
}

// Wraps at word boundaries within r, in the same 11-pixel text as the pay rows.
void wrapped(QPainter& p, const QRectF& r, const QString& text) {
    p.setFont(textFont(11, false));
    p.setPen(QColor(0xf0, 0xe6, 0xf4));
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

}  // namespace

void paintPaytable(QPainter& p) {
    background(p);
    title(p);

    // The ten paying symbols, best first.
    std::vector<Symbol> paying;
    // Paying symbols are taken in kAllSymbols order; the stable sort by five-of-a-kind pay keeps
    // that order among equal pays.
    for (Symbol s : kAllSymbols)
        if (isPaying(s)) paying.push_back(s);
    std::stable_sort(paying.begin(), paying.end(),
                     [](Symbol a, Symbol b) { return linePay(a, 5) > linePay(b, 5); });
    for (std::size_t i = 0; i < paying.size(); ++i) {
        // Five columns 94 apart and rows 56 apart: rows start at 104 and 160, and a third row at
        // 216 would meet the panels at 220.
        const int col = i % 5, row = i / 5;
        payBlock(p, paying[i], QRectF(18 + col * 94, 104 + row * 56, 92, 52));
    }

    // WILD.
    const QRectF wildBox(16, 220, 230, 146);
    // Two 230-wide panels, at 16..246 and 254..484, leave 8 between them.
    panel(p, wildBox, pal::magenta);
    // WILD and SCATTER get larger 56-pixel thumbnails, with their name fitted 13 high below them
    // at 72.
    thumbnail(p, Symbol::Wild, QRectF(wildBox.left() + 8, wildBox.top() + 10, 56, 56));
    heading(p, "WILD", QRectF(wildBox.left() + 8, wildBox.top() + 72, 56, 13));
    wrapped(p, QRectF(wildBox.left() + 72, wildBox.top() + 8, wildBox.width() - 80, 130),
            QStringLiteral("Substitutes for every symbol except SCATTER. Appears on reels 2, 3 and 4 "
                           "only.\nIn free spins a WILD holds its reel for one more spin, and a "
                           "winning line through it pays x2, x3, x5 or x10."));

    // SCATTER.
    const QRectF scatterBox(254, 220, 230, 146);
    panel(p, scatterBox, pal::cyan);
    thumbnail(p, Symbol::Scatter, QRectF(scatterBox.left() + 8, scatterBox.top() + 10, 56, 56));
    heading(p, "SCATTER", QRectF(scatterBox.left() + 6, scatterBox.top() + 72, 60, 13));
    wrapped(p, QRectF(scatterBox.left() + 72, scatterBox.top() + 8, scatterBox.width() - 80, 40),
            QStringLiteral("Pays anywhere on the reels, times the total bet:"));
    // Scatter rows start 40 below the panel top, 13 each, skipping counts that pay nothing.
    qreal y = scatterBox.top() + 40;
    for (int count = 2; count <= 5; ++count) {
        const int pay = scatterPay(count);
        if (pay == 0) continue;
        p.setFont(textFont(11, true));
        p.setPen(QColor(pal::gold));
        p.drawText(QRectF(scatterBox.left() + 76, y, 70, 13), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1 scatters").arg(count));
        p.setPen(QColor(0xf0, 0xe6, 0xf4));
        p.drawText(QRectF(scatterBox.left() + 150, y, 60, 13), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("%1 x bet").arg(pay));
        y += 13;
    }
    // y, left after the last scatter row, puts this note 4 below it.
    wrapped(p, QRectF(scatterBox.left() + 10, y + 4, scatterBox.width() - 20, 50),
            QStringLiteral("3 or more start the free spins: six dice decide 6 to 36 free spins."));
}

}  // namespace kivra::art::sym
