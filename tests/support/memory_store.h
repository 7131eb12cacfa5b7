// SPDX-License-Identifier: GPL-3.0-or-later
// A settings store in memory, for the rules' tests; it can be told to refuse writes.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/settings_store.h"

namespace kivra::test {

// An in-memory SettingsStore keyed by (section, key) pairs, where the one refuseWrites flag makes
// write, sync and problem report failure together, and tests may flip it between calls.
class MemoryStore final : public SettingsStore {
public:
    std::optional<std::string> read(const std::string& section, const std::string& key) override {
        const auto it = values.find({section, key});
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool write(const std::string& section, const std::string& key, const std::string& value) override {
        // A refused write changes neither values nor writes.
        if (refuseWrites) return false;
        values[{section, key}] = value;
        // Appended on every accepted write, so a key written twice appears twice here while values
        // keeps only its last value.
        writes.push_back(section + "/" + key);
        return true;
    }
    bool sync() override { return !refuseWrites; }
    std::optional<StoreProblem> problem() const override {
        if (!refuseWrites) return std::nullopt;
        return StoreProblem{"memory", "it refuses every write"};
    }

    std::map<std::pair<std::string, std::string>, std::string> values;
    std::vector<std::string> writes;
    bool refuseWrites = false;
};

}  // namespace kivra::test
