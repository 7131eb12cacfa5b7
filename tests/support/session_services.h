// SPDX-License-Identifier: GPL-3.0-or-later
// The session's world for tests without a window: scripted draws, a store in memory, and a record
// of the sounds played, the message boxes shown (answered Yes or OK) and the screen put back.
#pragma once

#include <string>
#include <vector>

#include "session/session.h"
#include "support/memory_history_store.h"
#include "support/memory_store.h"
#include "support/scripted_random.h"

namespace kivra::test {

class RecordingServices final : public SessionServices {
public:
    RandomSource& random() override { return rng; }
    SettingsStore& store() override { return store_; }
    HistoryStore* historyStore() override { return &history; }
    void playSound(Sound s, bool) override { sounds.push_back(s); }
    MsgResult message(const std::string& title, const std::string& text, MsgIcon, MsgButtons buttons,
                      MsgResult) override {
        boxes.push_back(title + ": " + text);
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }
    void changeScreenSize(int, int) override {}
    void restoreScreenSize() override { ++restores; }

    ScriptedRandom rng;
    MemoryStore store_;
    MemoryHistoryStore history;
    std::vector<Sound> sounds;
    std::vector<std::string> boxes;
    int restores = 0;
};

}  // namespace kivra::test
