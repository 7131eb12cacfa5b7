// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/art.h"

#include "core/picture_file.h"
#include "platform/resident_pages.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <cstring>
#include <array>
#include <atomic>
#include <list>
#include <unordered_map>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace kivra::art {

namespace {

// The pictures decoded so far, the most recently asked for last. What the windows show is held
// by the windows themselves; the store keeps the rest only within a budget, as reading a picture
// again costs a copy.
class Decoded {
public:
    const QPixmap* find(const QString& key) {
        auto it = byKey_.find(key);
        if (it == byKey_.end()) return nullptr;
        order_.splice(order_.end(), order_, it->second);
        return &it->second->second;
    }
    void insert(const QString& key, const QPixmap& p) {
        order_.emplace_back(key, p);
        byKey_[key] = std::prev(order_.end());
        bytes_ += bytesOf(p);
        while (bytes_ > budget() && order_.size() > 1) {
            bytes_ -= bytesOf(order_.front().second);
            byKey_.erase(order_.front().first);
            order_.pop_front();
        }
    }

private:
    static std::size_t bytesOf(const QPixmap& p) { return std::size_t(p.width()) * std::size_t(p.height()) * 4; }
    // Room for a feature's still pictures at 1x, four times that at 2x; its animations' frames are
    // read again as they come round.
    static std::size_t budget() {
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
        return std::size_t(1024 * 1024 * ratio * ratio);
    }
    std::list<std::pair<QString, QPixmap>> order_;
    std::unordered_map<QString, std::list<std::pair<QString, QPixmap>>::iterator> byKey_;
    std::size_t bytes_ = 0;
};

Decoded& decoded() {
    static Decoded pictures;
    return pictures;
}

QString keyOf(const QString& name, qreal ratio) { return ratio > 1.0 ? name + QStringLiteral("@2x") : name; }

// The embedded files' pages go back to the system once the event loop is free again: once for
// all the pictures read in one go (start-up reads dozens, on two threads), not after each.
void releasePagesSoon() {
    static std::atomic<bool> pending{false};
    if (!qApp || pending.exchange(true)) return;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            pending = false;
            releaseEmbeddedPages();
        },
        Qt::QueuedConnection);
}

// One embedded picture file (":/art/BASE.pix"), or a null image when it is missing or damaged.
QImage readPictureFile(const QString& base) {
    const QResource resource(QStringLiteral(":/art/%1.pix").arg(base));
    if (!resource.isValid()) return {};
    const QByteArray bytes = resource.uncompressedData();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    PictureFileHeader header;
    if (!readPictureHeader(data, static_cast<std::size_t>(bytes.size()), header)) return {};
    QImage image(int(header.width), int(header.height),
                 header.format == PictureFormat::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    const std::size_t row = std::size_t{header.width} * 4;
    for (int y = 0; y < image.height(); ++y) std::memcpy(image.scanLine(y), data + kPictureHeaderBytes + row * std::size_t(y), row);
    releasePagesSoon();
    return image;
}

// A picture as the window draws it: the 2x twin above ratio 1 where there is one.
QImage load(const QString& name, qreal ratio) {
    if (ratio > 1.0) {
        QImage image = readPictureFile(name + QStringLiteral("@2x"));
        if (!image.isNull()) {
            image.setDevicePixelRatio(2.0);
            return image;
        }
    }
    return readPictureFile(name);
}

// The pictures being decoded ahead of need, and the worker decoding them. Only images cross
// between the threads; pixmaps are made on the window's thread.
class Ahead {
public:
    ~Ahead() {
        if (worker_.joinable()) worker_.join();
    }
    void start(QStringList names, qreal ratio) {
        if (worker_.joinable()) return;  // once, at start-up
        for (const QString& name : names) waiting_.insert(keyOf(name, ratio), std::nullopt);
        worker_ = std::thread([this, names = std::move(names), ratio] {
            for (const QString& name : names) {
                QImage image = load(name, ratio);
                std::lock_guard<std::mutex> lock(mutex_);
                waiting_[keyOf(name, ratio)] = std::move(image);
                ready_.notify_all();
            }
        });
    }
    // The image of a picture on its way, once decoded; nothing when it was never asked for.
    std::optional<QImage> take(const QString& key) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto it = waiting_.find(key);
        if (it == waiting_.end()) return std::nullopt;
        ready_.wait(lock, [&] { return it->has_value(); });
        std::optional<QImage> image = std::move(*it);
        waiting_.erase(it);
        return image;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    QHash<QString, std::optional<QImage>> waiting_;
    std::thread worker_;
};

Ahead& ahead() {
    static Ahead a;
    return a;
}

}  // namespace

QImage image(const QString& name, int scale) { return load(name, scale); }

void decodeAhead(const QStringList& names) { ahead().start(names, qApp ? qApp->devicePixelRatio() : 1.0); }

QPixmap picture(const QString& name) { return picture(name, qApp ? qApp->devicePixelRatio() : 1.0); }

QPixmap picture(const QString& name, qreal ratio) {
    const QString key = keyOf(name, ratio);
    if (const QPixmap* p = decoded().find(key)) return *p;
    std::optional<QImage> image = ahead().take(key);
    const QPixmap p = QPixmap::fromImage(image ? std::move(*image) : load(name, ratio));
    decoded().insert(key, p);
    return p;
}

QString symbolPictureName(Symbol s) {
    static const auto names = [] {
        std::array<QString, kSymbolCount> all;
        for (Symbol each : kAllSymbols) {
            const std::string_view name = kivra::symbolName(each);
            all[static_cast<std::size_t>(each)] =
                QStringLiteral("sym_") + QString::fromLatin1(name.data(), qsizetype(name.size())).toLower();
        }
        return all;
    }();
    return names[static_cast<std::size_t>(s)];
}

QPixmap symbol(Symbol s, qreal ratio) { return picture(symbolPictureName(s), ratio); }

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
    if (const QPixmap* p = decoded().find(key)) return *p;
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

QString cardName(int n) {
    if (n >= 1 && n <= 5) return QStringLiteral("card_%1").arg(n);
    if (n >= 6 && n <= 9) return QStringLiteral("suit_%1").arg(n - 5);
    return {};
}

QPixmap card(int n) {
    const QString name = cardName(n);
    return name.isEmpty() ? QPixmap() : picture(name);
}

QPixmap die(int n) {
    if (n >= 1 && n <= 8) return picture(QStringLiteral("die_tumble_%1").arg(n));
    if (n >= 9 && n <= 14) return picture(QStringLiteral("die_face_%1").arg(n - 8));
    return {};
}

QIcon programIcon() {
    QIcon icon;
    const QImage picture = image(QStringLiteral("icon"), 1);
    if (picture.isNull()) return icon;
    // Each size drawn down from the whole picture, rather than left to the desktop to shrink.
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return icon;
}

}  // namespace kivra::art
