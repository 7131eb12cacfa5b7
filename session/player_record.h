// SPDX-License-Identifier: GPL-3.0-or-later
// Player records in the settings store: six slots, sections "player1" to "player6", ten keys
// each, written whole in a fixed order; and the installation's autoplay notice flag.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_types.h"
#include "session/settings_store.h"

namespace kivra {

// The record's keys in the order every save writes them.
inline constexpr std::array<std::string_view, 10> kRecordKeys = {
    "soundonoff", "machinepay", "winroll", "reelspeed", "amountinvested",
    "wager",      "total",      "bank",    "games",     "currentplayer"};

// Reads stored text as a whole number of the given width (16 or 32 bits): surrounding blanks are
// allowed, a fraction is rounded to the nearest whole number (halves to the even one), and a
// value that is missing, empty, not a number or out of the width's range is unreadable.
std::optional<i32> convertStoredValue(std::string_view text, int bits);

std::string sectionForSlot(int slot);  // "player1" .. "player6"

// Start-up: slot 1, unreadable values leave the start values; then the floors of the payout mode
// and the reel speed.
PlayerRecord loadPlayerRecordAtStartup(SettingsStore& store);

// Choosing a slot in the options window: the record is reset (its sound setting excepted) and read;
// an unreadable number sets reel speed 1 where it is met.
void loadPlayerRecordForSlot(int slot, PlayerRecord& record, SettingsStore& store);

// Writes the ten keys of a slot and commits them. `storedBank` replaces the credit written when
// money that belongs to the player is not in `bank` yet (a running feature's total, an amount at
// risk in the gamble). Returns whether everything reached the store.
bool savePlayerRecord(const PlayerRecord& record, int slot, SettingsStore& store,
                      std::optional<i32> storedBank = std::nullopt);

std::string readSlotName(int slot, SettingsStore& store);

// The autoplay notice flag, section "notice", key "autoplay".
std::optional<i16> readNoticeFlag(SettingsStore& store);
bool writeNoticeFlag(SettingsStore& store);

}  // namespace kivra
