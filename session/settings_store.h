// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings store: text values addressed by section and key, all under the
// application "kivraslot".
#pragma once

#include <optional>
#include <string>

namespace kivra {

// Why what was written did not reach lasting storage, in words a player understands: the folder
// the records are kept in, and the reason ("the folder is read-only", "the disk is full", ...).
struct StoreProblem {
    std::string folder;
    std::string reason;
    bool operator==(const StoreProblem&) const = default;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or nothing when the key does not exist.
    virtual std::optional<std::string> read(const std::string& section, const std::string& key) = 0;
    // Records a value; returns false when it cannot be stored.
    virtual bool write(const std::string& section, const std::string& key, const std::string& value) = 0;
    // Commits what was written to lasting storage (the old file or the new one, never half);
    // returns false when that failed.
    virtual bool sync() = 0;
    // Why the last commit failed; nothing when it worked.
    virtual std::optional<StoreProblem> problem() const = 0;
};

}  // namespace kivra
