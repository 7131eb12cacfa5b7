// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures as the game reads them from the program: every one is, pixel for pixel, the PNG the
// art was drawn to, as the toolkit would have loaded that PNG into a pixmap for the window; and a
// picture decoded ahead on the worker thread is the same picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "views/art.h"

namespace {

struct Embedded {
    QString part;  // art_symbols or art_ui
    QString base;  // NAME or NAME@2x
};

void PrintTo(const Embedded& e, std::ostream* os) { *os << e.base.toStdString(); }

// Every picture file the resource collections list.
std::vector<Embedded> everyPictureFile() {
    std::vector<Embedded> all;
    for (const char* part : {"art_symbols", "art_ui"}) {
        QFile qrc(QStringLiteral(KIVRA_BINARY_DIR "/assets/%1/%1.qrc").arg(QLatin1String(part)));
        if (!qrc.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(qrc.readAll());
        static const QRegularExpression file(QStringLiteral("<file>([^<]+)\\.pix</file>"));
        for (auto it = file.globalMatch(text); it.hasNext();) all.push_back({QLatin1String(part), it.next().captured(1)});
    }
    return all;
}

std::string differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count == 0 ? "" : std::to_string(count) + " pixels differ";
}

class PictureFile : public ::testing::TestWithParam<Embedded> {};

TEST_P(PictureFile, IsItsPngAsAPixmapWouldHoldIt) {
    const Embedded& e = GetParam();
    const bool doubled = e.base.endsWith(QStringLiteral("@2x"));
    const QString name = doubled ? e.base.chopped(3) : e.base;
    const QImage png = QPixmap(QStringLiteral(KIVRA_BINARY_DIR "/assets/%1/%2.png").arg(e.part, e.base)).toImage();
    ASSERT_FALSE(png.isNull()) << "no PNG beside it";
    const QImage read = kivra::art::image(name, doubled ? 2 : 1);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.devicePixelRatio(), doubled ? 2.0 : 1.0);
    // Opaque pictures stay opaque; see-through ones keep their alpha, premultiplied as drawn.
    EXPECT_EQ(read.hasAlphaChannel(), png.hasAlphaChannel());
    EXPECT_EQ(differences(read.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                          png.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              "");
}

INSTANTIATE_TEST_SUITE_P(Art, PictureFile, ::testing::ValuesIn(everyPictureFile()), [](const auto& info) {
    return info.param.base.toStdString().replace(info.param.base.size() - 3, 3,
                                                 info.param.base.endsWith("@2x") ? "_2x" : info.param.base.right(3).toStdString());
});

TEST(PictureFiles, EveryCollectionListsPictures) {
    // A build that lists no pictures at all would make the table above empty and pass unseen.
    EXPECT_GT(everyPictureFile().size(), 100u);
}

TEST(PictureFiles, APictureDecodedAheadIsThePictureItself) {
    const QStringList names{QStringLiteral("background"), QStringLiteral("sym_wild"), QStringLiteral("no_such_picture")};
    kivra::art::decodeAhead(names);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage direct = kivra::art::image(name, 1);
        const QPixmap ahead = kivra::art::picture(name);
        EXPECT_EQ(ahead.isNull(), direct.isNull());
        if (!direct.isNull()) {
            EXPECT_EQ(differences(ahead.toImage(), direct), "");
        }
    }
    EXPECT_TRUE(kivra::art::picture(QStringLiteral("no_such_picture")).isNull());
}

TEST(PictureFiles, AMissingPictureIsNullAtEitherScale) {
    EXPECT_TRUE(kivra::art::image(QStringLiteral("no_such_picture"), 1).isNull());
    EXPECT_TRUE(kivra::art::image(QStringLiteral("no_such_picture"), 2).isNull());
}

}  // namespace
