// SPDX-License-Identifier: GPL-3.0-or-later
// Contact sheets of the written pictures, for looking over the art by eye. They go to a folder of
// their own and are never part of the game's resources.
#pragma once

#include <QString>

namespace kivra::art::sym {

// Reads the pictures from `artDir` and writes the sheets into `reviewDir`.
bool writeReviewSheets(const QString& artDir, const QString& reviewDir);

}  // namespace kivra::art::sym
