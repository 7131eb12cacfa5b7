// SPDX-License-Identifier: GPL-3.0-or-later
// A history store in memory, for the rules' tests: it keeps each slot's text and can be told to
// refuse writes.
#pragma once

#include <map>
#include <string>

#include "session/history_store.h"

namespace kivra::test {

class MemoryHistoryStore final : public HistoryStore {
public:
    std::optional<std::string> read(int slot) override {
        const auto it = files.find(slot);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool write(int slot, const std::string& text) override {
        if (refuseWrites) return false;
        files[slot] = text;
        ++writes;
        return true;
    }
    bool remove(int slot) override {
        files.erase(slot);
        return true;
    }

    std::map<int, std::string> files;
    int writes = 0;
    bool refuseWrites = false;
};

}  // namespace kivra::test
