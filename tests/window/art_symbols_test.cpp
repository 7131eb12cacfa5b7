// SPDX-License-Identifier: GPL-3.0-or-later
// The symbol and feature pictures the game loads: every one is there at both scales with its size,
// the reel strips are made of the very symbol pictures, and the animations and badges are fit to
// be played and composited.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "core/layout.h"
#include "core/reel_strips.h"
#include "core/symbols.h"
#include "views/art.h"
#include "views/controls.h"

namespace {

using kivra::Symbol;
namespace L = kivra::layout;

// Sizes of the window's places (twips) in whole pixels, 15 twips to the pixel.
constexpr int kCell = L::kCell / 15;                       // a reel cell
constexpr int kStrip = L::kStripHeight / 15;               // a reel's strip
constexpr int kDieInTheAir = L::kDieInTheAir.width / 15;   // the tumbling die
constexpr int kDieFace = L::dicePick(1).width / 15;        // a picked die

QString symbolPicture(Symbol s) {
    switch (s) {
        case Symbol::Wild: return "sym_wild";
        case Symbol::Scatter: return "sym_scatter";
        case Symbol::Sign: return "sym_sign";
        case Symbol::Building: return "sym_building";
        case Symbol::Castle: return "sym_castle";
        case Symbol::Chips: return "sym_chips";
        case Symbol::Cards: return "sym_cards";
        case Symbol::Neon: return "sym_neon";
        case Symbol::K: return "sym_k";
        case Symbol::Q: return "sym_q";
        case Symbol::J: return "sym_j";
        case Symbol::Dice: return "sym_dice";
    }
    return {};
}

// A picture as the game reads it from the program at scale 1 or 2, in one pixel format so that pictures
// compare by their pixels alone. Loaded once per run.
const QImage& picture(const QString& name, int scale) {
    static std::map<std::pair<QString, int>, QImage> cache;
    const auto key = std::make_pair(name, scale);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QImage image = kivra::art::image(name, scale);
        if (!image.isNull() && image.devicePixelRatio() != scale) image = QImage();  // no picture of that scale
        if (!image.isNull()) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            image.setDevicePixelRatio(1);
        }
        it = cache.emplace(key, image).first;
    }
    return it->second;
}

QString numbered(const QString& stem, int n, int width = 0) { return stem + QString("%1").arg(n, width, 10, QChar('0')); }

// Where two images of one size first differ, and in how many pixels; empty when they are equal.
std::string difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return QString("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height()).toStdString();
    long count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (la[x] != lb[x]) {
                if (count++ == 0) first = QPoint(x, y);
            }
    }
    if (count == 0) return {};
    return QString("%1 pixels differ, first at (%2, %3): %4 vs %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(a.pixel(first), 8, 16, QChar('0'))
        .arg(b.pixel(first), 8, 16, QChar('0'))
        .toStdString();
}

bool fullyOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// --- Every picture of the set, at both scales ----------------------------------------------------

struct Expected {
    QString name;
    int width, height;
    enum Ground { Opaque, TransparentCorners, Any } ground;
};

std::vector<Expected> everyPicture() {
    std::vector<Expected> all;
    for (Symbol s : kivra::kAllSymbols) all.push_back({symbolPicture(s), kCell, kCell, Expected::Opaque});
    for (int f = 1; f <= 18; ++f) all.push_back({numbered("wheel_", f, 2), kCell, kCell, Expected::Opaque});
    all.push_back({"cell_empty", kCell, kCell, Expected::Opaque});
    for (int f = 1; f <= 8; ++f) all.push_back({numbered("cabinet_", f), kCell, kCell, Expected::Opaque});
    for (int m : {2, 3, 5, 10})
        for (int f = 1; f <= 4; ++f)
            all.push_back({QString("badge_x%1_%2").arg(m).arg(f), kCell, kCell, Expected::TransparentCorners});
    for (int f = 1; f <= 8; ++f)
        all.push_back({numbered("die_tumble_", f), kDieInTheAir, kDieInTheAir, Expected::TransparentCorners});
    for (int n = 1; n <= 6; ++n) all.push_back({numbered("die_face_", n), kDieFace, kDieFace, Expected::Any});
    for (int n = 1; n <= 5; ++n) all.push_back({numbered("card_", n), 100, 153, Expected::Any});
    for (int n = 1; n <= 4; ++n) all.push_back({numbered("suit_", n), 50, 50, Expected::TransparentCorners});
    all.push_back({"paytable", 500, 378, Expected::Opaque});
    all.push_back({"icon", 256, 256, Expected::TransparentCorners});
    return all;
}

class EveryPicture : public ::testing::TestWithParam<Expected> {};

TEST_P(EveryPicture, IsThereAtBothScalesWithItsSizeAndGround) {
    const Expected& want = GetParam();
    for (int scale : {1, 2}) {
        SCOPED_TRACE("at " + std::to_string(scale) + "x");
        const QImage& image = picture(want.name, scale);
        ASSERT_FALSE(image.isNull()) << "missing " << want.name.toStdString() << (scale == 2 ? "@2x" : "");
        EXPECT_EQ(image.width(), want.width * scale);
        EXPECT_EQ(image.height(), want.height * scale);
        if (want.ground == Expected::Opaque) {
            EXPECT_TRUE(fullyOpaque(image)) << "a reel cell or window picture has see-through pixels";
        }
        if (want.ground == Expected::TransparentCorners) {
            for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                  QPoint(image.width() - 1, image.height() - 1)})
                EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(art_symbols, EveryPicture, ::testing::ValuesIn(everyPicture()),
                         [](const auto& info) { return info.param.name.toStdString(); });

// --- Reel strips are made of the symbol pictures ------------------------------------------------

// Reels by scale: the game's strip, drawn whole, shows in every one of its 29 cells the picture of
// that cell's symbol, to the pixel.
class ReelStrip : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ReelStrip, EveryCellIsItsSymbolPictureToThePixel) {
    const auto [reel, scale] = GetParam();
    kivra::ReelStrip view(nullptr, "reel", reel);
    view.resize(kCell, kStrip);
    QImage strip(kCell * scale, kStrip * scale, QImage::Format_ARGB32_Premultiplied);
    strip.setDevicePixelRatio(scale);
    strip.fill(Qt::magenta);  // shows through wherever the strip leaves a pixel unpainted
    view.render(&strip);
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    strip.setDevicePixelRatio(1);
    const int side = kCell * scale;
    for (int cell = 1; cell <= kivra::kPictureCells; ++cell) {
        const Symbol s = kivra::pictureCell(reel, cell);
        const QImage& symbol = picture(symbolPicture(s), scale);
        ASSERT_FALSE(symbol.isNull()) << symbolPicture(s).toStdString();
        const QImage piece = strip.copy(0, side * (cell - 1), side, side);
        EXPECT_EQ(difference(piece, symbol), "")
            << "reel " << reel << " cell " << cell << " should show " << symbolPicture(s).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(art_symbols, ReelStrip,
                         ::testing::Combine(::testing::Range(1, kivra::kReelCount + 1), ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return "reel" + std::to_string(std::get<0>(info.param)) + "_at" +
                                    std::to_string(std::get<1>(info.param)) + "x";
                         });

// The strip test above would pass on strips of identical blank cells; the symbols must differ.
TEST(art_symbols, TheTwelveSymbolsAreTwelveDifferentPictures) {
    for (int scale : {1, 2})
        for (std::size_t i = 0; i < kivra::kAllSymbols.size(); ++i)
            for (std::size_t j = i + 1; j < kivra::kAllSymbols.size(); ++j) {
                const QString a = symbolPicture(kivra::kAllSymbols[i]), b = symbolPicture(kivra::kAllSymbols[j]);
                EXPECT_NE(difference(picture(a, scale), picture(b, scale)), "")
                    << a.toStdString() << " and " << b.toStdString() << " at " << scale << "x";
            }
}

// --- Animations ---------------------------------------------------------------------------------

struct Sequence {
    const char* what;
    QString first;        // the still picture the sequence starts from, or empty
    QStringList frames;
};

std::vector<Sequence> sequences() {
    QStringList wheel, cabinet, tumble;
    for (int f = 1; f <= 18; ++f) wheel << numbered("wheel_", f, 2);
    for (int f = 1; f <= 8; ++f) cabinet << numbered("cabinet_", f);
    for (int f = 1; f <= 8; ++f) tumble << numbered("die_tumble_", f);
    std::vector<Sequence> all = {
        {"SCATTER wheel tilting", "sym_scatter", wheel},
        {"WILD cabinet running", "sym_wild", cabinet},
        {"die tumbling", "", tumble},
    };
    for (int m : {2, 3, 5, 10}) {
        QStringList badge;
        for (int f = 1; f <= 4; ++f) badge << QString("badge_x%1_%2").arg(m).arg(f);
        all.push_back({"multiplier badge pulsing", "", badge});
    }
    return all;
}

TEST(art_symbols, AnimationsStartFromTheirSymbolAndMoveEveryFrame) {
    for (const Sequence& seq : sequences()) {
        SCOPED_TRACE(seq.what);
        for (int scale : {1, 2}) {
            if (!seq.first.isEmpty()) {
                EXPECT_EQ(difference(picture(seq.frames.front(), scale), picture(seq.first, scale)), "")
                    << seq.frames.front().toStdString() << " should look exactly like " << seq.first.toStdString();
            }
            for (int i = 1; i < seq.frames.size(); ++i)
                EXPECT_NE(difference(picture(seq.frames[i - 1], scale), picture(seq.frames[i], scale)), "")
                    << seq.frames[i].toStdString() << " repeats the frame before it";
        }
    }
}

// --- Badges: composited over the cabinet with white keyed out ----------------------------------

TEST(art_symbols, BadgesHaveNoPureWhiteAndLeaveTheCabinetTopperClear) {
    for (int m : {2, 3, 5, 10})
        for (int f = 1; f <= 4; ++f)
            for (int scale : {1, 2}) {
                const QString name = QString("badge_x%1_%2").arg(m).arg(f);
                SCOPED_TRACE(name.toStdString() + " at " + std::to_string(scale) + "x");
                const QImage& badge = picture(name, scale);
                ASSERT_FALSE(badge.isNull());
                long white = 0, coveredTop = 0, painted = 0;
                // The WILD sign sits in the top third of the cell; it must stay visible.
                const int topperBottom = 42 * scale;
                for (int y = 0; y < badge.height(); ++y)
                    for (int x = 0; x < badge.width(); ++x) {
                        const QRgb px = badge.pixel(x, y);
                        if (qAlpha(px) == 0) continue;
                        ++painted;
                        if ((px & 0xffffff) == 0xffffff) ++white;
                        if (y < topperBottom) ++coveredTop;
                    }
                EXPECT_EQ(white, 0) << "pure white pixels would be keyed out of the badge";
                EXPECT_EQ(coveredTop, 0) << "the badge covers the cabinet's WILD sign";
                EXPECT_GT(painted, badge.width() * badge.height() / 10) << "the badge is hardly there";
            }
}

// --- Pictures that must read a certain way ------------------------------------------------------

// Pixels of an image that pass `test`, counting only those that are mostly opaque.
template <typename Test>
long countPixels(const QImage& image, Test test) {
    long n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            if (qAlpha(px) > 200 && test(px)) ++n;
        }
    return n;
}

bool pocketRed(QRgb px) { return qRed(px) > 150 && qGreen(px) < 70 && qBlue(px) < 90; }

TEST(art_symbols, TheScatterWheelFlattensFrameByFrame) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE("at " + std::to_string(scale) + "x");
        std::vector<long> red;
        for (int f = 1; f <= 18; ++f) red.push_back(countPixels(picture(numbered("wheel_", f, 2), scale), pocketRed));
        ASSERT_GT(red.front(), 0) << "no red pockets on the face-on wheel";
        // The face shrinks with the cosine of the tilt: never grows, and is a sliver at the end.
        for (std::size_t i = 1; i < red.size(); ++i)
            EXPECT_LE(red[i], red[i - 1] + red.front() / 50) << "wheel_" << i + 1 << " shows more of its face than the frame before";
        EXPECT_LT(red.back(), red.front() / 6) << "wheel_18 is not edge-on";
    }
}

qreal meanLuminance(const QImage& image) {
    qreal sum = 0;
    long n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            if (qAlpha(px) < 200) continue;
            sum += qGray(px);
            ++n;
        }
    return n ? sum / n : 0;
}

TEST(art_symbols, TheJokerIsADarkCardBackAmongLightAces) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE("at " + std::to_string(scale) + "x");
        const qreal joker = meanLuminance(picture("card_5", scale));
        for (int ace = 1; ace <= 4; ++ace) {
            const qreal face = meanLuminance(picture(numbered("card_", ace), scale));
            EXPECT_GT(face, 170) << "card_" << ace << " should be a light card face";
            EXPECT_GT(face - joker, 80) << "card_" << ace << " and the joker look alike";
        }
    }
}

// Suit signs sit on a dark panel: red suits are red, black suits carry a light rim.
TEST(art_symbols, SuitSignsReadOnADarkPanel) {
    struct Case {
        int suit;
        bool red;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}})
        for (int scale : {1, 2}) {
            SCOPED_TRACE("suit_" + std::to_string(c.suit) + " at " + std::to_string(scale) + "x");
            const QImage& sign = picture(numbered("suit_", c.suit), scale);
            const long area = sign.width() * sign.height();
            const long red = countPixels(sign, [](QRgb px) { return qRed(px) > 150 && qRed(px) > qGreen(px) + 80; });
            const long light = countPixels(sign, [](QRgb px) { return qGray(px) > 170; });
            const long dark = countPixels(sign, [](QRgb px) { return qGray(px) < 60; });
            if (c.red) {
                EXPECT_GT(red, area / 8);
            } else {
                EXPECT_GT(dark, area / 8) << "a black suit should be black";
                EXPECT_GT(light, area / 40) << "a black suit needs a light rim to show on the dark panel";
                EXPECT_EQ(red, 0);
            }
        }
}

// --- The desktop's icons, installed beside the game --------------------------------------------

QString desktopIcon(const QString& folder, const QString& file) {
    return QString(KIVRA_BINARY_DIR) + "/assets/art_symbols/hicolor/" + folder + "/apps/" + file;
}

// The icon drawn as a picture of `size`: straight (not premultiplied) colours, one format.
QImage readIcon(const QString& path, int size = 0) {
    QImageReader reader(path);
    if (size > 0) reader.setScaledSize(QSize(size, size));
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Every size a desktop asks for is there, square and of its size, and is the icon at that size: a
// gold plate and a gold K on dark velvet, not an empty or stretched picture.
TEST(art_symbols, DesktopIconsAtEverySize) {
    for (int n : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(std::to_string(n) + " pixels");
        const QImage icon = readIcon(desktopIcon(QString("%1x%1").arg(n), "kivra.png"));
        ASSERT_FALSE(icon.isNull()) << "missing";
        EXPECT_EQ(icon.size(), QSize(n, n));
        const long area = long(n) * n;
        const long gold = countPixels(icon, [](QRgb px) {
            return qAlpha(px) == 255 && qRed(px) > 150 && qGreen(px) > 100 && qBlue(px) < qGreen(px) - 40;
        });
        const long velvet = countPixels(icon, [](QRgb px) {
            return qAlpha(px) == 255 && qGray(px) < 70 && qBlue(px) > qGreen(px);
        });
        EXPECT_GT(gold, area / 6);
        EXPECT_GT(velvet, area / 8);
    }
}

// The scalable icon, as the desktop's SVG renderer draws it at 256 pixels, is the 256-pixel icon.
TEST(art_symbols, ScalableIconIsTheDrawingOfTheLargeOnes) {
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("svg")) << "Qt's SVG image plugin is not installed";
    const QImage svg = readIcon(desktopIcon("scalable", "kivra.svg"), 256);
    const QImage png = readIcon(desktopIcon("256x256", "kivra.png"));
    ASSERT_FALSE(svg.isNull());
    ASSERT_EQ(svg.size(), png.size());
    double difference = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb a = svg.pixel(x, y), b = png.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    EXPECT_LT(difference / (4.0 * png.width() * png.height()), 2.0) << "mean difference per channel";
}

}  // namespace
