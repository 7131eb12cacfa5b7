// SPDX-License-Identifier: GPL-3.0-or-later
// Games played by the rules and recorded as the session records them, for the tests and benchmarks
// of the game history: the rules' steps in the session's order, the recorder told each event where
// the session tells it, the history saved wherever the record is.
#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "features/dice_bonus.h"
#include "features/feature_rules.h"
#include "features/free_spins.h"
#include "features/gamble.h"
#include "session/history_recorder.h"
#include "support/scripted_random.h"
#include "wins/settlement.h"

namespace kivra::test {

// A clock a second further on at every reading.
struct TickingClock {
    std::shared_ptr<int> seconds = std::make_shared<int>(0);
    std::chrono::system_clock::time_point operator()() const {
        return std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 55) +
               std::chrono::seconds((*seconds)++);
    }
};

// The machine as the session runs it. After every save the credit the history accounts for must be
// the credit the record stores.
class Machine {
public:
    Machine(RandomSource& rng, HistoryStore* store, int machinepay, i32 bank, int slot = 1)
        : recorder(store, TickingClock{}), rng_(rng) {
        record.machinepay = static_cast<i16>(machinepay);
        record.bank = bank;
        record.playername = "Ann";
        recorder.slotChanged(slot);
    }

    void coins(i32 n) {
        record.bank += n;
        recorder.coinsInserted(n);
        save();
    }

    // A paid spin and, when it brings the feature, the feature up to its take win (or, with
    // `stopAfter` free spins, only that far: the game is killed there).
    void paidGame(int betperline, int linesplayed, int stopAfter = -1) {
        bet.betperline = static_cast<i16>(betperline);
        bet.linesplayed = static_cast<i16>(linesplayed);
        if (bet.stake() > record.bank) {
            faults.push_back("a stake the credit cannot pay");
            return;
        }
        // A spin starts afresh: the feature total kept for the gamble is no longer on offer.
        feature.featurecarry = 0;
        gamble.atrisk = 0;
        const i32 creditBefore = record.bank;
        result = drawAndSettlePaidSpin(reels, bet, record, rng_);
        recorder.paidSpinSettled(record, bet, reels, result, creditBefore);
        releaseHolds(reels);
        if (result.scattercount < 3) {
            record.bank += result.spinwin;
            save();
            return;
        }
        enterFeature(feature, result.spinwin);
        for (int spins = 0;; ++spins) {
            const bool complete = countFreeSpin(feature, result.scattercount);
            save();
            if (complete) break;
            if (result.scattercount >= 3) {
                DiceThrow dice;
                while (!dice.tick(feature, rng_).finished) {
                }
                recorder.diceThrown(dice);
                save();
            }
            if (spins == stopAfter) return;
            result = drawAndSettleFreeSpin(reels, bet, record, feature, rng_);
            recorder.freeSpinSettled(bet, reels, result);
            releaseHolds(reels);
            if (result.scattercount >= 3) enterFeature(feature, result.spinwin);
        }
        featureTotal = feature.featurewin;
        takeFeatureWin(feature, record);
        recorder.featureTaken();
        save();
    }

    void openGamble() {
        gambleOpen = gamble.open(result.spinwin, feature, record);
        gambleLost = false;
        if (!gambleOpen) faults.push_back("a gamble the credit could not open");
        recorder.gambleOpened(gamble.atrisk);
        save();
    }
    void guess(Guess g) {
        const Card card = gamble.drawCard(rng_);
        const GuessRule rule = judgeGuess(g, card);
        if (rule.right) gamble.win(rule.multiplier);
        gambleLost = !rule.right;
        recorder.guessed(g, card, gamble.atrisk);
        save();
        if (gambleLost) gambleOpen = false;
    }
    void collect() {
        gamble.collect(record);
        recorder.gambleCollected(gamble.atrisk);
        gambleOpen = false;
        save();
    }

    // The credit as the session stores it: with a running feature's total and an amount at risk.
    std::int64_t storedCredit() const {
        std::int64_t credit = record.bank;
        if (feature.underWay()) credit += feature.featurewin;
        if (gambleOpen && !gambleLost) credit += gamble.atrisk;
        return credit;
    }

    // Saves the history; a save that fails, or a history whose credit is not the stored credit,
    // is noted in `faults`.
    void save() {
        if (!recorder.save()) faults.push_back("a save failed");
        if (const auto accounted = recorder.accountedCredit(); accounted && *accounted != storedCredit())
            faults.push_back("the history accounts for " + std::to_string(*accounted) + ", the record stores " +
                             std::to_string(storedCredit()));
    }

    const GameRecord& newest() const { return recorder.history().games.front(); }

    Reels reels;
    Bet bet;
    PlayerRecord record;
    Feature feature;
    i32 featureTotal = 0;
    Gamble gamble;
    bool gambleOpen = false;
    bool gambleLost = false;
    SpinResult result;
    HistoryRecorder recorder;
    std::vector<std::string> faults;

private:
    RandomSource& rng_;
};

inline void pushDice(ScriptedRandom& rng, std::initializer_list<int> faces) {
    for (int f : faces) rng.pushWhole(6, f);
}
// A free spin's draws: its stops (none for a held reel), the multiplier and the payout draw.
inline void pushFreeSpin(ScriptedRandom& rng, std::initializer_list<int> stops, int multiplierDraw = 20) {
    rng.pushStops(stops).pushWhole(25, multiplierDraw).pushWhole(1, 1);
}

}  // namespace kivra::test
