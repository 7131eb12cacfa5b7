// SPDX-License-Identifier: GPL-3.0-or-later
// The platform on a Linux desktop: Qt for windows and events, SDL2 for sound, QSettings for the
// store, XRandR for the display mode.
#pragma once

#include <QPointer>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/history_files.h"
#include "platform/platform.h"
#include "platform/qsettings_store.h"

class QWindow;

namespace kivra {

class DesktopPlatform final : public Platform {
public:
    DesktopPlatform();
    ~DesktopPlatform() override;

    RandomSource& random() override { return rng_; }
    SettingsStore& store() override { return store_; }
    HistoryStore* historyStore() override { return &history_; }
    void playSound(Sound sound, bool loop) override;
    MsgResult message(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override;
    void changeScreenSize(int width, int height) override;
    void restoreScreenSize() override;
    char32_t decimalSeparator() const override;
    int logicalDpi() override;
    void loadSounds() override;
    void notify(const std::string& title, const std::string& text, MsgIcon icon) override;

    // Leaving: the sound under way (the exit's click) is let play out to its end, for at most
    // `limit`, before the device is closed.
    void letSoundFinish(std::chrono::milliseconds limit);

private:
    struct Output;
    struct ReplacedMode;
    Output& soundOutput();  // opened on first use
    // A sound's WAVE image, where it lies in the program.
    struct SoundImage {
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
    };
    const SoundImage& soundImage(Sound sound);
    Xoshiro256 rng_;
    QSettingsStore store_;
    HistoryFiles history_;
    std::array<SoundImage, 256> sounds_;  // WAVE images by resource number - 100
    std::unique_ptr<Output> output_;
    std::unique_ptr<ReplacedMode> replaced_;
    QPointer<QWidget> notice_;  // the message that did not wait, while it shows
};

// The program's names: the folder and file of the settings store and the desktop entry. No
// display name is given, because the toolkit would append it to every window's caption.
void nameTheProgram();

// Brings a window of the game to the front and gives it the keyboard, on the player's behalf (they
// started the game again); false where the desktop lets no program do so (Wayland, offscreen).
bool bringWindowForward(QWindow* window);

// Registers the embedded fonts as the families the game asks for ("Comic Sans MS",
// "Times New Roman", "MS Sans Serif").
void registerGameFonts();

}  // namespace kivra
