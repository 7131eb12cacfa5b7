// Writing the game's pictures: every picture is painted twice, at 1x and at 2x, by the same
// drawing code, and listed in a resource collection file for the game.
#pragma once

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <vector>

namespace kivra::art {

// Paints a picture of the given logical size; the painter is already scaled, so the code draws in
// logical pixels and gets twice the detail at 2x.
using PaintFn = std::function<void(QPainter&, QSizeF)>;

class ArtWriter {
public:
    explicit ArtWriter(QString outDir) : dir_(std::move(outDir)) { QDir().mkpath(dir_); }

    // Renders `name`.png (w x h) and `name`@2x.png (2w x 2h). Pictures are transparent where
    // nothing is painted.
    bool add(const QString& name, int w, int h, const PaintFn& paint) {
        bool ok = true;
        for (int scale : {1, 2}) {
            QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                 QPainter::SmoothPixmapTransform);
                p.scale(scale, scale);
                paint(p, QSizeF(w, h));
            }
            const QString file = scale == 1 ? name + ".png" : name + "@2x.png";
            if (!image.save(dir_ + "/" + file, "PNG")) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(file));
                ok = false;
            }
            files_ << file;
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
    QString dir_;
    QStringList files_;
};

// Registers the font files given on the command line so that "Comic Sans MS", "Times New Roman"
// and "MS Sans Serif" resolve to the embedded look-alikes, as they do in the game.
inline void registerFonts(const QStringList& fontFiles) {
    for (const QString& file : fontFiles) QFontDatabase::addApplicationFont(file);
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
}

}  // namespace kivra::art
