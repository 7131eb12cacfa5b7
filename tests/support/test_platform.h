// SPDX-License-Identifier: GPL-3.0-or-later
// The platform double for window tests: scripted draws (then a seeded generator), recorded sounds
// by their catalogue names, scripted message-box answers and a store in a temporary folder. The
// clock is the session's own timeline, which the tests move on themselves.
#pragma once

#include <QMessageBox>
#include <QSize>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/history_files.h"
#include "platform/platform.h"
#include "platform/qsettings_store.h"
#include "support/scripted_random.h"

namespace kivra::test {

// Scripted draws first; when they run out, a generator with a fixed seed.
class TestRandom final : public RandomSource {
public:
    double draw() override {
        if (script.remaining() > 0) return script.draw();
        ++unscripted;
        return fallback.draw();
    }
    ScriptedRandom script;
    Xoshiro256 fallback{12345};
    int unscripted = 0;
};

class TestPlatform final : public Platform {
public:
    TestPlatform();
    ~TestPlatform() override;

    RandomSource& random() override { return rng; }
    SettingsStore& store() override { return *store_; }
    HistoryStore* historyStore() override { return &history_; }
    void playSound(Sound sound, bool loop) override { played.push_back({sound, loop}); }
    MsgResult message(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons,
                      MsgResult defaultButton) override;
    void notify(const std::string& title, const std::string& text, MsgIcon icon) override;
    void changeScreenSize(int width, int height) override { screenChanges.push_back(QSize(width, height)); }
    void restoreScreenSize() override { ++screenRestores; }
    int logicalDpi() override { return dpi; }

    // A fresh store in the same temporary folder, as the next run of the game would find it.
    void reopenStore();
    QString storeFile() const;

    TestRandom rng;
    struct Played {
        Sound sound;
        bool loop;
    };
    std::vector<Played> played;
    std::vector<Sound> playedSounds() const;
    struct Box {
        std::string title, text;
        MsgIcon icon;
        MsgButtons buttons;
        MsgResult defaultButton;
    };
    std::vector<Box> boxes;    // messages that waited for the player
    std::vector<Box> notices;  // messages that did not wait
    std::deque<MsgResult> answers;         // answers to Yes/No boxes; No when none is left
    std::function<void()> whileBoxShows;  // runs while a message box waits for the player
    // When set, every message is also built and shown as the desktop shows it (the same box, over
    // the same window) and handed to this before it is closed: what a test sees of the real boxes.
    std::function<void(QMessageBox&)> onShownBox;
    int dpi = 96;
    std::vector<QSize> screenChanges;
    int screenRestores = 0;

    void clearRecords();

private:
    void show(std::unique_ptr<QMessageBox> box);
    QTemporaryDir dir_;
    std::unique_ptr<QSettingsStore> store_;
    HistoryFiles history_{dir_.filePath("history")};  // the game history, in the same folder
};

}  // namespace kivra::test
