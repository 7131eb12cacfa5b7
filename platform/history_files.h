// SPDX-License-Identifier: GPL-3.0-or-later
// The game history on the desktop: one JSON file per player slot,
// $XDG_DATA_HOME/kivraslot/history/player<N>.json (the data home defaults to ~/.local/share).
#pragma once

#include <QString>

#include "session/history_store.h"

namespace kivra {

class HistoryFiles final : public HistoryStore {
public:
    HistoryFiles();                               // in the user's data home
    explicit HistoryFiles(const QString& folder);  // in a folder of its own
    std::optional<std::string> read(int slot) override;
    bool write(int slot, const std::string& text) override;
    bool remove(int slot) override;
    std::optional<StoreProblem> problem() const override { return problem_; }
    QString fileFor(int slot) const;
    const QString& folder() const { return folder_; }

private:
    bool writeFile(int slot, const std::string& text);
    QString folder_;
    std::optional<StoreProblem> problem_;  // why the last write failed
};

}  // namespace kivra
