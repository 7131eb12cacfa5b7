// The platform under the game: time and pauses, pending events, chance, sound, the settings
// store, message boxes, the screen's resolution and display mode. The game talks to the desktop
// only through this interface; tests give it a double with a virtual clock and scripted answers.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "core/random.h"
#include "players/settings_store.h"

class QWidget;

namespace kivra {

// One sound held in memory: the whole WAVE file image of a resource.
struct SoundBuffer {
    int resource = 0;  // e.g. 124 for "RESOURCE_ID_124"
    QByteArray data;
    bool empty() const { return data.isEmpty(); }
};

enum class MsgIcon { Information, Critical };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

class Platform {
public:
    virtual ~Platform() = default;

    // Paints whatever moved on screen, then blocks the window thread for `ms` milliseconds.
    virtual void pause(int ms) = 0;
    // Lets pending window events run (clicks, keys, paints, posted calls).
    virtual void doEvents() = 0;
    // Monotonic time in milliseconds.
    virtual qint64 monotonicMs() const = 0;

    virtual RandomSource& random() = 0;

    // Starts a sound at once from memory, ending the one playing; never blocks, never fails loudly.
    virtual void playSound(const SoundBuffer& buffer, bool loop) = 0;
    // Readies a sound loaded at start-up, so that it starts at once when first played.
    virtual void prepareSound(const SoundBuffer&) {}

    virtual SettingsStore& store() = 0;

    // A modal message box; returns the button pressed.
    virtual MsgResult messageBox(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                                 MsgButtons buttons, MsgResult defaultButton = MsgResult::Ok) = 0;

    // Horizontal logical resolution of the desktop in dots per inch.
    virtual int logicalDpi() = 0;
    // Switches the display to width x height; restoreScreenSize puts back the mode replaced.
    virtual void changeScreenSize(int width, int height) = 0;
    virtual void restoreScreenSize() = 0;
};

}  // namespace kivra
