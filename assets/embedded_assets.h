// The pictures, sounds and fonts embedded in the game.
#pragma once

namespace kivra {

// Makes the embedded resources available (":/art/...", ":/sounds/...", ":/fonts/...").
// Safe to call more than once.
void initEmbeddedAssets();

}  // namespace kivra
