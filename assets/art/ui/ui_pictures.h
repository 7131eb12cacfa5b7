// SPDX-License-Identifier: GPL-3.0-or-later
// The window chrome, picture by picture.
#pragma once

#include <QString>
#include <vector>

#include "art_output.h"

namespace kivra::art::ui {

struct Picture {
    QString name;
    int width;
    int height;
    PaintFn paint;
};

std::vector<Picture> backgroundPictures();  // background
std::vector<Picture> buttonPictures();      // btn_*_{up,down,off}
std::vector<Picture> markerPictures();      // lin_on_N, lin_off_N
std::vector<Picture> captionPictures();     // lab_*, banner_*
std::vector<Picture> gamblePictures();      // panel_gamble

// Lays the written pictures out the way the game shows them and writes review sheets into
// `reviewDir` (not part of the game's resources).
bool writeReview(const QString& artDir, const QString& reviewDir);

}  // namespace kivra::art::ui
