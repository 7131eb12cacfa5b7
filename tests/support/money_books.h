// SPDX-License-Identifier: GPL-3.0-or-later
// The books a money walk keeps of the game, per player slot, and the checks of the game and the
// store against them. One model for both walks: the session played through its commands, and the
// window played through its controls. No Qt here.
//
// The walk tells the books what the player did (coins put in, lines and bet chosen, a slot chosen,
// the gamble opened, a card drawn for a guess, the gamble collected, details deleted, the game left
// and started again) and lets them watch the session after every command and every piece of work
// of the clock. A spin settles in the step that starts it: its stake is taken and its win decided
// at once, so new draws in a step that leaves the session spinning are a spin to book. The win
// reaches the credit (or the feature's total) only when the reels have stopped.
//
// After every move the credit of the current player (with what is theirs but not collected yet: a
// feature's total, the amount at risk in the gamble) must equal the books, and every record in the
// store must be whole and equal both the books and what the session holds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/timeline.h"
#include "support/clock_run.h"
#include "features/gamble.h"
#include "session/player_record.h"
#include "session/session.h"
#include "session/settings_store.h"

namespace kivra::test {

// One player slot as a walk books it.
struct Books {
    std::int64_t inserted = 0;  // COINS and Fast Money
    std::int64_t staked = 0;    // the stakes of paid spins
    std::int64_t won = 0;       // spin wins and gamble gains, as they are won
    std::int64_t lost = 0;      // amounts lost in the gamble
    std::int64_t games = 0;     // paid spins
    std::int64_t total = 0;     // spin wins and collected gamble gains: the "total won" statistic
    std::int64_t credit() const { return inserted - staked + won - lost; }
};

class MoneyBooks {
public:
    using i64 = std::int64_t;

    // ---- What the player did, as the game took it ------------------------------------------------

    void coinsPutIn(i64 coins) { books_[slot_].inserted += coins; }
    // The lines and the bet the player chose: every paid spin's stake must be their product (a bet
    // pressed changes the bet even when the credit refuses the spin).
    void linesChosen(int lines) { lines_ = lines; }
    // A bet button pressed: the press takes the feature's total off GAMBLE's offer, whether it
    // spins or the credit refuses it (GAMBLE then offers the last spin's win).
    void betChosen(int bet) {
        bet_ = bet;
        carry_ = 0;
    }
    void slotChosen(int slot) {
        if (slot != slot_) ++slotSwitches;
        slot_ = slot;
    }
    void detailsDeleted() {
        books_[slot_] = Books{};
        ++deletions;
    }

    // GAMBLE took the last win, or the feature's total after take win.
    void gambleOpened() {
        gamble_ = true;
        risked_ = atRisk_ = carry_ > 0 ? carry_ : lastWin_;
        carry_ = 0;
        ++gambles;
    }

    // A card was drawn for guess `g` (card: 1 hearts, 2 clubs, 3 diamonds, 4 spades).
    void guessed(Guess g, int card) {
        if (!gamble_) note("a card drawn with no gamble open");
        if (card < 1 || card > 4) {
            note("card " + std::to_string(card) + " drawn for a guess");
            return;
        }
        ++guesses;
        const bool red = card == 1 || card == 3;
        bool right = false;
        int times = 4;
        switch (g) {
            case Guess::Red: right = red, times = 2; break;
            case Guess::Black: right = !red, times = 2; break;
            case Guess::Hearts: right = card == 1; break;
            case Guess::Clubs: right = card == 2; break;
            case Guess::Diamonds: right = card == 3; break;
            case Guess::Spades: right = card == 4; break;
        }
        Books& b = books_[slot_];
        if (right) {
            ++rightGuesses;
            const i64 product = atRisk_ * times;
            if (product <= std::numeric_limits<i32>::max()) {  // a product that would not fit leaves it
                b.won += product - atRisk_;
                atRisk_ = product;
            }
            return;
        }
        b.lost += atRisk_;
        gamble_ = false;
        atRisk_ = risked_ = 0;
    }

    // The amount at risk went back to the credit.
    void gambleCollected() {
        if (!gamble_) return;  // already seen closed
        books_[slot_].total += pendingGain();
        gamble_ = false;
        atRisk_ = risked_ = 0;
        ++collects;
    }

    // The game was left: what was not collected is stored with the credit, and the next run starts
    // from it, with player 1 at 25 lines and a bet of 1.
    void left() {
        books_[slot_].total += pendingGain();
        feature_ = gamble_ = false;
        featureTotal_ = atRisk_ = risked_ = lastWin_ = carry_ = 0;
    }
    void startedAgain() {
        slot_ = 1;
        lines_ = 25;
        bet_ = 1;
        ++restarts;
    }

    // ---- Watching the game ------------------------------------------------------------------------

    // After every command and every piece of work of the clock, with the number of draws taken
    // from the game's random source so far.
    void observe(const Session& s, i64 draws) {
        if (draws != seenDraws_ && s.phase() == Phase::Spinning) settled(s);
        seenDraws_ = draws;
        // A bet pressed over the gamble (the viewer's return gives the bet buttons back) collects
        // the win at risk even when the credit then refuses the spin.
        if (gamble_ && !s.gambleOpen() && s.phase() != Phase::Spinning) gambleCollected();
        // Take win, by the player or by autoplay (the feature begins only once its spin has stopped).
        if (feature_ && !s.feature().underWay() && s.phase() != Phase::Spinning) endFeature();
    }

    // ---- The checks: empty when all is well, else what is wrong ---------------------------------

    // The session and the store after a move.
    std::string check(const Session& s, SettingsStore& store) {
        std::ostringstream why;
        why << notes_;
        notes_.clear();
        if (s.slot() != slot_) why << "the player in the game is slot " << s.slot() << ", not " << slot_ << "; ";
        if (s.phase() == Phase::Spinning) checkDuringTheSpin(s, store, why);
        else checkSettled(s, store, why);
        return why.str();
    }

    // The store with no game running, as the next run of the game will read it.
    std::string checkStore(SettingsStore& store) const {
        std::ostringstream why;
        checkStore(store, nullptr, why);
        return why.str();
    }

    // The current player's record as the store holds it while a spin is under way (or once the
    // game was left during one): the record from before the spin or, once it is paid, from after it.
    std::string checkStoredSpin(SettingsStore& store) const {
        std::ostringstream why;
        checkStoredSpin(store, why);
        return why.str();
    }

    // ---- What the books know ----------------------------------------------------------------------

    const Books& books(int slot) const { return books_[slot]; }
    const Books& current() const { return books_[slot_]; }
    int slot() const { return slot_; }
    bool feature() const { return feature_; }
    bool gamble() const { return gamble_; }
    i64 spins() const { return paidSpins + freeSpins; }

    i64 paidSpins = 0, features = 0, freeSpins = 0, gambles = 0, guesses = 0, rightGuesses = 0, collects = 0,
        slotSwitches = 0, deletions = 0, restarts = 0;

private:
    void note(const std::string& what) { notes_ += what + "; "; }

    // The gamble's gain so far: counted in the total when collected, and stored as collected.
    i64 pendingGain() const { return gamble_ ? atRisk_ - risked_ : 0; }

    void endFeature() {
        feature_ = false;
        carry_ = featureTotal_;
        featureTotal_ = 0;
    }

    void settled(const Session& s) {
        // A spin collects a win still at risk in the gamble before it starts (the pay-line viewer's
        // return gives the bet buttons back over the gamble).
        if (gamble_) gambleCollected();
        const bool free = s.feature().freespinmode;
        if (feature_ && !free) {
            // Under autoplay the take win of a feature and the next paid spin come in one step.
            if (s.feature().underWay()) note("a paid spin inside a feature");
            endFeature();
        }
        beforeSpin_ = books_[slot_];
        Books& b = books_[slot_];
        const SpinResult& r = s.result();
        if (r.spinwin < 0) note("a spin won " + std::to_string(r.spinwin));
        pendingWin_ = r.spinwin;
        if (free) {
            if (!feature_) note("a free spin outside a feature");
            ++freeSpins;
            featureTotal_ += r.spinwin;
        } else {
            const i64 stake = static_cast<i64>(lines_) * bet_;
            if (s.bet().stake() != stake)
                note("a stake of " + std::to_string(s.bet().stake()) + " where the player chose " +
                     std::to_string(lines_) + " lines at " + std::to_string(bet_));
            if (stake > b.credit()) note("a spin the credit did not cover");
            b.staked += stake;
            b.games += 1;
            ++paidSpins;
            carry_ = 0;
            if (r.scattercount >= 3) {
                feature_ = true;
                featureTotal_ = r.spinwin;
                ++features;
            }
        }
        lastWin_ = r.spinwin;
        b.won += r.spinwin;
        b.total += r.spinwin;
    }

    static std::optional<std::string> read(SettingsStore& store, int slot, std::string_view key) {
        return store.read(sectionForSlot(slot), std::string(key));
    }

    // While a spin is presented its stake is taken and its win decided, but the win reaches the
    // credit (or the feature's total) only when the reels have stopped.
    void checkDuringTheSpin(const Session& s, SettingsStore& store, std::ostringstream& why) const {
        const Books& b = books_[slot_];
        i64 credit = s.record().bank;
        if (s.feature().underWay()) credit += s.feature().featurewin;
        if (credit != b.credit() && credit != b.credit() - pendingWin_)
            why << "credit during the spin " << credit << " is neither " << b.credit() << " nor "
                << b.credit() - pendingWin_ << "; ";
        checkStoredSpin(store, why);
        checkStore(store, nullptr, why, slot_);
    }

    void checkStoredSpin(SettingsStore& store, std::ostringstream& why) const {
        auto stored = [&](std::string_view key) { return read(store, slot_, key).value_or("?"); };
        auto storedIs = [&](const Books& k) {
            return stored("bank") == std::to_string(k.credit()) && stored("wager") == std::to_string(k.staked) &&
                   stored("games") == std::to_string(k.games) && stored("total") == std::to_string(k.total) &&
                   stored("amountinvested") == std::to_string(k.inserted);
        };
        const bool neverStored = !read(store, slot_, "bank").has_value();
        if (neverStored && beforeSpin_.credit() == 0) return;
        if (!storedIs(beforeSpin_) && !storedIs(books_[slot_]))
            why << "the store holds bank " << stored("bank") << ", wager " << stored("wager") << ", games "
                << stored("games") << ", total " << stored("total") << ", put in " << stored("amountinvested")
                << ": neither the record before the spin (" << beforeSpin_.credit() << ", " << beforeSpin_.staked
                << ", " << beforeSpin_.games << ", " << beforeSpin_.total << ") nor after it ("
                << books_[slot_].credit() << ", " << books_[slot_].staked << ", " << books_[slot_].games << ", "
                << books_[slot_].total << "); ";
    }

    void checkSettled(const Session& s, SettingsStore& store, std::ostringstream& why) const {
        const Books& b = books_[slot_];
        const PlayerRecord& r = s.record();
        if (s.feature().underWay() != feature_) why << "the feature is " << (feature_ ? "missing" : "unexpected") << "; ";
        if (s.gambleWinHeld() != gamble_) why << "the gamble is " << (gamble_ ? "missing" : "unexpected") << "; ";
        i64 credit = r.bank;
        if (feature_) {
            if (s.feature().featurewin != featureTotal_)
                why << "feature total " << s.feature().featurewin << " not " << featureTotal_ << "; ";
            credit += s.feature().featurewin;
        }
        if (gamble_) {
            if (s.gamble().atrisk != atRisk_)
                why << "at risk " << s.gamble().atrisk << " not " << atRisk_
                    << " (the amount at risk is the last win, or the feature's total after take win: last win "
                    << lastWin_ << ", carried " << carry_ << ", the result's win " << s.result().spinwin << "); ";
            credit += s.gamble().atrisk;
        }
        if (credit != b.credit())
            why << "credit with what is not yet collected " << credit << " (bank " << r.bank << ") not " << b.credit() << "; ";
        if (s.storedCredit() != b.credit()) why << "stored credit " << s.storedCredit() << " not " << b.credit() << "; ";
        if (r.amountinvested != b.inserted) why << "put in " << r.amountinvested << " not " << b.inserted << "; ";
        if (r.wager != b.staked) why << "wager " << r.wager << " not " << b.staked << "; ";
        if (r.games != b.games) why << "games " << r.games << " not " << b.games << "; ";
        if (r.total != b.total) why << "total " << r.total << " not " << b.total << "; ";
        checkStore(store, &s, why);
    }

    // Every slot's record as the store holds it: whole, and equal to the books, an open gamble
    // stored as collected. The current player's is also what the session holds, its preferences
    // too once the options window (which saves them when it closes) is shut.
    void checkStore(SettingsStore& store, const Session* game, std::ostringstream& why, int skip = 0) const {
        for (int k = 1; k <= 6; ++k) {
            if (k == skip) continue;
            const Books& b = books_[k];
            int found = 0;
            for (std::string_view key : kRecordKeys) found += read(store, k, key).has_value() ? 1 : 0;
            if (found == 0) {
                if (b.credit() != 0 || b.games != 0) why << "slot " << k << " never stored; ";
                continue;
            }
            if (found != static_cast<int>(kRecordKeys.size())) {
                why << "slot " << k << " stored with keys missing; ";
                continue;
            }
            auto stored = [&](std::string_view key) { return *read(store, k, key); };
            const bool current = game && k == slot_;
            const i64 pending = current ? pendingGain() : 0;
            auto expect = [&](std::string_view key, i64 value, const char* what) {
                if (stored(key) != std::to_string(value))
                    why << "slot " << k << " stored " << key << " " << stored(key) << " not " << value << " " << what << "; ";
            };
            expect("bank", b.credit(), "(the books)");
            expect("amountinvested", b.inserted, "(the books)");
            expect("wager", b.staked, "(the books)");
            expect("games", b.games, "(the books)");
            expect("total", b.total + pending, "(the books; an open gamble is stored as collected)");
            if (!current) continue;
            const PlayerRecord& r = game->record();
            expect("bank", game->storedCredit(), "(the session's credit as collecting would make it)");
            expect("total", r.total + pending, "(the session)");
            expect("amountinvested", r.amountinvested, "(the session)");
            expect("wager", r.wager, "(the session)");
            expect("games", r.games, "(the session)");
            if (stored("currentplayer") != r.playername)
                why << "slot " << k << " stored name " << stored("currentplayer") << " not " << r.playername << "; ";
            if (game->optionsOpen()) continue;
            expect("soundonoff", r.soundonoff, "(the session)");
            expect("machinepay", r.machinepay, "(the session)");
            expect("winroll", r.winroll, "(the session)");
            expect("reelspeed", r.reelspeed, "(the session)");
        }
    }

    std::array<Books, 7> books_{};  // slots 1..6
    int slot_ = 1;
    int lines_ = 25, bet_ = 1;
    bool feature_ = false, gamble_ = false;
    i64 featureTotal_ = 0, risked_ = 0, atRisk_ = 0, lastWin_ = 0, carry_ = 0;
    i64 seenDraws_ = 0;
    Books beforeSpin_;
    i64 pendingWin_ = 0;
    std::string notes_;
};

// One of the walk's moves, drawn with the odds of their weights (each has `weight` > 0).
template <class Move, class Generator>
const Move& pickByWeight(const std::vector<Move>& moves, Generator& generator) {
    double sum = 0;
    for (const Move& m : moves) sum += m.weight;
    double pick = std::uniform_real_distribution<double>(0, sum)(generator);
    for (const Move& m : moves) {
        if (pick < m.weight) return m;
        pick -= m.weight;
    }
    return moves.back();
}

}  // namespace kivra::test
