// The platform double for window tests: a virtual clock, scripted draws (then a seeded
// generator), recorded sounds, scripted message-box answers and a store in a temporary folder.
#pragma once

#include <QSize>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/platform.h"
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

    void pause(int ms) override;
    void doEvents() override;
    qint64 monotonicMs() const override { return now; }
    RandomSource& random() override { return rng; }
    void playSound(const SoundBuffer& buffer, bool loop) override;
    SettingsStore& store() override { return *store_; }
    MsgResult messageBox(QWidget* parent, const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons,
                         MsgResult defaultButton) override;
    int logicalDpi() override { return dpi; }
    void changeScreenSize(int width, int height) override { screenChanges.push_back(QSize(width, height)); }
    void restoreScreenSize() override { ++screenRestores; }

    // A fresh store in the same temporary folder, as the next run of the game would find it.
    void reopenStore();
    QString storeFile() const;

    qint64 now = 0;
    std::vector<int> pauses;
    std::function<void(int)> onPause;
    int doEventsCalls = 0;
    std::function<void()> onDoEvents;  // runs inside every "let pending events run"
    TestRandom rng;
    struct Played {
        int resource;
        bool loop;
    };
    std::vector<Played> played;
    struct Box {
        QString title, text;
        MsgIcon icon;
        MsgButtons buttons;
        MsgResult defaultButton;
    };
    std::vector<Box> boxes;
    std::deque<MsgResult> answers;  // answers to Yes/No boxes; No when none is left
    std::function<void()> whileBoxShows;  // runs while a message box waits for the player
    int dpi = 96;
    std::vector<QSize> screenChanges;
    int screenRestores = 0;

    std::vector<int> playedResources() const;
    void clearRecords();

private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettingsStore> store_;
};

}  // namespace kivra::test
