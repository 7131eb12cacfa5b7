// SPDX-License-Identifier: GPL-3.0-or-later
// Button faces: glossy casino buttons with gold rims, one colour family per role, each in three
// states: up, down (pressed into the console) and off (dimmed, still readable).
#include <QStringList>
#include <algorithm>

#include "chrome_parts.h"
#include "kit.h"
#include "ui_pictures.h"

namespace kivra::art::ui {
namespace {

struct Family {
    QColor light;   // catch-light at the bottom, tint of the letters
    QColor base;    // body colour
    QColor deep;    // shade
    QColor text;    // letter fill
    QColor outline; // letter outline
};

// Bets: crimson. Lines played: sapphire. Coins and Fast Money: emerald. Autoplay: violet.
// Collecting a win: magenta. GAMBLE: gold. The gamble panel's RED and BLACK: ruby and onyx.
const Family kCrimson{{0xFF, 0x8A, 0x80}, {0xC8, 0x12, 0x2A}, {0x48, 0x02, 0x0E}, Qt::white, {0x3A, 0x02, 0x0A}};
const Family kSapphire{{0x7F, 0xE4, 0xFF}, {0x12, 0x6E, 0xD0}, {0x04, 0x1A, 0x4C}, Qt::white, {0x03, 0x14, 0x3A}};
const Family kEmerald{{0x9C, 0xFF, 0xB8}, {0x10, 0x9A, 0x48}, {0x02, 0x36, 0x16}, Qt::white, {0x02, 0x2C, 0x12}};
const Family kViolet{{0xD8, 0xA8, 0xFF}, {0x74, 0x2A, 0xC8}, {0x22, 0x06, 0x52}, Qt::white, {0x1C, 0x04, 0x42}};
const Family kMagenta{{0xFF, 0xA6, 0xE4}, {0xCC, 0x1C, 0x8C}, {0x46, 0x04, 0x2E}, Qt::white, {0x3A, 0x02, 0x24}};
const Family kGold{{0xFF, 0xF6, 0xC0}, {0xEC, 0xB4, 0x2A}, {0x7A, 0x44, 0x04}, {0x5A, 0x08, 0x10}, {0xFF, 0xF0, 0xB0}};
const Family kRuby{{0xFF, 0x9A, 0x8A}, {0xE0, 0x10, 0x1C}, {0x50, 0x00, 0x06}, Qt::white, {0x3E, 0x00, 0x06}};
const Family kOnyx{{0x9A, 0x98, 0xB0}, {0x2C, 0x2A, 0x38}, {0x04, 0x04, 0x08}, Qt::white, {0x00, 0x00, 0x00}};

enum class State { Up, Down, Off };

// The family as it looks with the button disabled: the colour drained and the light dimmed.
Family dimmed(const Family& f) {
    auto dim = [](const QColor& c) { return darker(desaturate(c, 0.78), 0.38); };
    return Family{dim(f.light), dim(f.base), dim(f.deep), QColor(0xB4, 0xB2, 0xB8), QColor(0x16, 0x16, 0x1A)};
}

struct Face {
    QString label;
    Family family;
    qreal textPx;       // preferred letter size
    qreal radius;       // corner radius
    qreal rim;          // gold rim width
    bool suits = false; // a row of card suits under the word (GAMBLE)
};

// Splits "Autoplay Off" into two lines when one line will not fit at a readable size.
QStringList layoutLines(const QString& label, const Type& type, qreal width, qreal minPx) {
    if (fitted(type, label, width, 0).px >= minPx || !label.contains(' ')) return {label};
    const int cut = label.lastIndexOf(' ');
    return {label.left(cut), label.mid(cut + 1)};
}

void paintFace(QPainter& p, QSizeF size, const Face& face, State state) {
    const Family f = state == State::Off ? dimmed(face.family) : face.family;
    const bool down = state == State::Down;
    const QRectF outer(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    const QRectF body = outer.adjusted(face.rim, face.rim, -face.rim, -face.rim);
    const qreal bodyRadius = std::max<qreal>(face.radius - face.rim, 1.0);
    const QPainterPath bodyPath = roundedRect(body, bodyRadius);

    // Body: lit from above, with reflected light pooling at the bottom edge.
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    if (!down) {
        fill.setColorAt(0.00, mix(f.base, f.light, 0.30));
        fill.setColorAt(0.45, f.base);
        fill.setColorAt(0.82, mix(f.base, f.deep, 0.55));
        fill.setColorAt(1.00, mix(f.base, f.light, 0.25));
    } else {
        fill.setColorAt(0.00, f.deep);
        fill.setColorAt(0.35, mix(f.base, f.deep, 0.45));
        fill.setColorAt(1.00, mix(f.base, f.light, 0.10));
    }
    p.fillPath(bodyPath, fill);

    // A glow of the family's light rising from the bottom.
    {
        p.save();
        p.setClipPath(bodyPath);
        QRadialGradient pool(QPointF(body.center().x(), body.bottom() + body.height() * 0.15),
                             body.width() * 0.55);
        const int a = state == State::Off ? 50 : down ? 150 : 120;
        pool.setColorAt(0.0, withAlpha(f.light, a));
        pool.setColorAt(1.0, withAlpha(f.light, 0));
        p.setTransform(QTransform()
                           .translate(body.center().x(), body.bottom())
                           .scale(1.0, 0.55)
                           .translate(-body.center().x(), -body.bottom()),
                       true);
        p.fillRect(body.adjusted(0, -body.height(), 0, body.height()), pool);
        p.restore();
    }

    // Gloss: a bubble of light over the top half (smaller and fainter when pressed or off).
    {
        const qreal inset = std::max<qreal>(2.0, body.height() * 0.06);
        QRectF gloss(body.left() + inset, body.top() + inset * 0.6, body.width() - 2 * inset,
                     body.height() * (down ? 0.36 : 0.46));
        QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
        const int a = state == State::Off ? 55 : down ? 70 : 175;
        shine.setColorAt(0.0, withAlpha(Qt::white, a));
        shine.setColorAt(1.0, withAlpha(Qt::white, a / 12));
        p.fillPath(roundedRect(gloss, std::min(bodyRadius, gloss.height() / 2)), shine);
    }
    if (down) innerShadow(p, bodyPath, std::max<qreal>(3.0, size.height() * 0.1), 190);

    goldFrame(p, outer, face.radius, face.rim, !down, state == State::Off ? 1.0 : 0.0);

    // Lettering.
    const qreal shift = down ? 1.0 : 0.0;
    const QRectF textBox = body.adjusted(4, 1 + shift, -4, -1 + shift);
    const qreal minPx = std::min<qreal>(13.0, face.textPx);
    const Type type = comic(face.textPx);
    const QStringList lines = layoutLines(face.label, type, textBox.width(), minPx);
    QPainterPath text;
    if (face.suits) {
        const QRectF wordBox(textBox.left(), textBox.top() + textBox.height() * 0.08, textBox.width(),
                             textBox.height() * 0.55);
        text = centredText(face.label, fitted(type, face.label, textBox.width() - 4, minPx), wordBox);
    } else if (lines.size() == 1) {
        text = centredText(face.label, fitted(type, face.label, textBox.width(), minPx), textBox);
    } else {
        qreal px = face.textPx * 0.82;
        for (const QString& l : lines) px = std::min(px, fitted(comic(px), l, textBox.width(), 9).px);
        const qreal lineH = px * 1.0;
        const qreal top = textBox.center().y() - lineH;
        for (int i = 0; i < lines.size(); ++i) {
            text.addPath(centredText(lines[i], comic(px), QRectF(textBox.left(), top + i * lineH,
                                                                  textBox.width(), lineH)));
        }
    }
    LetterStyle style;
    if (face.family.text == Qt::white || state == State::Off) {
        QLinearGradient tint(text.boundingRect().topLeft(), text.boundingRect().bottomLeft());
        tint.setColorAt(0.0, f.text == Qt::white ? QColor(Qt::white) : lighter(f.text, 0.25));
        tint.setColorAt(1.0, f.text == Qt::white ? lighter(f.light, 0.55) : f.text);
        style.fill = tint;
        style.outline = f.outline;
        style.outlineWidth = std::max<qreal>(2.0, face.textPx * 0.15);
        style.shadow = QColor(0, 0, 0, state == State::Off ? 80 : 130);
        style.shadowOffset = QPointF(0, 1.2);
    } else {
        // Engraved: dark letters with a light edge below them.
        style.fill = f.text;
        style.outline = withAlpha(f.outline, 230);
        style.outlineWidth = 1.6;
        style.shadow = withAlpha(f.outline, 200);
        style.shadowOffset = QPointF(0, 1.0);
    }
    letter(p, text, style);

    if (face.suits) {
        const qreal s = textBox.height() * 0.2;
        const qreal y = textBox.top() + textBox.height() * 0.76;
        for (int i = 0; i < 4; ++i) {
            const QPointF c(textBox.center().x() + (i - 1.5) * s * 1.45, y);
            const QPainterPath pip = suitPath(kSuitRow[i], c, s);
            const QColor ink = state == State::Off     ? QColor(0x50, 0x50, 0x54)
                               : isRed(kSuitRow[i])    ? QColor(0xB0, 0x08, 0x18)
                                                       : QColor(0x1A, 0x0A, 0x10);
            p.fillPath(pip.translated(0, 0.8), withAlpha(f.outline, 160));
            p.fillPath(pip, ink);
        }
    }
}

// The three faces of a button, each the size of the button's place on the window.
void addStates(std::vector<Picture>& out, const QString& name, const kivra::layout::Place& place, const Face& face) {
    const std::pair<const char*, State> states[] = {{"_up", State::Up}, {"_down", State::Down}, {"_off", State::Off}};
    for (const auto& [suffix, state] : states) {
        out.push_back({name + suffix, wholePixels(place.width), wholePixels(place.height),
                       [face, state = state](QPainter& p, QSizeF s) { paintFace(p, s, face, state); }});
    }
}

}  // namespace

std::vector<Picture> buttonPictures() {
    namespace L = kivra::layout;
    std::vector<Picture> out;
    auto console = [&](const char* name, const char* label, const Family& family, const L::Place& place) {
        addStates(out, name, place, Face{label, family, 18.0, 8.0, 2.2});
    };
    console("btn_bet1", "Bet 1", kCrimson, L::betButton(1));
    console("btn_bet2", "Bet 2", kCrimson, L::betButton(2));
    console("btn_bet3", "Bet 3", kCrimson, L::betButton(3));
    console("btn_bet5", "Bet 5", kCrimson, L::betButton(4));
    console("btn_bet10", "Bet 10", kCrimson, L::betButton(5));
    console("btn_bet20", "Bet 20", kCrimson, L::betButton(6));
    console("btn_play1", "Play 1", kSapphire, L::linesButton(1));
    console("btn_play5", "Play 5", kSapphire, L::linesButton(2));
    console("btn_play10", "Play 10", kSapphire, L::linesButton(3));
    console("btn_play15", "Play 15", kSapphire, L::linesButton(4));
    console("btn_play25", "Play 25", kSapphire, L::linesButton(5));
    console("btn_coins", "COINS", kEmerald, L::kCoins);
    console("btn_fastmoney", "Fast Money", kEmerald, L::kFastMoney);
    console("btn_autoplayon", "Autoplay On", kViolet, L::kAutoplay);
    console("btn_autoplayoff", "Autoplay Off", kViolet, L::kAutoplay);
    addStates(out, "btn_gamble", L::kGamble, Face{"GAMBLE", kGold, 21.0, 12.0, 3.0, true});
    addStates(out, "btn_takewin", L::kTakeWin, Face{"TAKE WIN", kMagenta, 20.0, 9.0, 2.2});
    addStates(out, "btn_red", L::gamble::kRed, Face{"RED", kRuby, 15.0, 7.0, 1.8});
    addStates(out, "btn_cancelbet", L::gamble::kTakeWin, Face{"TAKE WIN", kMagenta, 15.0, 7.0, 1.8});
    addStates(out, "btn_black", L::gamble::kBlack, Face{"BLACK", kOnyx, 15.0, 7.0, 1.8});
    return out;
}

}  // namespace kivra::art::ui
