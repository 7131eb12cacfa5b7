// The platform on a Linux desktop: Qt for windows and events, SDL2 for sound, QSettings for the
// store, XRandR for the display mode.
#pragma once

#include <QElapsedTimer>
#include <chrono>
#include <memory>
#include <vector>

#include "core/platform.h"
#include "platform/qsettings_store.h"

namespace kivra {

class DesktopPlatform final : public Platform {
public:
    DesktopPlatform();
    ~DesktopPlatform() override;

    void pause(int ms) override;
    void doEvents() override;
    qint64 monotonicMs() const override { return clock_.elapsed(); }
    RandomSource& random() override { return rng_; }
    void playSound(const SoundBuffer& buffer, bool loop) override;
    void prepareSound(const SoundBuffer& buffer) override;
    SettingsStore& store() override { return store_; }
    MsgResult messageBox(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                         MsgButtons buttons, MsgResult defaultButton) override;
    int logicalDpi() override;
    void changeScreenSize(int width, int height) override;
    void restoreScreenSize() override;

private:
    struct Sound;
    struct ReplacedMode;
    Sound& soundOutput();  // opened on first use
    QElapsedTimer clock_;
    std::chrono::steady_clock::time_point lastPauseEnd_{};
    Xoshiro256 rng_;
    QSettingsStore store_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<ReplacedMode> replaced_;
};

// Registers the embedded fonts as the families the game asks for ("Comic Sans MS",
// "Times New Roman", "MS Sans Serif").
void registerGameFonts();

}  // namespace kivra
