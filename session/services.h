// SPDX-License-Identifier: GPL-3.0-or-later
// What the session needs from the world around it, without knowing how the desktop gives it:
// chance, the settings store, sound, message boxes and the display mode.
#pragma once

#include <string>

#include "core/random.h"
#include "core/sound_catalogue.h"
#include "session/history_store.h"
#include "session/settings_store.h"

namespace kivra {

enum class MsgIcon { Information, Warning, Critical };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

class SessionServices {
public:
    virtual ~SessionServices() = default;

    virtual RandomSource& random() = 0;
    virtual SettingsStore& store() = 0;
    // Where the game history is kept; nothing where this world keeps none.
    virtual HistoryStore* historyStore() { return nullptr; }

    // Starts a sound at once from memory, ending the one playing; never blocks, never fails loudly.
    virtual void playSound(Sound sound, bool loop) = 0;

    // A modal message box (its lines separated by carriage returns); returns the button pressed.
    virtual MsgResult message(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons,
                              MsgResult defaultButton = MsgResult::Ok) = 0;

    // Switches the display to width x height; restoreScreenSize puts back the mode it replaced.
    virtual void changeScreenSize(int width, int height) = 0;
    virtual void restoreScreenSize() = 0;

    // The decimal separator of the dollar meters.
    virtual char32_t decimalSeparator() const { return U'.'; }
};

}  // namespace kivra
