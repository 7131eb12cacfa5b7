// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the game's pictures: every picture is painted twice, at 1x and at 2x, by the same
// drawing code, and written as a PNG (for people and the desktop) and as the game's own picture
// file, which the resource collection file lists for the game.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>

#include "core/fonts.h"
#include "core/picture_file.h"
#include "kit.h"

namespace kivra::art {

// Paints a picture of the given logical size; the painter is already scaled, so the code draws in
// logical pixels and gets twice the detail at 2x.
using PaintFn = std::function<void(QPainter&, QSizeF)>;

class ArtWriter {
public:
    explicit ArtWriter(QString outDir) : dir_(std::move(outDir)) { QDir().mkpath(dir_); }

    // Renders `name`.png (w x h) and `name`@2x.png (2w x 2h), and the same as `name`.pix and
    // `name`@2x.pix.
    bool add(const QString& name, int w, int h, const PaintFn& paint) {
        bool ok = true;
        for (int scale : {1, 2}) {
            const QImage image = renderPicture(w, h, scale, [&](QPainter& p) { paint(p, QSizeF(w, h)); });
            const QString base = scale == 1 ? name : name + "@2x";
            if (!image.save(dir_ + "/" + base + ".png", "PNG") || !writePictureFile(base)) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(base));
                ok = false;
            }
            files_ << base + ".pix";
        }
        return ok;
    }

    // Writes the resource collection (prefix "/art") listing every picture written.
    bool writeQrc(const QString& qrcName) const {
        QFile f(dir_ + "/" + qrcName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        QTextStream out(&f);
        out << "<RCC>\n  <qresource prefix=\"/art\">\n";
        for (const QString& file : files_) out << "    <file>" << file << "</file>\n";
        out << "  </qresource>\n</RCC>\n";
        return true;
    }

private:
    // The PNG as the toolkit reads it and turns it into a pixmap for the window (opaque pixels, or
    // premultiplied where any pixel lets the ground through), stored as the game reads it back.
    bool writePictureFile(const QString& base) const {
        const QImage png(dir_ + "/" + base + ".png");
        if (png.isNull()) return false;
        const QImage straight = png.convertToFormat(QImage::Format_ARGB32);
        bool seeThrough = false;
        for (int y = 0; y < straight.height() && !seeThrough; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
            for (int x = 0; x < straight.width() && !seeThrough; ++x) seeThrough = qAlpha(line[x]) != 255;
        }
        const QImage pixels =
            png.convertToFormat(seeThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        PictureFileHeader header;
        header.width = static_cast<std::uint32_t>(pixels.width());
        header.height = static_cast<std::uint32_t>(pixels.height());
        header.format = seeThrough ? PictureFormat::Premultiplied : PictureFormat::Opaque;
        QFile f(dir_ + "/" + base + ".pix");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        bool ok = f.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header);
        for (int y = 0; y < pixels.height() && ok; ++y)
            ok = f.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), qint64(pixels.width()) * 4) ==
                 qint64(pixels.width()) * 4;
        return ok;
    }

    QString dir_;
    QStringList files_;
};

// Registers the font files given on the command line, which must be the game's embedded ones, and
// substitutes their families for the ones the game names, as the game does (core/fonts.h). Says
// what is missing and returns false if a file or a family is not there.
inline bool registerFonts(const QStringList& fontFiles) {
    bool ok = true;
    for (std::string_view name : kEmbeddedFontFiles) {
        const QString file = QString::fromLatin1(name.data(), qsizetype(name.size()));
        const auto given = std::find_if(fontFiles.begin(), fontFiles.end(),
                                        [&](const QString& path) { return QFileInfo(path).fileName() == file; });
        if (given == fontFiles.end() || QFontDatabase::addApplicationFont(*given) < 0) {
            std::fprintf(stderr, "font file %s is missing\n", qPrintable(file));
            ok = false;
        }
    }
    const QStringList families = QFontDatabase::families();
    for (const FontSubstitute& f : kFontSubstitutes) {
        const QString substitute = QString::fromLatin1(f.substitute.data(), qsizetype(f.substitute.size()));
        QFont::insertSubstitution(QString::fromLatin1(f.family.data(), qsizetype(f.family.size())), substitute);
        if (!families.contains(substitute)) {
            std::fprintf(stderr, "font %s is missing\n", qPrintable(substitute));
            ok = false;
        }
    }
    return ok;
}

}  // namespace kivra::art
