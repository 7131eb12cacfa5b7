// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own history files, as the session writes them while a player plays (paid spins,
// features with their dice and free spins, gambles won, lost and collected, coins between games,
// other players chosen, the game left in the middle of a spin and started again), pass
// `kivra-par history`, and agree with the stored record: the newest game's credit after it plus
// the coins put in since is the stored credit.
//
// KIVRA_HISTORY_WALK_SEED replays one walk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/choices.h"
#include "par/history_check.h"
#include "session/game_history.h"
#include "session/player_record.h"
#include "session/session.h"
#include "support/clock_run.h"
#include "support/memory_history_store.h"
#include "support/memory_store.h"

namespace kivra {
namespace {

// A seeded generator that slips three SCATTERs in now and then, so that features come often.
class Services final : public SessionServices {
public:
    // The walk's game draws come from this Xoshiro256, seeded per walk. `draws_` keeps a reference
    // to it, so `generator_` must stay declared above `draws_` and be built first.
    explicit Services(std::uint64_t seed) : generator_(seed) {}
    RandomSource& random() override { return draws_; }
    SettingsStore& store() override { return store_; }
    HistoryStore* historyStore() override { return &history_; }
    void playSound(Sound, bool) override {}
    // Answers Yes to every yes/no question and Ok to anything else, so no dialog ever halts the
    // walk.
    MsgResult message(const std::string&, const std::string&, MsgIcon, MsgButtons buttons, MsgResult) override {
        return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
    }
    void changeScreenSize(int, int) override {}
    void restoreScreenSize() override {}

    // Queues one draw per reel, each at the middle of its stop's 1/22 slice, so the value sits
    // well inside that slice. For example, stop 6 gives 5.5 / 22 = 0.25.
    void scriptThreeScatters() {
        for (int stop : {1, 1, 6, 5, 7}) draws_.scripted.push_back((stop - 0.5) / 22);
    }

    test::MemoryStore store_;
    test::MemoryHistoryStore history_;

private:
    struct Draws final : RandomSource {
        explicit Draws(Xoshiro256& g) : generator(g) {}
        // Scripted values are handed out first, in the order they were queued. Once the queue is
        // empty the seeded generator takes over, so a walk replays the same way for the same seed.
        double draw() override {
            if (scripted.empty()) return generator.draw();
            const double u = scripted.front();
            scripted.pop_front();
            return u;
        }
        Xoshiro256& generator;
        std::deque<double> scripted;
    };
    Xoshiro256 generator_;
    Draws draws_{generator_};
};

class HistoryWalk {
public:
    // The game's draws and the walk's choice of moves use two separate generators from the same
    // seed. The record, at 2000 credits, and the notice setting are stored in slot 1 before the
    // first session is built, so that session starts from them.
    explicit HistoryWalk(std::uint64_t seed) : services_(seed), moves_(seed) {
        PlayerRecord r;
        r.bank = 2000;
        r.amountinvested = 2000;
        r.machinepay = 1;  // every result stands: more wins, more gambles
        r.reelspeed = 1;
        savePlayerRecord(r, 1, services_.store_);
        services_.store_.write("notice", "autoplay", "-1");
        startAgain();
    }

    // Plays `moves` moves; what disagreed, empty when everything agreed after every move.
    std::string walk(int moves) {
        // The walk stops at the first disagreement. `feature_` remembers whether a feature was
        // under way after the previous move, so `features_` counts only the moves on which a
        // feature began.
        for (int n = 0; n < moves && failure_.empty(); ++n) {
            const std::string name = move();
            const bool feature = s().feature().underWay();
            if (feature && !feature_) ++features_;
            feature_ = feature;
            check("#" + std::to_string(n) + " " + name);
        }
        return failure_;
    }
    int games() const { return games_; }
    int features() const { return features_; }
    int gambles() const { return gambles_; }

private:
    Session& s() { return *session_; }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(moves_) < p; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(moves_); }

    // Advances the session's timeline by `ms` milliseconds and calls `takeOpening` as the clock
    // runs.
    void run(int ms) { test::runClock(s().timeline(), ms, [this] { s().takeOpening(); }); }
    void startAgain() {
        // The old session is destroyed before the new one is built, so two sessions never exist at
        // once over the same stores.
        session_.reset();
        session_ = std::make_unique<Session>(services_);
        s().start();
    }

    // An open options screen is always dealt with first and closed. Otherwise `pick` falls through
    // bands of 35, 15, 12, 6, 4, 4 and 2 points, and a band acts only if the session allows that
    // command. A pick of 30 when Bet is refused tries Gamble, then the guess and so on, and ends
    // at "left and started again" if nothing is allowed. Picks 80 to 99 let 0 to 6000 ms pass.
    std::string move() {
        if (s().optionsOpen()) {
            if (chance(0.5)) s().selectSlot(between(1, 3));
            s().optionsClosed();
            return "a player chosen";
        }
        const int pick = between(0, 99);
        if (pick < 35 && s().allows(Command::Bet)) {
            // About one bet in twenty has three SCATTERs queued ahead of its draws, so that
            // features come often.
            if (chance(0.05)) services_.scriptThreeScatters();
            const int button = between(1, 3);
            s().pressBet(button);
            // A bet counts as a game only if the press started the reels; a refused press changes
            // nothing.
            if (s().phase() == Phase::Spinning) ++games_;
            return "a bet";
        }
        if (pick < 50 && s().allows(Command::Gamble)) {
            s().openGamble();
            ++gambles_;
            return "GAMBLE";
        }
        if (pick < 62 && s().allows(Command::GuessColour)) {
            s().guess(static_cast<Guess>(between(0, 5)));
            return "a guess";
        }
        if (pick < 68 && s().allows(Command::CollectGamble)) {
            s().collectGamble();
            return "collect";
        }
        if (pick < 72 && s().allows(Command::TakeWin)) {
            s().takeWin();
            return "TAKE WIN";
        }
        if (pick < 76 && s().allows(Command::Coins)) {
            s().insertCoins();
            return "COINS";
        }
        if (pick < 78 && s().allows(Command::Options)) {
            s().openOptions();
            s().optionsShown();
            return "Options";
        }
        if (pick < 80) {
            s().leave();
            startAgain();
            return "left and started again";
        }
        run(between(0, 6000));
        return "time";
    }

    // Checks every history file in the store. An unreadable file, parse problems, or the first
    // disagreement from `historyDisagreements` ends the check with a failure. Then the newest game
    // (the front) must account for the stored credit: for example, a creditafter of 1950 plus 100
    // coins since must equal a bank of 2050.
    void check(const std::string& after) {
        for (const auto& [slot, text] : services_.history_.files) {
            const HistoryRead read = historyFromJson(text);
            if (!read.problems.empty() || read.unreadable) return fail(after, "slot " + std::to_string(slot) + ": " + text);
            for (const std::string& d : par::historyDisagreements(read))
                return fail(after, "slot " + std::to_string(slot) + ": " + d);
            // The stored record and the stored history agree.
            if (read.history.games.empty()) continue;
            PlayerRecord stored;
            loadPlayerRecordForSlot(slot, stored, services_.store_);
            const std::int64_t accounted = read.history.games.front().creditafter + read.history.coinssince;
            if (accounted != stored.bank)
                return fail(after, "slot " + std::to_string(slot) + ": the history accounts for " +
                                       std::to_string(accounted) + ", the record stores " + std::to_string(stored.bank));
        }
    }
    // Only the first failure is kept, so the message names the move where things first went wrong.
    void fail(const std::string& after, const std::string& what) {
        if (failure_.empty()) failure_ = "after " + after + ": " + what;
    }

    Services services_;
    std::mt19937_64 moves_;
    std::unique_ptr<Session> session_;
    std::string failure_;
    bool feature_ = false;
    int games_ = 0, features_ = 0, gambles_ = 0;
};

TEST(SessionHistory, TheGamesOwnFilesPassKivraParAndAgreeWithTheRecord) {
    // When this variable is set and not empty, its number replaces the seed and the loop stops
    // after that one walk. Text that is not a number reads as 0.
    const char* replay = std::getenv("KIVRA_HISTORY_WALK_SEED");
    for (std::uint64_t seed : {1ULL, 2ULL, 3ULL}) {
        if (replay && *replay) seed = std::strtoull(replay, nullptr, 10);
        SCOPED_TRACE("seed " + std::to_string(seed));
        HistoryWalk walk(seed);
        EXPECT_EQ(walk.walk(3000), "");
        // These floors ensure the walk actually reached games, gambles and features, so an empty
        // pass can't count as agreement.
        EXPECT_GT(walk.games(), 100);
        EXPECT_GT(walk.gambles(), 5);
        EXPECT_GT(walk.features(), 2);
        std::cout << "seed " << seed << ": " << walk.games() << " games, " << walk.features() << " features, "
                  << walk.gambles() << " gambles\n";
        if (replay && *replay) break;
    }
}

}  // namespace
}  // namespace kivra
