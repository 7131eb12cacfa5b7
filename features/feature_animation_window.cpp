// The feature animations on screen: rocking SCATTER wheels, the running WILD cabinet, the cabinet
// with its multiplier badge, and the timer that starts each next free spin.
#include <QLabel>
#include <QPainter>

#include "core/kivra_window.h"
#include "core/money.h"
#include "features/feature_animation.h"

namespace kivra {

// The badges are stored in the order 2, 3, 5, 10, four pictures each from 9, matching the last
// badge frames 12, 16, 20 and 24 the badge animation uses.
void Kivra::loadFeaturePictures() {
    for (int i = 1; i <= 18; ++i) ImageList1[i] = artPixmap(QStringLiteral("wheel_%1").arg(i, 2, 10, QChar('0')));
    ImageList1[19] = emptyCell;
    for (int i = 1; i <= 8; ++i) ImageList2[i] = artPixmap(QStringLiteral("cabinet_%1").arg(i));
    const int badges[4] = {2, 3, 5, 10};
    for (int b = 0; b < 4; ++b)
        for (int f = 1; f <= 4; ++f)
            ImageList2[9 + b * 4 + f - 1] = artPixmap(QStringLiteral("badge_x%1_%2").arg(badges[b]).arg(f));
}

// Works on a copy of the cabinet picture; a missing cabinet comes back null with no badge drawn.
QPixmap Kivra::cabinetWithBadge(int cabinet, int badge) const {
    // The badge is drawn over the cabinet with its white keyed out (the list's mask colour).
    QPixmap out = ImageList2[cabinet];
    if (out.isNull()) return out;
    QImage mark = ImageList2[badge].toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < mark.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mark.scanLine(y));
        for (int x = 0; x < mark.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF) line[x] = 0;
    }
    QPainter p(&out);
    // The badge is stretched to the cabinet's device-independent size, not drawn at its own.
    p.drawImage(QRectF(QPointF(0, 0), out.deviceIndependentSize()), mark);
    return out;
}

// Ticks are counted only while the line flash is not running; the respin timer waits for more than
// 20 of them.
void Kivra::countPresentationTick() {
    if (!tmrlineflash->isActive()) addChecked(st_.presentationticks, 1);
}

void Kivra::Timerscatters_Timer() {
    countPresentationTick();
    const int frame = nextScatterFrame(st_);
    // A reel whose scatter cell is outside 1..15 has no scatter shown and is skipped.
    for (int r = 1; r <= 5; ++r) {
        const int cell = st_.scattercell[r];
        if (cell < 1 || cell > 15) continue;
        flasher[cell]->setPicture(ImageList1[frame], frame);
        flasher[cell]->show();
    }
}

void Kivra::Timer4_Timer() {
    countPresentationTick();
    const int frame = nextCabinetFrame(st_);
    // Only reels 2 to 4 are checked for a wild.
    for (int r = 2; r <= 4; ++r) {
        const int cell = st_.wildcell[r];
        if (cell >= 1 && cell <= 15) flasher[cell]->setPicture(ImageList2[frame], frame);
    }
}

void Kivra::timerwild_Timer() {
    countPresentationTick();
    const WildBadgeFrame f = nextWildBadgeFrame(st_);
    if (!f.draw) return;
    // One composite per tick, shared by every wild cell; the badge number goes along as the
    // picture's index.
    const QPixmap composite = cabinetWithBadge(f.cabinet, f.badge);
    for (int r = 2; r <= 4; ++r) {
        const int cell = st_.wildcell[r];
        if (cell >= 1 && cell <= 15) flasher[cell]->setPicture(composite, f.badge);
    }
}

void Kivra::Timerrespin_Timer() {
    platform_.doEvents();
    // Processing events may run handlers that stop this timer, so it is checked again before a
    // spin can start.
    if (!Timerrespin->isActive()) return;
    const int button = betButtonFor(st_.betperline);
    // The next free spin waits until the presentation has run more than 20 counted ticks; the
    // count then restarts from 0.
    if (st_.presentationticks <= 20) return;
    Lblcurrentwin->setText("");
    st_.presentationticks = 0;
    // A press of the bet button for the current bet per line plays the next spin.
    play_Click(button);
    keyPreview_ = false;
}

}  // namespace kivra
