// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the player's progress reaches the store, and when the player is to be told that it does
// not. A save that fails is never silent: the player hears of it when saving starts failing, and
// again whenever a save that had worked fails; the saves in between fail quietly, and every save
// point tries again. A save that works again catches up by itself (every save writes the whole
// record) and is not announced.
#pragma once

#include <optional>
#include <string>

#include "session/settings_store.h"

namespace kivra {

class SaveWatch {
public:
    // The outcome of a save point; the store says why it failed.
    void saved(bool ok, const SettingsStore& store) { saved(ok, ok ? std::nullopt : store.problem()); }
    // ... with the reason given (the store of the game history says its own).
    void saved(bool ok, std::optional<StoreProblem> why) {
        if (ok) {
            failing_ = false;
            return;
        }
        if (!failing_) {
            ++notices_;
            problem_ = why.value_or(StoreProblem{});
        }
        failing_ = true;
    }
    // The last save failed.
    bool failing() const { return failing_; }
    // How many times this run the player is to be told that progress cannot be saved; the window
    // shows each once.
    int notices() const { return notices_; }
    // Why the save that began the latest failing spell failed.
    const StoreProblem& problem() const { return problem_; }

private:
    bool failing_ = false;
    int notices_ = 0;
    StoreProblem problem_;
};

// What the player is told, lines separated by carriage returns as in every message of the game.
// `leaving`: the save made as the game ends failed, so nothing more will be tried.
inline std::string saveProblemMessage(const StoreProblem& problem, bool leaving) {
    std::string text = leaving ? "Progress Could Not Be Saved !!\r\r" : "Progress Cannot Be Saved !!\r\r";
    text += leaving ? "The player records could not be written" : "The player records cannot be written";
    if (!problem.folder.empty()) text += " to the folder\r" + problem.folder;
    text += "\rbecause " + (problem.reason.empty() ? std::string("the system would not take them") : problem.reason) +
            ".\r\r";
    text += leaving ? "What was played since the last good save is lost."
                    : "The game plays on and tries again at every save;\r"
                      "what is not saved is lost when the game ends.";
    return text;
}

}  // namespace kivra
