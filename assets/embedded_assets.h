// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures, sounds and fonts embedded in the game.
#pragma once

namespace kivra {

// Makes the embedded resources available (":/art/...", ":/sounds/...", the sounds in the
// device's format ":/sounds/device/...", ":/fonts/...").
// Safe to call more than once.
void initEmbeddedAssets();

// The embedded files have been read for what start-up needed (pictures decoded, fonts
// registered): their pages go back to the system, to be read again from the program file when
// something further is asked for.
void releaseEmbeddedAssetPages();

}  // namespace kivra
