// SPDX-License-Identifier: GPL-3.0-or-later
// The platform under the game's windows: what the session needs (chance, the store, sound, message
// boxes, the display mode) and the little the windows need besides (the desktop's resolution, the
// sounds readied at start-up). One desktop implementation, and a double for the window tests.
#pragma once

#include "session/services.h"

namespace kivra {

class Platform : public SessionServices {
public:
    // Horizontal logical resolution of the desktop in dots per inch.
    virtual int logicalDpi() = 0;
    // Start-up: the sounds are readied, so that each starts at once when first played.
    virtual void loadSounds() {}
    // A message that does not wait for the player: it shows over the window the player works in
    // and the game goes on; a newer one takes the place of one still showing.
    virtual void notify(const std::string& title, const std::string& text, MsgIcon icon) = 0;
};

}  // namespace kivra
