// SPDX-License-Identifier: GPL-3.0-or-later
// Where a player slot's game history is kept between runs: one text per slot, replaced whole.
#pragma once

#include <optional>
#include <string>

#include "session/settings_store.h"

namespace kivra {

class HistoryStore {
public:
    virtual ~HistoryStore() = default;
    // The slot's stored history (slot 1..6), or nothing when there is none or it cannot be read.
    virtual std::optional<std::string> read(int slot) = 0;
    // Replaces the slot's history: afterwards the store holds the old text or the new one, never a
    // mix. Returns false when the new one could not be stored.
    virtual bool write(int slot, const std::string& text) = 0;
    // Deletes the slot's history; returns whether none is left.
    virtual bool remove(int slot) = 0;
    // Why the last write failed (the folder, and a reason a player understands), when it can say.
    virtual std::optional<StoreProblem> problem() const { return std::nullopt; }
};

}  // namespace kivra
