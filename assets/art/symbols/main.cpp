// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the symbol and feature pictures of the game. Usage: kivra-art-symbols OUTDIR FONTFILE...
//
// With KIVRA_ART_REVIEW set to a folder, it also writes contact sheets of everything it painted
// there, for looking the art over; those are not part of the game's resources.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "art_output.h"
#include "core/reel_strips.h"
#include "kit.h"
#include "pictures.h"
#include "review.h"

namespace {

using namespace kivra;
using namespace kivra::art;
using namespace kivra::art::sym;

bool writeAll(kivra::art::ArtWriter& out) {
    bool ok = true;
    // Most pictures only need the painter.
    const auto drawn = [](const std::function<void(QPainter&)>& paint) {
        return [paint](QPainter& p, QSizeF) { paint(p); };
    };
    // A copy of a symbol's cell, so that it matches the symbol to the pixel.
    const auto symbolCopy = [](Symbol s) {
        return [s](QPainter& p, QSizeF) { blitExact(p, QPointF(0, 0), symbolCellImage(s, qRound(deviceScale(p)))); };
    };

    // The twelve symbols: the reels are drawn from them.
    for (Symbol s : kAllSymbols) ok &= out.add(symbolPictureName(s), kCell, kCell, symbolCopy(s));

    // The SCATTER wheel rocking, and the empty cell.
    for (int frame = 1; frame <= kWheelFrames; ++frame) {
        const QString name = QString("wheel_%1").arg(frame, 2, 10, QChar('0'));
        if (frame == 1) {
            ok &= out.add(name, kCell, kCell, symbolCopy(Symbol::Scatter));
            continue;
        }
        ok &= out.add(name, kCell, kCell, drawn([frame](QPainter& p) {
                          paintCellBackground(p);
                          paintWheel(p, wheelTilt(frame));
                      }));
    }
    ok &= out.add("cell_empty", kCell, kCell, drawn([](QPainter& p) { paintCellBackground(p); }));

    // The WILD cabinet running, and the multiplier badges that go over it.
    for (int frame = 1; frame <= kCabinetFrames; ++frame) {
        const QString name = QString("cabinet_%1").arg(frame);
        if (frame == 1) {
            ok &= out.add(name, kCell, kCell, symbolCopy(Symbol::Wild));
            continue;
        }
        ok &= out.add(name, kCell, kCell, drawn([frame](QPainter& p) {
                          paintCellBackground(p);
                          paintCabinet(p, frame - 1);
                      }));
    }
    for (int multiplier : {2, 3, 5, 10})
        for (int frame = 1; frame <= 4; ++frame)
            ok &= out.add(QString("badge_x%1_%2").arg(multiplier).arg(frame), kCell, kCell,
                          drawn([=](QPainter& p) { paintBadge(p, multiplier, frame - 1); }));

    // Dice: the tumbling die fills its place in the air, a face the place of a picked die.
    for (int frame = 1; frame <= kTumbleFrames; ++frame)
        ok &= out.add(QString("die_tumble_%1").arg(frame), kTumbleSize, kTumbleSize,
                      drawn([frame](QPainter& p) { paintDieTumble(p, frame); }));
    const int face = wholePixels(layout::dicePick(1).width);
    for (int pips = 1; pips <= 6; ++pips)
        ok &= out.add(QString("die_face_%1").arg(pips), face, face, drawn([=](QPainter& p) { paintDieFace(p, pips, face); }));

    // Cards and suits: 1 hearts, 2 clubs, 3 diamonds, 4 spades; card 5 is the joker.
    for (int suit = 1; suit <= 4; ++suit) {
        ok &= out.add(QString("card_%1").arg(suit), 100, 153,
                      drawn([suit](QPainter& p) { paintAce(p, QRectF(0, 0, 100, 153), static_cast<Suit>(suit)); }));
        ok &= out.add(QString("suit_%1").arg(suit), 50, 50,
                      drawn([suit](QPainter& p) { paintSuitSign(p, static_cast<Suit>(suit), 50); }));
    }
    ok &= out.add("card_5", 100, 153, drawn([](QPainter& p) { paintJokerCard(p, QRectF(0, 0, 100, 153)); }));

    ok &= out.add("paytable", kPaytableWidth, kPaytableHeight, drawn([](QPainter& p) { paintPaytable(p); }));
    ok &= out.add("icon", 256, 256, drawn([](QPainter& p) { paintIcon(p, 256); }));
    return ok;
}

// The icons a desktop shows for the program, in the hicolor theme's folders under `dir`: one
// drawing a size, and the scalable one. They are installed with the game, not embedded in it.
bool writeDesktopIcons(const QString& dir) {
    bool ok = true;
    for (int n : kDesktopIconSizes) {
        const QString folder = QString("%1/hicolor/%2x%2/apps").arg(dir).arg(n);
        ok &= QDir().mkpath(folder) && iconImage(n).save(folder + "/kivra.png", "PNG");
    }
    const QString scalable = dir + "/hicolor/scalable/apps";
    ok &= QDir().mkpath(scalable) && writeScalableIcon(scalable + "/kivra.svg");
    if (!ok) std::fprintf(stderr, "could not write the desktop icons to %s/hicolor\n", qPrintable(dir));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kivra-art-symbols OUTDIR FONTFILE...\n");
        return 2;
    }
    if (!kivra::art::registerFonts(args.mid(2))) return 1;
    kivra::art::ArtWriter out(args.at(1));
    bool ok = writeAll(out);
    ok = writeDesktopIcons(args.at(1)) && ok;
    ok = out.writeQrc("art_symbols.qrc") && ok;

    const QString review = qEnvironmentVariable("KIVRA_ART_REVIEW");
    if (!review.isEmpty() && !writeReviewSheets(args.at(1), review)) {
        std::fprintf(stderr, "could not write the review sheets to %s\n", qPrintable(review));
        ok = false;
    }
    return ok ? 0 : 1;
}
