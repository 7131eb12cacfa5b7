// Where the main window's controls sit on the background, in logical pixels of the client area
// (the window is laid out in twips; 15 twips make a pixel). The background is painted around these
// places, and the preview puts the faces on them.
#pragma once

#include <QRectF>
#include <array>

namespace kivra::art::ui::layout {

constexpr double twips(int t) { return t / 15.0; }

constexpr int kWidth = 813;
constexpr int kHeight = 602;

// The five reel windows.
constexpr std::array<double, 5> kReelX = {twips(970), twips(3020), twips(5050), twips(7100), twips(9140)};
constexpr double kReelY = twips(1025);
constexpr double kReelW = 125.0;
constexpr double kReelH = 375.0;
inline QRectF reel(int i) { return QRectF(kReelX[i], kReelY, kReelW, kReelH); }

// Pay-line markers: 13 a side, top to bottom.
constexpr int kMarkersPerSide = 13;
constexpr double kMarkerLeftX = twips(130);
constexpr double kMarkerRightX = twips(11150);
constexpr double kMarkerTop = 48.0;
constexpr double kMarkerStep = 32.0;
constexpr double kMarkerW = 52.0;
constexpr double kMarkerH = 27.0;
inline QRectF marker(bool right, int slot) {
    return QRectF(right ? kMarkerRightX : kMarkerLeftX, kMarkerTop + kMarkerStep * slot, kMarkerW, kMarkerH);
}

// Console: two rows of seven buttons, and GAMBLE to their right.
constexpr std::array<double, 2> kButtonRowY = {twips(6950), twips(7550)};
constexpr double kButtonX0 = 42.0;
constexpr double kButtonStep = 90.0;
constexpr double kButtonW = 89.0;
constexpr double kButtonH = 40.0;
inline QRectF button(int row, int column) {
    return QRectF(kButtonX0 + kButtonStep * column, kButtonRowY[row], kButtonW, kButtonH);
}
inline QRectF gambleButton() { return QRectF(672, twips(6950), 93, 80); }

// Meters along the top. The game writes the numbers on transparent labels over these panels.
inline QRectF creditPanel() { return QRectF(86, 4, 198, 54); }
inline QRectF creditCoins() { return QRectF(92, 28, 140, 26); }
inline QRectF creditDollars() { return QRectF(168, 10, 110, 17); }
inline QRectF creditCaption() { return QRectF(91, 6, 70, 14); }
inline QRectF winPanel() { return QRectF(337, 4, 147, 54); }
inline QRectF winCoins() { return QRectF(343, 28, 130, 26); }
inline QRectF winDollars() { return QRectF(381, 10, 100, 17); }
inline QRectF winCaption() { return QRectF(342, 6, 38, 14); }
inline QRectF lastBetPanel() { return QRectF(488, 4, 92, 54); }
inline QRectF lastBetCaption() { return QRectF(490, 6, 92, 18); }
inline QRectF lastBetNumber() { return QRectF(492, 28, 80, 26); }
inline QRectF nameSign() { return QRectF(590, 4, 215, 40); }

// The gamble panel's own layout, relative to the panel.
namespace gamble {
constexpr int kWidth = 256;
constexpr int kHeight = 377;
inline QRectF atRisk() { return QRectF(32, 3, 193, 27); }
inline QRectF suitWin() { return QRectF(16, 35, 174, 27); }
inline QRectF colourWin() { return QRectF(16, 50, 137, 17); }
inline QRectF suitButton(int i) {
    return QRectF(i % 2 ? twips(2680) : 16.0, i < 2 ? 72.0 : 176.0, 54, 54);
}
inline QRectF card() { return QRectF(72, 72, 104, 157); }
inline QRectF redButton() { return QRectF(4, 232, 68, 30); }
inline QRectF takeWinButton() { return QRectF(twips(1100), 232, 104, 30); }
inline QRectF blackButton() { return QRectF(twips(2680), 232, 68, 30); }
inline QRectF history(int i) { return QRectF(24 + 40 * i, 264, 33, 33); }
inline QRectF historyCaption() { return QRectF(40, 296, 176, 18); }
}  // namespace gamble

}  // namespace kivra::art::ui::layout
