#include "views/art.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <array>

namespace kivra::art {

namespace {

QHash<QString, QPixmap>& decoded() {
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

}  // namespace

QPixmap picture(const QString& name) { return picture(name, qApp ? qApp->devicePixelRatio() : 1.0); }

QPixmap picture(const QString& name, qreal ratio) {
    const QString key = ratio > 1.0 ? name + QStringLiteral("@2x") : name;
    auto it = decoded().constFind(key);
    if (it != decoded().constEnd()) return *it;
    QPixmap p;
    if (ratio > 1.0) {
        p = QPixmap(QStringLiteral(":/art/%1@2x.png").arg(name));
        if (!p.isNull()) p.setDevicePixelRatio(2.0);
    }
    if (p.isNull()) p = QPixmap(QStringLiteral(":/art/%1.png").arg(name));
    decoded().insert(key, p);
    return p;
}

QPixmap symbol(Symbol s, qreal ratio) {
    static const auto names = [] {
        std::array<QString, kSymbolCount> all;
        for (Symbol each : kAllSymbols)
            all[static_cast<std::size_t>(each)] =
                QStringLiteral("sym_") + QString::fromLatin1(symbolName(each).data(), qsizetype(symbolName(each).size())).toLower();
        return all;
    }();
    return picture(names[static_cast<std::size_t>(s)], ratio);
}

QPixmap linePicture(int n) {
    if (n >= 1 && n <= 25) return picture(QStringLiteral("lin_on_%1").arg(n));
    if (n >= 26 && n <= 50) return picture(QStringLiteral("lin_off_%1").arg(n - 25));
    return {};
}

QPixmap wheel(int n) {
    if (n == 19) return picture(QStringLiteral("cell_empty"));
    if (n >= 1 && n <= 18) return picture(QStringLiteral("wheel_%1").arg(n, 2, 10, QChar('0')));
    return {};
}

QPixmap cabinet(int n) {
    if (n >= 1 && n <= 8) return picture(QStringLiteral("cabinet_%1").arg(n));
    static constexpr int kBadges[4] = {2, 3, 5, 10};
    if (n >= 9 && n <= 24) return picture(QStringLiteral("badge_x%1_%2").arg(kBadges[(n - 9) / 4]).arg((n - 9) % 4 + 1));
    return {};
}

QPixmap cabinetWithBadge(int cabinetPicture, int badge) {
    const QString key = QStringLiteral("cabinet %1 badge %2").arg(cabinetPicture).arg(badge);
    auto it = decoded().constFind(key);
    if (it != decoded().constEnd()) return *it;
    // The badge is drawn over the cabinet with its white keyed out (the list's mask colour).
    QPixmap out = cabinet(cabinetPicture);
    if (!out.isNull()) {
        QImage mark = cabinet(badge).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < mark.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(mark.scanLine(y));
            for (int x = 0; x < mark.width(); ++x)
                if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF) line[x] = 0;
        }
        QPainter p(&out);
        p.drawImage(QRectF(QPointF(0, 0), out.deviceIndependentSize()), mark);
    }
    decoded().insert(key, out);
    return out;
}

QPixmap card(int n) {
    if (n >= 1 && n <= 5) return picture(QStringLiteral("card_%1").arg(n));
    if (n >= 6 && n <= 9) return picture(QStringLiteral("suit_%1").arg(n - 5));
    return {};
}

QPixmap die(int n) {
    if (n >= 1 && n <= 8) return picture(QStringLiteral("die_tumble_%1").arg(n));
    if (n >= 9 && n <= 14) return picture(QStringLiteral("die_face_%1").arg(n - 8));
    return {};
}

}  // namespace kivra::art
