// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pictures, from the art embedded in the program: at the screen's pixel ratio (the 2x set
// on HiDPI screens), each decoded once, when first asked for. The picture lists keep the game's
// numbering.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "core/symbols.h"

namespace kivra::art {

// The picture NAME, or its 2x twin on a screen that wants it.
QPixmap picture(const QString& name);
// The same at a given ratio: the 2x twin above 1.
QPixmap picture(const QString& name, qreal ratio);

// The picture as read from the program, at scale 1 or 2 (the 2x twin, its pixel ratio 2, or the
// 1x picture where there is none); a null image when it is missing.
QImage image(const QString& name, int scale);

// Starts decoding these pictures, at the screen's ratio, on a worker thread, in the order given, so
// that they are ready when start-up asks for them; picture() waits for one still on its way.
void decodeAhead(const QStringList& names);

// The program's icon, from the embedded picture "icon", in the sizes a task bar, a window's title
// bar and a switcher ask for.
QIcon programIcon();

QString symbolPictureName(Symbol s);          // the picture of a reel cell showing the symbol
QPixmap symbol(Symbol s, qreal ratio);        // that picture
QPixmap linePicture(int n);                   // 1..25 coloured markers, 26..50 grey
QPixmap wheel(int n);                         // 1..18 the SCATTER wheel tilting, 19 an empty cell
QPixmap cabinet(int n);                       // 1..8 the WILD cabinet, 9..24 the multiplier badges
QPixmap cabinetWithBadge(int cabinet, int badge);  // the badge drawn over the cabinet, its white keyed out
QString cardName(int n);                      // 1..4 the aces, 5 the joker, 6..9 the suit signs
QPixmap card(int n);
QPixmap die(int n);                           // 1..8 the tumbling die, 9..14 faces 1 to 6

}  // namespace kivra::art
