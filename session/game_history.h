// SPDX-License-Identifier: GPL-3.0-or-later
// Game recall: the last ten games of a player slot, each with every step the player saw (the paid
// spin, the dice and free spins of a feature, the cards of a gamble), kept across runs as a JSON
// file so that anyone can check what each game paid.
//
// The credit chain. Every amount is in coins; a game's figures always satisfy
//
//   creditafter = creditbefore - stake + owed
//
// where `creditbefore` is the credit just before the stake was taken (coins put in before the
// spin included) and `owed` is what the game has given back to the player so far:
//   - a game without feature or gamble: the paid spin's `win`, paid at settlement;
//   - a feature: its `total` (the paid spin's win and every free spin's win after its
//     multiplier), which the credit receives at take win; while the feature runs the store keeps
//     the total so far with the credit, so `owed` is the total so far;
//   - a gamble: the amount at risk leaves the credit when the panel opens and comes back when it is
//     collected, so `owed` is the amount at risk after the last guess (the amount that opened
//     the gamble before any guess, 0 after a lost guess) and, once collected, `collected`.
// `coinsin` are the coins put in after the game before it was staked (at any moment: during its
// presentation, its gamble or between games), so from one game to the next
//
//   creditbefore = previous game's creditafter + coinsin
//
// and at any save the stored credit is the newest game's `creditafter` plus `coinssince`, the
// coins put in since the newest game was staked. A game is `finished` when nothing of it waits:
// no feature still to be taken and no gamble still open. A game cut short by a crash or a kill
// stays unfinished, with its figures as they were stored last, which is also what the stored
// credit holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "core/symbols.h"
#include "features/gamble.h"
#include "wins/spin.h"

namespace kivra {

inline constexpr std::size_t kHistoryGames = 10;

struct PaidLine {
    int line = 0;  // 1..25
    Symbol symbol = Symbol::J;
    int count = 0;     // run length from reel 1, 2..5
    std::int64_t pay = 0;  // coins, before a free spin's multiplier
    bool operator==(const PaidLine&) const = default;
};

// A spin as it stood: where the reels stopped and what that paid.
struct SpinRecord {
    std::array<int, kReelCount> stops{};  // reels 1..5: stop 1..22
    std::array<bool, kReelCount> held{};  // reels 1..5 (only 2..4 can be): held by a WILD, free spins only
    int multiplier = 1;                   // a free spin's multiplier (1 when no paying line ran through a WILD)
    std::vector<PaidLine> paidlines;
    int scatters = 0;           // SCATTERs showing
    std::int64_t scatterpay = 0;  // coins, before the multiplier
    std::int64_t win = 0;         // coins: (lines + scatter pay) x multiplier
    bool operator==(const SpinRecord&) const = default;
};

struct DiceRecord {
    std::array<int, 6> faces{};  // 1..6 each
    int after = 0;               // free spins played before the throw (0: the throw the paid spin brought)
    int total() const;
    bool operator==(const DiceRecord&) const = default;
};

struct FeatureRecord {
    std::vector<DiceRecord> throws;
    std::vector<SpinRecord> spins;  // the free spins in order
    std::int64_t total = 0;         // the paid spin's win and every free spin's
    std::string taken;              // when TAKE WIN paid it; empty while it waits
    bool operator==(const FeatureRecord&) const = default;
};

struct GuessRecord {
    Card card = Card::Hearts;
    Guess guess = Guess::Red;
    bool won = false;
    std::int64_t atrisk = 0;  // after the guess: 0 when lost
    bool operator==(const GuessRecord&) const = default;
};

struct GambleRecord {
    std::int64_t risked = 0;  // the amount at risk when the panel opened
    std::vector<GuessRecord> guesses;
    std::optional<std::int64_t> collected;  // what came back to the credit (0 when lost); empty while open
    bool lost() const { return !guesses.empty() && !guesses.back().won; }
    bool ended() const { return collected.has_value(); }
    bool operator==(const GambleRecord&) const = default;
};

struct GameRecord {
    std::string time;    // when the paid spin was settled: ISO 8601 local time with its offset
    std::string player;  // the player's name then
    int machinepay = 4;
    int lines = 25;
    int betperline = 1;
    std::int64_t stake = 0;
    std::int64_t creditbefore = 0;
    std::int64_t creditafter = 0;
    std::int64_t coinsin = 0;
    SpinRecord spin;  // the paid spin (its multiplier is always 1, no reel held)
    std::optional<FeatureRecord> feature;
    std::optional<GambleRecord> gamble;
    bool finished = false;

    // What the game has given back to the player so far (see the credit chain above).
    std::int64_t owed() const;
    // Nothing of the game waits any more.
    bool settled() const;
    bool operator==(const GameRecord&) const = default;
};

struct GameHistory {
    std::vector<GameRecord> games;  // newest first, at most kHistoryGames
    std::int64_t coinssince = 0;    // coins put in since the newest game was staked
    bool operator==(const GameHistory&) const = default;
};

// The pays of a result as the history keeps them: the paying lines (line, symbol, run, pay before
// the multiplier) and the scatter pay.
std::vector<PaidLine> paidLinesOf(const SpinResult& result, const Bet& bet);
std::int64_t scatterPayOf(int scatters, const Bet& bet);

// A spin at the given stops settled again by the rules (no payout draw, no multiplier): what the
// reels show and what the lines played pay.
SpinResult settleAtStops(const std::array<int, kReelCount>& stops, const Bet& bet);

// The names the file uses: symbols as the game names them ("SIGN"), cards and guesses in words.
std::string_view cardName(Card c);    // "hearts", "clubs", "diamonds", "spades"
std::string_view guessName(Guess g);  // "red", "black", "hearts", ...

// ---- The file -------------------------------------------------------------------------------

// The history as JSON text: one object with `version`, `coinssince` and `games` (newest first).
std::string historyToJson(const GameHistory& history);

struct HistoryRead {
    GameHistory history;
    // What could not be read and was dropped, one line each ("game 3: `stops` is not five stops 1 to
    // 22"); empty for a good file.
    std::vector<std::string> problems;
    // Per game kept, its place in the file (1 for the first, the newest): a dropped game leaves a gap.
    std::vector<int> positions;
    // Nothing usable at all: not JSON, or not a history.
    bool unreadable = false;
};

// Reads a history file as tolerantly as it can: a game that cannot be read whole is dropped, a
// file cut short keeps the games before the cut, unknown keys are passed over, at most the newest
// kHistoryGames are kept.
HistoryRead historyFromJson(std::string_view text);

}  // namespace kivra
