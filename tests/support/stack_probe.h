// SPDX-License-Identifier: GPL-3.0-or-later
// How deep the game's own work runs on the call stack. A platform that passes everything on to the
// window tests' double and notes the deepest frame whenever the game draws a number or plays a
// sound: a spin draws from deep inside its settlement, so spins that ran nested in one another
// (the next spin started from inside the last one's calls) would draw deeper spin after spin.
#pragma once

#include <algorithm>

#include "platform/platform.h"
#include "support/test_platform.h"

namespace kivra::test {

class StackProbe final : public Platform {
public:
    explicit StackProbe(TestPlatform& inner) : inner_(inner), draws_(*this) {}

    // Depths are measured from `base`: the frame of a test body (__builtin_frame_address(0)),
    // which outlives everything the game does while it is measured.
    void measureFrom(const void* base) {
        base_ = static_cast<const char*>(base);
        deepest_ = base_;
    }
    // The deepest the game went below the base since the last call, in bytes (0 when it was not
    // seen at all).
    long takeDepth() {
        const long depth = base_ - deepest_;
        deepest_ = base_;
        return depth;
    }

    RandomSource& random() override { return draws_; }
    SettingsStore& store() override { return inner_.store(); }
    void playSound(Sound sound, bool loop) override {
        note();
        inner_.playSound(sound, loop);
    }
    MsgResult message(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override {
        return inner_.message(title, text, icon, buttons, defaultButton);
    }
    void notify(const std::string& title, const std::string& text, MsgIcon icon) override {
        inner_.notify(title, text, icon);
    }
    void changeScreenSize(int width, int height) override { inner_.changeScreenSize(width, height); }
    void restoreScreenSize() override { inner_.restoreScreenSize(); }
    char32_t decimalSeparator() const override { return inner_.decimalSeparator(); }
    int logicalDpi() override { return inner_.logicalDpi(); }
    void loadSounds() override { inner_.loadSounds(); }

private:
    class Draws final : public RandomSource {
    public:
        explicit Draws(StackProbe& probe) : probe_(probe) {}
        double draw() override {
            probe_.note();
            return probe_.inner_.random().draw();
        }

    private:
        StackProbe& probe_;
    };

    [[gnu::noinline]] void note() {
        if (!base_) return;
        deepest_ = std::min(deepest_, static_cast<const char*>(__builtin_frame_address(0)));
    }

    TestPlatform& inner_;
    Draws draws_;
    const char* base_ = nullptr;
    const char* deepest_ = nullptr;
};

}  // namespace kivra::test
