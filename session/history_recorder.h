// SPDX-License-Identifier: GPL-3.0-or-later
// Records the games of the current player slot as the player sees them, one call per event, and
// keeps them in the history store at the session's save points (so that after a crash the stored
// record and the stored history agree).
//
// The calls follow the game: coins put in; a paid spin settled (only the result that stood: a
// result the payout mode set aside is no step); each dice throw; each free spin settled; take win;
// the gamble opened; each guess; the gamble collected. The feature needs no call of its own: a
// spin showing three or more SCATTERs enters it (or, in the feature, throws the dice again), and a
// lost guess ends the gamble. A call that finds no game of this run to belong to (another slot was
// chosen since, or the game was never recorded) changes nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "features/dice_bonus.h"
#include "features/gamble.h"
#include "session/game_history.h"
#include "session/history_store.h"
#include "wins/spin.h"

namespace kivra {

class HistoryRecorder {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Without a store the history lives in memory only.
    explicit HistoryRecorder(HistoryStore* store, Clock clock = &std::chrono::system_clock::now);

    // ---- The player slot -----------------------------------------------------------------------
    // The slot (1..6) whose games are recorded from now on: its history is read from the store,
    // as much of it as can be read.
    void slotChanged(int slot);
    // The current player's details were deleted: their history goes, from memory and the store.
    // Returns whether the store holds none any more.
    bool detailsDeleted();

    // ---- The game's events ---------------------------------------------------------------------
    void coinsInserted(i32 coins);
    // A paid spin whose result stood. `record` is the player's record (name, payout mode);
    // `creditBefore` the credit just before the stake was taken; `reels` where they stopped.
    void paidSpinSettled(const PlayerRecord& record, const Bet& bet, const Reels& reels, const SpinResult& result,
                         i32 creditBefore);
    // The sixth die of a throw has landed: its faces are `dice.dicevalue`.
    void diceThrown(const DiceThrow& dice);
    // A free spin whose result stood, with the reels its WILDs held (`reels.held`).
    void freeSpinSettled(const Bet& bet, const Reels& reels, const SpinResult& result);
    // TAKE WIN: the feature's total is paid into the credit.
    void featureTaken();
    // The gamble panel opened with `atrisk` taken out of the credit.
    void gambleOpened(i32 atrisk);
    // A card drawn for a guess; `atrisk` is the amount at risk after a right guess (a lost guess
    // leaves nothing at risk and ends the gamble).
    void guessed(Guess guess, Card card, i32 atrisk);
    // TAKE WIN on the gamble panel: `amount` goes back into the credit.
    void gambleCollected(i32 amount);

    // Writes the slot's history to the store now; returns false when the store could not keep it
    // (true without a store, or before a slot is chosen: nothing failed).
    bool save();
    // Why the store could not keep the history last time, when it can say.
    std::optional<StoreProblem> storeProblem() const { return store_ ? store_->problem() : std::nullopt; }

    // ---- What there is to see ------------------------------------------------------------------
    int slot() const { return slot_; }
    const GameHistory& history() const { return history_; }
    // What the last read of the slot's history could not read (empty for a good file).
    const std::vector<std::string>& readProblems() const { return problems_; }
    // The credit the history accounts for: the newest game's `creditafter` plus the coins put in
    // since; nothing before the first game. The session's stored credit must equal it.
    std::optional<std::int64_t> accountedCredit() const;

private:
    GameRecord* current();        // the game of this run still being played, if any
    void settle(GameRecord& game);  // creditafter and finished from what the game holds now
    std::string now() const;

    HistoryStore* store_;
    Clock clock_;
    int slot_ = 0;
    bool playing_ = false;  // the newest game was played in this run, on this slot
    GameHistory history_;
    std::vector<std::string> problems_;
};

// A moment as the history writes it: ISO 8601 local time with its offset ("2025-03-14T21:07:45+01:00").
std::string historyTime(std::chrono::system_clock::time_point t);

}  // namespace kivra
