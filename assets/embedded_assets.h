// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures, sounds and fonts embedded in the game.
#pragma once

namespace kivra {

// Makes the embedded resources available (":/art/...", ":/sounds/...", the sounds in the
// device's format ":/sounds/device/...", ":/fonts/...").
// Safe to call more than once.
void initEmbeddedAssets();

}  // namespace kivra
