// SPDX-License-Identifier: GPL-3.0-or-later
// Monte Carlo over whole paid games: the paid spin with the payout mode's redraw, and the feature
// with its dice, WILD holds, multipliers and retriggers. The gamble is left out: it is fair and
// does not move the return.
//
// How it is quick: every spin the game can make is settled once, in advance, for each state the
// reels can be in (no reel held, or reels 2 to 4 held on one of their WILD stops). Each state gets
// an alias table of its results weighted by their number of stop combinations; for a spin that
// the payout mode may set aside the weights already carry the redraw (a winning result 1, a losing
// one `mode`), which is what "draw again until a result stands" comes to. A paid game is then one
// 64-bit draw and a table look-up; the feature draws its free spins, dice and multipliers the same
// way and plays out by the game's counting. `referenceSimulate` plays the same games through the
// rules library's playPaidGame, draw by draw, to check this against.
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "core/random.h"
#include "features/free_spins.h"
#include "par/alias_table.h"
#include "par/hold_states.h"
#include "par/spin_counter.h"
#include "par/win_bins.h"

namespace kivra::par {

struct SimulationConfig {
    int mode = 4;
    int lines = 25;
    int bet = 1;
    std::uint64_t games = 10'000'000;
    std::uint64_t seed = 1;
    int threads = 1;
    bool feature = true;  // false: paid spins alone, a trigger is counted but the feature not played
    std::ostream* progress = nullptr;  // a progress line while the run lasts over a second
};

struct SimulationReport {
    SimulationConfig config;
    std::uint64_t games = 0;
    std::uint64_t features = 0;
    std::uint64_t freeSpins = 0;
    std::uint64_t hits = 0;     // games that paid anything
    std::int64_t maxWin = 0;    // coins, the largest one game paid
    double rtp = 0;             // return to player, a fraction of the stake
    double rtpCiLow = 0;        // 95% confidence interval of rtp (normal approximation)
    double rtpCiHigh = 0;
    double baseRtp = 0;         // the paid spins' own pays (the spin that brings the feature included)
    double featureRtp = 0;      // the free spins' pays
    double sd = 0;              // standard deviation of the return per game, in stakes
    double volatilityIndex = 0; // 1.645 x sd
    double hitFrequency = 0;
    double featureFrequency = 0;
    double freeSpinsPerFeature = 0;
    double setupSeconds = 0;    // building the tables
    double seconds = 0;         // playing the games
    double gamesPerSecond = 0;
    WinHistogram featureWins{}; // games that brought the feature, by the bin of their win
};

// Sums of one stream of games; exact whole numbers, so that any split gives the same report.
struct GameSums {
    std::uint64_t games = 0, hits = 0, features = 0, freeSpins = 0;
    std::uint64_t win = 0;       // coins
    std::uint64_t baseWin = 0;   // coins
    unsigned __int128 winSquares = 0;
    std::uint64_t maxWin = 0;
    WinHistogram featureWins{};  // games that brought the feature (and played it), by win bin
    void add(const GameSums& other);
};

SimulationReport makeReport(const SimulationConfig& config, const GameSums& sums);

// The feature's count of free spins, kept as the game keeps it: the spin that brings the feature
// counts as played, every throw of the dice awards its total plus one (the spin that brought it),
// and the feature is over after a spin without three SCATTERs that makes the played count reach
// the awarded one. Both counts are 16-bit and skip an addition that would not fit.
class FreeSpinCount {
public:
    explicit FreeSpinCount(int diceTotal) { award(diceTotal); }
    void award(int diceTotal) { add(awarded_, diceTotal + 1); }
    // Counts a free spin; true when the feature is over with it (never after a retrigger, which
    // must be awarded first).
    bool countSpin(bool retrigger) {
        add(played_, 1);
        return !retrigger && played_ == awarded_;
    }
    int left() const { return awarded_ - played_; }

private:
    static void add(int& count, int delta) {
        if (count + delta <= 32767) count += delta;
    }
    int played_ = 1;
    int awarded_ = 0;
};

// A result of a free spin, or of a paid spin with held reels.
struct SpinOutcome {
    std::uint32_t win = 0;     // coins per coin per line, before any multiplier
    std::uint16_t next = 0;    // the hold state of the next spin
    std::uint8_t flags = 0;    // kWildInRun, kTrigger
    static constexpr std::uint8_t kWildInRun = 1;
    static constexpr std::uint8_t kTrigger = 2;
    friend bool operator==(const SpinOutcome&, const SpinOutcome&) = default;
};

// Everything a game draws from, for one machine, payout mode and lines choice.
class GameTables {
public:
    GameTables(const SpinCounter& counter, int mode, int lines);

    // A paid spin drawn afresh, the redraw included: win | kTriggerBit.
    static constexpr std::uint32_t kTriggerBit = 0x8000'0000u;
    const AliasTable<std::uint32_t>& paidSpin() const { return paid_; }
    // A spin from a hold state. State 0 (nothing held) carries the redraw; a spin with a held
    // reel always stands, so its table is the plain count.
    const AliasTable<SpinOutcome>& spin(int holdState) const { return spins_[holdState]; }
    int holdStates() const { return holds_.count(); }
    // 0-based stop that a hold state keeps on reel index 1..3, or kAnyStop.
    int heldStop(int holdState, int reelIndex) const { return holds_.heldStop(holdState, reelIndex); }
    // The hold state that follows a spin from `holdState` landing on `stops`.
    int nextHoldState(int holdState, const std::array<int, kReelCount>& stops) const {
        return holds_.next(holdState, stops);
    }

    // The sum of six dice, 6 to 36.
    const AliasTable<std::uint8_t>& dice() const { return dice_; }
    // The free-spin multiplier from a 64-bit draw, by the game's own odds.
    static int multiplier(std::uint64_t draw) {
        static constexpr auto kMultipliers = [] {
            std::array<std::uint8_t, kMultiplierDraws> m{};
            for (int r = 1; r <= kMultiplierDraws; ++r) m[r - 1] = static_cast<std::uint8_t>(multiplierOddsFor(r).multiplier);
            return m;
        }();
        return kMultipliers[static_cast<std::uint64_t>((static_cast<unsigned __int128>(draw) * kMultiplierDraws) >> 64)];
    }
    // A winning paid spin with held reels is set aside when a 64-bit draw falls below this.
    std::uint64_t setAsideBelow() const { return setAsideBelow_; }
    int mode() const { return mode_; }
    int lines() const { return lines_; }

private:
    int mode_, lines_;
    HoldStates holds_;
    AliasTable<std::uint32_t> paid_;
    std::vector<AliasTable<SpinOutcome>> spins_;
    AliasTable<std::uint8_t> dice_;
    std::uint64_t setAsideBelow_ = 0;
};

// One feature played from its first dice to its last free spin, counted as the game counts it.
// Its total is kept in 32 bits of coins, as the game keeps it: a free spin's win that would not
// fit is not added.
struct FeatureResult {
    std::uint64_t win;         // the feature's total, `enteringWin` included (coins per coin per line)
    std::uint64_t spins;       // free spins played
    std::uint64_t retriggers;  // spins that threw the dice again
    int hold;                  // the hold state the last free spin leaves behind
};
FeatureResult playFeature(const GameTables& tables, Xoshiro256& rng, std::uint32_t enteringWin, int bet);

// Plays `games` paid games with a generator of its own seeded with `seed`, adding to `sums`;
// `done` (if given) is advanced now and then for a progress line.
void playGames(const GameTables& tables, std::uint64_t seed, std::uint64_t games, int bet, bool feature,
               GameSums& sums, std::atomic<std::uint64_t>* done = nullptr);

// The seed of thread `index` of a run seeded with `seed` (thread 0 takes `seed` itself).
std::uint64_t threadSeed(std::uint64_t seed, int index);

// Checks the configuration (std::invalid_argument when it is not a game's), builds the tables for
// the game's machine and plays.
SimulationReport simulate(const SimulationConfig& config);
SimulationReport simulate(const SpinCounter& counter, const SimulationConfig& config);

// The same games, each one played by the rules library's playPaidGame.
SimulationReport referenceSimulate(const SimulationConfig& config);

void checkConfig(const SimulationConfig& config);

}  // namespace kivra::par
