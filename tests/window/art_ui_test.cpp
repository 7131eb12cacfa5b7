// SPDX-License-Identifier: GPL-3.0-or-later
// The window chrome as the game receives it: every picture embedded at 1x and 2x, at its size, and
// painted so that the game's own text and controls work on it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/layout.h"
#include "views/art.h"
#include "wins/win_lines.h"

namespace {

namespace L = kivra::layout;

// A place of the window's layout table (twips) in logical pixels, 15 twips to the pixel.
QRectF pixels(const L::Place& p) { return QRectF(p.left / 15.0, p.top / 15.0, p.width / 15.0, p.height / 15.0); }

// A picture as the game reads it from the program, at exactly that scale.
QImage load(const QString& name, int scale) {
    QImage image = kivra::art::image(name, scale);
    if (image.isNull() || image.devicePixelRatio() != scale) return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    return image;
}

qreal luminance(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

bool isGold(QRgb c) {
    // Warm metal from deep bronze to pale highlight: red leads, blue lags well behind.
    return qRed(c) >= qGreen(c) && qRed(c) > qBlue(c) + 30 && qGreen(c) > qBlue(c) + 15;
}

// Pixels of `image` inside `r` (given in logical pixels at `scale`).
template <typename F>
void forEach(const QImage& image, const QRectF& r, int scale, F f) {
    const int x0 = int(std::ceil(r.left() * scale)), x1 = int(std::floor(r.right() * scale));
    const int y0 = int(std::ceil(r.top() * scale)), y1 = int(std::floor(r.bottom() * scale));
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x) f(image.pixel(x, y));
    }
}

QRectF whole(const QImage& image, int scale) {
    return QRectF(0, 0, image.width() / double(scale), image.height() / double(scale));
}

struct Stats {
    int pixels = 0;
    double meanLuminance = 0;
    double meanSaturation = 0;  // HSV saturation, 0..255
    double minLuminance = 255, maxLuminance = 0;
};

// Over the opaque pixels in `r`.
Stats stats(const QImage& image, const QRectF& r, int scale) {
    Stats s;
    forEach(image, r, scale, [&](QRgb c) {
        if (qAlpha(c) < 255) return;
        const double l = luminance(c);
        ++s.pixels;
        s.meanLuminance += l;
        s.meanSaturation += QColor(c).hsvSaturation();
        s.minLuminance = std::min(s.minLuminance, l);
        s.maxLuminance = std::max(s.maxLuminance, l);
    });
    if (s.pixels) s.meanLuminance /= s.pixels, s.meanSaturation /= s.pixels;
    return s;
}

// Mean absolute difference per channel between two images of the same size, as they would show
// when laid over something (colour weighted by coverage).
double difference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = qPremultiply(a.pixel(x, y)), q = qPremultiply(b.pixel(x, y));
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                   std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

// The most common exact colour among the opaque pixels.
QRgb dominantColour(const QImage& image) {
    std::map<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255) ++count[image.pixel(x, y) & 0xFFFFFF];
    return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// Mean hue (degrees) of the clearly coloured opaque pixels, averaged on the colour circle.
double meanHue(const QImage& image) {
    double sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() < 255 || c.hsvSaturation() < 120 || c.value() < 60) continue;
            const double h = c.hsvHue() * M_PI / 180.0;
            sx += std::cos(h), sy += std::sin(h);
        }
    }
    const double deg = std::atan2(sy, sx) * 180.0 / M_PI;
    return deg < 0 ? deg + 360 : deg;
}

double hueDistance(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// ---------------------------------------------------------------------------------------------
// Every picture the window uses.

struct Expected {
    std::string name;
    int width, height;
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.name << " " << e.width << "x" << e.height; }

// A picture fills the place the window gives it, in whole pixels.
Expected filling(std::string name, const L::Place& place) { return {std::move(name), place.width / 15, place.height / 15}; }

// Every button face, the size of its button.
const std::vector<Expected> kFaces = {
    filling("btn_bet1", L::betButton(1)),     filling("btn_bet2", L::betButton(2)),
    filling("btn_bet3", L::betButton(3)),     filling("btn_bet5", L::betButton(4)),
    filling("btn_bet10", L::betButton(5)),    filling("btn_bet20", L::betButton(6)),
    filling("btn_play1", L::linesButton(1)),  filling("btn_play5", L::linesButton(2)),
    filling("btn_play10", L::linesButton(3)), filling("btn_play15", L::linesButton(4)),
    filling("btn_play25", L::linesButton(5)), filling("btn_coins", L::kCoins),
    filling("btn_fastmoney", L::kFastMoney),  filling("btn_autoplayon", L::kAutoplay),
    filling("btn_autoplayoff", L::kAutoplay), filling("btn_gamble", L::kGamble),
    filling("btn_takewin", L::kTakeWin),      filling("btn_red", L::gamble::kRed),
    filling("btn_cancelbet", L::gamble::kTakeWin), filling("btn_black", L::gamble::kBlack),
};

std::vector<Expected> allPictures() {
    std::vector<Expected> all = {filling("background", {0, 0, L::kWidth, L::kHeight}),
                                 filling("lab_lastbet", L::kLastBetCaption),
                                 filling("lab_currentwin", L::kLastBetCaption),
                                 filling("banner_win", L::gamble::kWinBanner),
                                 filling("banner_lose", L::gamble::kLoseBanner),
                                 filling("panel_gamble", L::kGamblePanel)};
    for (const Expected& f : kFaces)
        for (const char* state : {"_up", "_down", "_off"}) all.push_back({f.name + state, f.width, f.height});
    for (const char* kind : {"lin_on_", "lin_off_"})
        for (int line = 1; line <= 25; ++line) all.push_back(filling(kind + std::to_string(line), L::marker(line)));
    return all;
}

class EveryPicture : public ::testing::TestWithParam<Expected> {};

TEST_P(EveryPicture, IsEmbeddedAtBothScalesWithItsSize) {
    const Expected& e = GetParam();
    for (int scale : {1, 2}) {
        const QImage image = load(QString::fromStdString(e.name), scale);
        ASSERT_FALSE(image.isNull()) << e.name << " at " << scale << "x";
        EXPECT_EQ(image.width(), e.width * scale) << e.name << " at " << scale << "x";
        EXPECT_EQ(image.height(), e.height * scale) << e.name << " at " << scale << "x";
    }
}

// The 2x picture is the same drawing with twice the detail: shrunk back it matches the 1x one.
// Catches drawing that lands in device pixels instead of logical ones.
TEST_P(EveryPicture, TwiceAsSharpIsTheSameDrawing) {
    const QString name = QString::fromStdString(GetParam().name);
    const QImage one = load(name, 1), two = load(name, 2);
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    const QImage shrunk = two.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    EXPECT_LT(difference(one, shrunk), 6.0) << qPrintable(name);
}

INSTANTIATE_TEST_SUITE_P(art_ui, EveryPicture, ::testing::ValuesIn(allPictures()),
                         [](const ::testing::TestParamInfo<Expected>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Background.

TEST(art_ui_background, IsOpaqueEverywhere) {
    for (int scale : {1, 2}) {
        const QImage bg = load("background", scale);
        ASSERT_FALSE(bg.isNull());
        int seeThrough = 0;
        forEach(bg, whole(bg, scale), scale, [&](QRgb c) { seeThrough += qAlpha(c) < 255; });
        EXPECT_EQ(seeThrough, 0) << scale << "x";
    }
}

// In the pay-line viewer the reels are hidden and the five empty reel panels show: dark inside,
// framed in gold just outside the 125 x 375 box.
TEST(art_ui_background, ReelWindowsAreEmptyDarkPanelsInGoldFrames) {
    for (int scale : {1, 2}) {
        const QImage bg = load("background", scale);
        ASSERT_FALSE(bg.isNull());
        for (int reel = 1; reel <= 5; ++reel) {
            const QRectF window = pixels(L::reelWindow(reel));
            const Stats inside = stats(bg, window.adjusted(3, 3, -3, -3), scale);
            EXPECT_LT(inside.meanLuminance, 25) << "reel " << reel << " at " << scale << "x";
            EXPECT_LT(inside.maxLuminance, 70) << "reel " << reel << " at " << scale << "x";

            // Two pixels out from the middle of each side is the frame.
            const QPointF outside[] = {{window.left() - 2, window.center().y()},
                                       {window.right() + 2, window.center().y()},
                                       {window.center().x(), window.top() - 2},
                                       {window.center().x(), window.bottom() + 2}};
            for (const QPointF& at : outside) {
                const QRgb c = bg.pixel(int(at.x() * scale), int(at.y() * scale));
                EXPECT_TRUE(isGold(c)) << "reel " << reel << " frame at (" << at.x() << "," << at.y()
                                       << ") is #" << std::hex << (c & 0xFFFFFF) << " at " << std::dec << scale << "x";
            }
        }
    }
}

// The game writes the meters' numbers in light text on transparent labels: under every label the
// background must be dark glass, and the captions painted on it must be there in gold.
TEST(art_ui_background, MeterLabelsSitOnDarkGlassUnderTheirCaptions) {
    struct Label {
        const char* what;
        QRectF rect;
    };
    const Label labels[] = {
        {"credit coins", pixels(L::kCredit)}, {"credit dollars", pixels(L::kCreditDollars)},
        {"win coins", pixels(L::kWin)},       {"win dollars", pixels(L::kWinDollars)},
        {"last bet", pixels(L::kLastBet)},
    };
    const Label captions[] = {{"CREDIT", {90, 6, 70, 14}}, {"WIN", {341, 6, 35, 14}}};
    for (int scale : {1, 2}) {
        const QImage bg = load("background", scale);
        ASSERT_FALSE(bg.isNull());
        for (const Label& l : labels) {
            const Stats s = stats(bg, l.rect, scale);
            EXPECT_LT(s.meanLuminance, 30) << l.what << " at " << scale << "x";
            EXPECT_LT(s.maxLuminance, 110) << l.what << " at " << scale << "x";
        }
        for (const Label& c : captions) {
            int bright = 0;
            forEach(bg, c.rect, scale, [&](QRgb p) { bright += isGold(p) && luminance(p) > 150; });
            EXPECT_GT(bright, 12 * scale * scale) << "caption " << c.what << " at " << scale << "x";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Line markers.

TEST(art_ui_markers, PlayedMarkersWearTheirLineColourWithAContrastingNumber) {
    for (int line = 1; line <= 25; ++line) {
        const QColor colour = QColor::fromRgb(kivra::lineColour(line));
        for (int scale : {1, 2}) {
            const QImage marker = load(QString("lin_on_%1").arg(line), scale);
            ASSERT_FALSE(marker.isNull());
            const QColor dominant = QColor::fromRgb(dominantColour(marker));
            const int distance = std::abs(dominant.red() - colour.red()) + std::abs(dominant.green() - colour.green()) +
                                 std::abs(dominant.blue() - colour.blue());
            EXPECT_LE(distance, 12) << "line " << line << " at " << scale << "x is mostly " << qPrintable(dominant.name())
                                    << ", its colour is " << qPrintable(colour.name());
            // The number, in the middle, stands well apart from the body's brightness.
            const Stats middle = stats(marker, QRectF(16, 6, 20, 15), scale);
            const double body = luminance(colour.rgb());
            EXPECT_GT(std::max(middle.maxLuminance - body, body - middle.minLuminance), 100)
                << "line " << line << " at " << scale << "x";
        }
    }
}

TEST(art_ui_markers, UnplayedMarkersAreGreyWithALegibleNumber) {
    for (int line = 1; line <= 25; ++line) {
        for (int scale : {1, 2}) {
            const QImage marker = load(QString("lin_off_%1").arg(line), scale);
            ASSERT_FALSE(marker.isNull());
            int tinted = 0;
            forEach(marker, whole(marker, scale), scale, [&](QRgb c) {
                if (qAlpha(c) < 128) return;  // edge pixels carry too little colour to judge
                tinted += std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 6;
            });
            EXPECT_EQ(tinted, 0) << "lin_off_" << line << " at " << scale << "x";
            const Stats middle = stats(marker, QRectF(16, 6, 20, 15), scale);
            EXPECT_GT(middle.maxLuminance - middle.minLuminance, 100) << "lin_off_" << line << " at " << scale << "x";
        }
    }
}

// One picture serves both sides of the reels, so the outline must not point either way.
TEST(art_ui_markers, OutlineIsTheSameMirrored) {
    for (const char* kind : {"lin_on_", "lin_off_"}) {
        for (int line = 1; line <= 25; ++line) {
            const QImage marker = load(kind + QString::number(line), 2);
            ASSERT_FALSE(marker.isNull());
            int worst = 0;
            for (int y = 0; y < marker.height(); ++y)
                for (int x = 0; x < marker.width(); ++x)
                    worst = std::max(worst, std::abs(qAlpha(marker.pixel(x, y)) -
                                                     qAlpha(marker.pixel(marker.width() - 1 - x, y))));
            EXPECT_LE(worst, 3) << kind << line;
        }
    }
}

// Lines 20 to 25 share one colour, and every line has a played and an unplayed look: all fifty
// markers must still be told apart.
TEST(art_ui_markers, EveryMarkerIsDistinct) {
    std::vector<std::pair<QString, QImage>> markers;
    for (const char* kind : {"lin_on_", "lin_off_"})
        for (int line = 1; line <= 25; ++line) markers.push_back({kind + QString::number(line), load(kind + QString::number(line), 1)});
    for (size_t i = 0; i < markers.size(); ++i) {
        for (size_t j = i + 1; j < markers.size(); ++j) {
            EXPECT_GT(difference(markers[i].second, markers[j].second), 1.0)
                << qPrintable(markers[i].first) << " looks like " << qPrintable(markers[j].first);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Buttons.

// Up, down and off are three different faces; off is dimmer and greyer than up but its word still
// stands out.
TEST(art_ui_buttons, StatesAreDistinctAndOffIsDimmedButReadable) {
    for (const Expected& f : kFaces) {
        for (int scale : {1, 2}) {
            const QString name = QString::fromStdString(f.name);
            const QImage up = load(name + "_up", scale);
            const QImage down = load(name + "_down", scale);
            const QImage off = load(name + "_off", scale);
            ASSERT_FALSE(up.isNull() || down.isNull() || off.isNull()) << f.name;
            EXPECT_GT(difference(up, down), 4.0) << f.name << " down looks like up at " << scale << "x";
            EXPECT_GT(difference(up, off), 4.0) << f.name << " off looks like up at " << scale << "x";
            EXPECT_GT(difference(down, off), 4.0) << f.name << " off looks like down at " << scale << "x";

            const Stats u = stats(up, whole(up, scale), scale), o = stats(off, whole(off, scale), scale);
            EXPECT_LT(o.meanLuminance, u.meanLuminance * 0.85) << f.name << " at " << scale << "x";
            if (f.name != "btn_black") {  // onyx has no colour to drain
                EXPECT_LT(o.meanSaturation, u.meanSaturation * 0.6) << f.name << " at " << scale << "x";
            }
            const QRectF word(f.width * 0.2, f.height * 0.25, f.width * 0.6, f.height * 0.45);
            const Stats letters = stats(off, word, scale);
            EXPECT_GT(letters.maxLuminance - letters.minLuminance, 90) << f.name << " off at " << scale << "x";
        }
    }
}

// Colour tells the roles apart: every button of a role shares its hue, and the roles differ.
TEST(art_ui_buttons, EachRoleHasItsOwnColour) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> roles = {
        {"bets", {"btn_bet1", "btn_bet2", "btn_bet3", "btn_bet5", "btn_bet10", "btn_bet20"}},
        {"lines", {"btn_play1", "btn_play5", "btn_play10", "btn_play15", "btn_play25"}},
        {"coins", {"btn_coins", "btn_fastmoney"}},
        {"autoplay", {"btn_autoplayon", "btn_autoplayoff"}},
        {"collect", {"btn_takewin", "btn_cancelbet"}},
        {"gamble", {"btn_gamble"}},
    };
    std::vector<std::pair<const char*, double>> roleHue;
    for (const auto& [role, names] : roles) {
        const double first = meanHue(load(QString(names.front()) + "_up", 1));
        for (const char* name : names) {
            EXPECT_LT(hueDistance(meanHue(load(QString(name) + "_up", 1)), first), 12.0) << name << " in " << role;
        }
        roleHue.push_back({role, first});
    }
    for (size_t i = 0; i < roleHue.size(); ++i)
        for (size_t j = i + 1; j < roleHue.size(); ++j)
            EXPECT_GT(hueDistance(roleHue[i].second, roleHue[j].second), 20.0)
                << roleHue[i].first << " and " << roleHue[j].first << " look alike";
}

// ---------------------------------------------------------------------------------------------
// Captions, banners, gamble panel.

TEST(art_ui_captions, AreGoldLetteringOnNothing) {
    for (const char* name : {"lab_lastbet", "lab_currentwin"}) {
        for (int scale : {1, 2}) {
            const QImage caption = load(name, scale);
            ASSERT_FALSE(caption.isNull());
            int clear = 0, gold = 0, all = 0;
            forEach(caption, whole(caption, scale), scale, [&](QRgb c) {
                ++all;
                clear += qAlpha(c) < 16;  // nothing but the faint end of the glow
                gold += qAlpha(c) >= 200 && isGold(c) && luminance(c) > 150;
            });
            EXPECT_GT(clear, all / 2) << name << " at " << scale << "x";
            EXPECT_GT(gold, 20 * scale * scale) << name << " at " << scale << "x";
            EXPECT_EQ(qAlpha(caption.pixel(0, caption.height() - 1)), 0) << name;
            EXPECT_EQ(qAlpha(caption.pixel(caption.width() - 1, caption.height() - 1)), 0) << name;
        }
    }
}

TEST(art_ui_banners, WinIsGreenAndLoseIsRed) {
    const QImage win = load("banner_win", 1), lose = load("banner_lose", 1);
    ASSERT_FALSE(win.isNull() || lose.isNull());
    EXPECT_LT(hueDistance(meanHue(win), 130), 35) << "WIN hue " << meanHue(win);
    EXPECT_LT(hueDistance(meanHue(lose), 355), 20) << "LOSE hue " << meanHue(lose);
}

TEST(art_ui_gamble_panel, IsAnOpaqueGreenTableWithDarkGlassUnderTheStake) {
    for (int scale : {1, 2}) {
        const QImage panel = load("panel_gamble", scale);
        ASSERT_FALSE(panel.isNull());
        int seeThrough = 0;
        forEach(panel, whole(panel, scale), scale, [&](QRgb c) { seeThrough += qAlpha(c) < 255; });
        EXPECT_EQ(seeThrough, 0) << scale << "x";
        // The felt where "Suit Win" and "Black/Red Win" are written.
        int felt = 0, all = 0;
        forEach(panel, pixels(L::gamble::kSuitWin) | pixels(L::gamble::kColourWin), scale, [&](QRgb c) {
            ++all;
            felt += qGreen(c) > qRed(c) + 20 && qGreen(c) > qBlue(c) + 10;
        });
        EXPECT_GT(felt, all * 9 / 10) << scale << "x";
        // The "At Risk" amount, clear of the gold rim of its plaque.
        EXPECT_LT(stats(panel, pixels(L::gamble::kAtRisk).adjusted(8, 4.5, -8, -4.5), scale).meanLuminance, 30)
            << scale << "x";
    }
}

}  // namespace
