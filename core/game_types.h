// SPDX-License-Identifier: GPL-3.0-or-later
// The game's whole numbers and the records every part of it shares: the player's record (the
// ten values kept in the store) and the bet.
#pragma once

#include <cstdint>
#include <string>

namespace kivra {

using i16 = std::int16_t;
using i32 = std::int32_t;

// The current player's record: the ten values kept in the store, named as they are stored.
struct PlayerRecord {
    i16 soundonoff = 0;      // -1 = sounds on, 0 = off
    i16 machinepay = 4;      // payout mode: 4 "Realistic", 3 "Loose", 1 "Dream Machine !!"
    i16 winroll = 0;         // 1 = count wins up, 0 = show them at once
    i16 reelspeed = 0;       // 1, 2, 4, 8 or 10
    i32 amountinvested = 0;  // coins put in
    i32 wager = 0;           // coins staked
    i32 total = 0;           // coins won
    i32 bank = 0;            // the credit
    i32 games = 0;           // paid spins played
    std::string playername;  // stored under the key "currentplayer"

    bool soundOn() const { return soundonoff == -1; }
    bool operator==(const PlayerRecord&) const = default;
};

// The lines played and the coins bet on each.
struct Bet {
    i16 linesplayed = 25;  // 1, 5, 10, 15 or 25
    i16 betperline = 1;    // 1, 2, 3, 5, 10 or 20
    i32 stake() const { return static_cast<i32>(betperline) * linesplayed; }
};

}  // namespace kivra
