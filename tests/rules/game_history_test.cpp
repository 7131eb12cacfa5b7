// SPDX-License-Identifier: GPL-3.0-or-later
// Game recall: the recorder fed the events of games played by the rules, the credit chain against
// the credit the game stores, and the history file read back whole, cut short or hand-edited.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "core/choices.h"
#include "features/dice_bonus.h"
#include "features/feature_rules.h"
#include "features/free_spins.h"
#include "features/gamble.h"
#include "session/game_history.h"
#include "session/history_recorder.h"
#include "support/known_stops.h"
#include "support/memory_history_store.h"
#include "support/recorded_games.h"
#include "support/scripted_random.h"
#include "wins/settlement.h"

namespace kivra {
namespace {

using test::Machine;
using test::MemoryHistoryStore;
using test::pushDice;
using test::pushFreeSpin;
using test::ScriptedRandom;

// The machine found nothing wrong: every save was stored and the history's credit was the record's.
void expectNoFaults(const Machine& m) { EXPECT_EQ(m.faults, std::vector<std::string>{}); }

// Every spin of a game, settled again from its stops, pays what it stored.
void expectPaysAgree(const GameRecord& g) {
    // The bet is rebuilt from the stored lines and bet per line, so the check depends only on what
    // the record holds.
    const Bet bet{static_cast<i16>(g.lines), static_cast<i16>(g.betperline)};
    auto check = [&](const SpinRecord& s, const std::string& where) {
        // Settles again from the stored stops alone, without the random source.
        const SpinResult r = settleAtStops(s.stops, bet);
        EXPECT_EQ(s.paidlines, paidLinesOf(r, bet)) << where;
        EXPECT_EQ(s.scatters, r.scattercount) << where;
        EXPECT_EQ(s.scatterpay, scatterPayOf(r.scattercount, bet)) << where;
        // The stored win includes the spin's multiplier, such as x10 in a free spin; the product
        // is widened to 64 bits before comparing.
        EXPECT_EQ(s.win, std::int64_t{r.spinwin} * s.multiplier) << where;
    };
    check(g.spin, g.time + " paid spin");
    // A paid spin without a feature has no feature record; when there is one, every free spin is
    // checked with its number in the message.
    if (g.feature)
        for (std::size_t i = 0; i < g.feature->spins.size(); ++i)
            check(g.feature->spins[i], g.time + " free spin " + std::to_string(i + 1));
}

// Copies the 1-based currentstop of reels 1 to 5 into a 0-based array, the form the records store.
std::array<int, kReelCount> stopsOf(const Reels& reels) {
    std::array<int, kReelCount> s{};
    for (int r = 1; r <= kReelCount; ++r) s[r - 1] = reels.currentstop[r];
    return s;
}

TEST(GameHistory, SeededPaidGamesKeepTheNewestTenWithTheirStopsPaysAndCreditChain) {
    Xoshiro256 rng(20240611);
    MemoryHistoryStore store;
    // The third argument comes back as every game's machinepay; the fourth is the starting credit.
    Machine m(rng, &store, 4, 0);
    m.coins(5000);
    std::vector<std::array<int, kReelCount>> stops;
    // Bets and lines cycle through the choice tables, so the kept games mix stakes. Coins are put
    // in before the game with index 57, the 58th of 60.
    for (int game = 0; game < 60; ++game) {
        if (game == 57) {
            m.coins(20);
            m.coins(5000);
        }
        m.paidGame(kBetChoices[game % 3], kLineChoices[game % 5]);
        stops.push_back(stopsOf(m.reels));
    }
    const GameHistory& h = m.recorder.history();
    ASSERT_EQ(h.games.size(), kHistoryGames);
    for (std::size_t i = 0; i < h.games.size(); ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        const GameRecord& g = h.games[i];
        // Games are kept newest first, so record i holds the stops of the i-th game counted back
        // from the last.
        EXPECT_EQ(g.spin.stops, stops[stops.size() - 1 - i]);
        EXPECT_TRUE(g.finished);
        EXPECT_EQ(g.player, "Ann");
        EXPECT_EQ(g.machinepay, 4);
        EXPECT_EQ(g.stake, g.lines * g.betperline);
        expectPaysAgree(g);
        if (i + 1 < h.games.size()) {
            // The credit chain: a game starts with the credit the older game ended with, plus any
            // coins put in between.
            EXPECT_EQ(g.creditbefore, h.games[i + 1].creditafter + g.coinsin);
        }
        if (i > 0) {
            // Times fall strictly from the newest game to the oldest.
            EXPECT_LT(g.time, h.games[i - 1].time);
        }
    }
    // The coins put in before game 58 belong to it (the third newest), and to no other.
    EXPECT_EQ(h.games[2].coinsin, 5020);
    EXPECT_EQ(h.games[1].coinsin, 0);
    EXPECT_EQ(h.games[0].creditafter, m.record.bank);
    // What was stored is what is kept.
    const HistoryRead read = historyFromJson(store.files.at(1));
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.history, h);
    expectNoFaults(m);
}

TEST(GameHistory, TheEleventhGamePushesOutTheFirst) {
    ScriptedRandom rng;
    MemoryHistoryStore store;
    Machine m(rng, &store, 1, 1000);
    for (int game = 1; game <= 11; ++game) {
        // The first reel's stop carries the game number, so each kept game can be identified by
        // stops[0].
        rng.pushStops({game, 6, 1, 1, 1});
        m.paidGame(1, 25);
        // The history grows by one each game until it reaches kHistoryGames, then stays at that
        // size.
        ASSERT_EQ(m.recorder.history().games.size(), std::min<std::size_t>(game, kHistoryGames));
    }
    const GameHistory read = historyFromJson(store.files.at(1)).history;
    ASSERT_EQ(read.games.size(), kHistoryGames);
    EXPECT_EQ(read.games.front().spin.stops[0], 11);
    EXPECT_EQ(read.games.back().spin.stops[0], 2);  // the game on stop 1 is gone
    expectNoFaults(m);
}

TEST(GameHistory, AFeatureWithHoldsAndARetriggerIsKeptStepByStep) {
    ScriptedRandom rng;
    MemoryHistoryStore store;
    Machine m(rng, &store, 1, 1000);
    rng.pushStops(test::kThreeScatters);            // 5 x 25 = 125
    pushDice(rng, {1, 1, 1, 1, 1, 2});              // 7 free spins
    pushFreeSpin(rng, test::kDiceWithWild, 1);      // reel 2's WILD in line 1's DICE: x10
    pushFreeSpin(rng, {2, /* reel 2 held */ 1, 1, 1}, 20);
    pushFreeSpin(rng, test::kRetrigger);            // three SCATTERs again
    pushDice(rng, {2, 2, 2, 2, 2, 2});              // 12 more, and one for the spin that brought them
    for (int i = 0; i < 17; ++i) pushFreeSpin(rng, test::kLosing);
    m.paidGame(1, 25);
    // Every scripted draw was used, so the feature took exactly the spins and throws pushed above.
    EXPECT_EQ(rng.remaining(), 0u);

    const GameRecord& g = m.newest();
    ASSERT_TRUE(g.feature);
    const FeatureRecord& f = *g.feature;
    // The first throw is made before any free spin (after 0); the retrigger's throw comes after
    // the third.
    ASSERT_EQ(f.throws.size(), 2u);
    EXPECT_EQ(f.throws[0].faces, (std::array<int, 6>{1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(f.throws[0].after, 0);
    EXPECT_EQ(f.throws[1].total(), 12);
    EXPECT_EQ(f.throws[1].after, 3);  // after the third free spin, the one that showed the SCATTERs
    // 7 spins from the first throw, 12 from the second and 1 for the spin that brought them: 20
    // spins, the 3 scripted ones plus the 17 losing ones.
    ASSERT_EQ(f.spins.size(), 7u + 12u + 1u);
    EXPECT_EQ(f.spins[0].multiplier, 10);
    EXPECT_EQ(f.spins[0].held, (std::array<bool, 5>{}));
    EXPECT_EQ(f.spins[1].held, (std::array<bool, 5>{false, true, false, false, false}));
    // A held reel keeps the stop it showed on the spin before.
    EXPECT_EQ(f.spins[1].stops[1], f.spins[0].stops[1]);
    EXPECT_EQ(f.spins[2].held, (std::array<bool, 5>{}));  // a hold lasts one spin
    EXPECT_EQ(f.spins[2].scatters, 3);
    EXPECT_EQ(f.total, m.featureTotal);
    std::int64_t sum = g.spin.win;
    for (const SpinRecord& s : f.spins) sum += s.win;
    // The feature total is the paid spin's win plus the win of every free spin.
    EXPECT_EQ(f.total, sum);
    EXPECT_EQ(g.spin.win, 125);
    EXPECT_FALSE(f.taken.empty());
    EXPECT_TRUE(g.finished);
    // The newest game's credit after is the credit the record now holds.
    EXPECT_EQ(g.creditafter, m.record.bank);
    expectPaysAgree(g);
    EXPECT_EQ(historyFromJson(store.files.at(1)).history, m.recorder.history());
    expectNoFaults(m);
}

TEST(GameHistory, AGambleKeepsEveryCardAndWhatCameBack) {
    struct Draw {
        Guess guess;
        int card;  // 1 hearts, 2 clubs, 3 diamonds, 4 spades
    };
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        bool collect;
        std::vector<std::int64_t> atrisk;  // after each guess
        std::int64_t collected;
    };
    // Each atrisk value follows a guess. Red on diamonds doubles 40 to 80, then Black on hearts
    // loses all; Spades on spades makes 40 into 160.
    const Case cases[] = {
        {"won then lost", {{Guess::Red, 3}, {Guess::Black, 1}}, false, {80, 0}, 0},
        {"a suit won, then collected", {{Guess::Spades, 4}}, true, {160}, 160},
        {"collected at once", {}, true, {}, 40},
        {"lost at once", {{Guess::Hearts, 2}}, false, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom rng;
        MemoryHistoryStore store;
        Machine m(rng, &store, 1, 1000);
        // These stops pay 40 on a stake of 25 (1 coin on 25 lines).
        rng.pushStops(test::kFortyCoins);
        m.paidGame(1, 25);
        m.openGamble();
        EXPECT_FALSE(m.newest().finished);  // the amount at risk is out of the credit
        for (const Draw& d : c.draws) {
            // Scripts the card the next guess draws.
            rng.pushWhole(4, d.card);
            m.guess(d.guess);
        }
        if (c.collect) m.collect();
        const GameRecord& g = m.newest();
        ASSERT_TRUE(g.gamble);
        EXPECT_EQ(g.gamble->risked, 40);
        ASSERT_EQ(g.gamble->guesses.size(), c.draws.size());
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(g.gamble->guesses[i].card, static_cast<Card>(c.draws[i].card));
            EXPECT_EQ(g.gamble->guesses[i].guess, c.draws[i].guess);
            // A guess counts as won exactly when something is still at risk after it.
            EXPECT_EQ(g.gamble->guesses[i].won, c.atrisk[i] > 0);
            EXPECT_EQ(g.gamble->guesses[i].atrisk, c.atrisk[i]);
        }
        EXPECT_EQ(g.gamble->collected, c.collected);
        EXPECT_TRUE(g.finished);
        // For example, the suit case ends at 1000 - 25 + 160 = 1135.
        EXPECT_EQ(g.creditafter, 1000 - 25 + c.collected);
        EXPECT_EQ(g.creditafter, m.record.bank);
        // Nothing more joins an ended gamble: a second opening of the same win is not the game's.
        m.recorder.gambleOpened(99);
        m.recorder.guessed(Guess::Red, Card::Hearts, 999);
        EXPECT_EQ(m.newest().gamble->risked, 40);
        EXPECT_EQ(m.newest().gamble->guesses.size(), c.draws.size());
        expectNoFaults(m);
    }
}

// After a feature, the whole feature total is what is risked; one right colour guess (Red on
// hearts) doubles it.
TEST(GameHistory, AFeatureTotalIsGambledWhole) {
    ScriptedRandom rng;
    MemoryHistoryStore store;
    Machine m(rng, &store, 1, 1000);
    rng.pushStops(test::kThreeScatters);
    pushDice(rng, {1, 1, 1, 1, 1, 1});
    for (int i = 0; i < 6; ++i) pushFreeSpin(rng, test::kLosing);
    m.paidGame(1, 25);
    m.openGamble();
    rng.pushWhole(4, 1);
    m.guess(Guess::Red);
    m.collect();
    const GameRecord& g = m.newest();
    EXPECT_EQ(g.gamble->risked, g.feature->total);
    EXPECT_EQ(g.gamble->collected, 2 * g.feature->total);
    EXPECT_EQ(g.creditafter, m.record.bank);
    expectNoFaults(m);
}

TEST(GameHistory, AGameKilledInItsFeatureIsUnfinishedWithTheCreditThatWasStored) {
    ScriptedRandom rng;
    MemoryHistoryStore store;
    Machine m(rng, &store, 1, 1000);
    rng.pushStops(test::kThreeScatters);
    pushDice(rng, {3, 3, 3, 3, 3, 3});
    pushFreeSpin(rng, test::kDiceWithWild, 5);
    pushFreeSpin(rng, {2, 1, 1, 1}, 20);
    // The third argument stops the game after two free spins were saved, as if the program were
    // killed.
    m.paidGame(1, 25, 2);  // killed after two free spins were stored
    const std::int64_t stored = m.storedCredit();

    // The next run reads what was stored: the record's credit and the unfinished game agree.
    Machine next(rng, &store, 1, static_cast<i32>(stored));
    ASSERT_EQ(next.recorder.history().games.size(), 1u);
    const GameRecord& cut = next.newest();
    EXPECT_FALSE(cut.finished);
    ASSERT_TRUE(cut.feature);
    EXPECT_EQ(cut.feature->throws.size(), 1u);
    EXPECT_EQ(cut.feature->spins.size(), 2u);
    EXPECT_TRUE(cut.feature->taken.empty());
    // An unfinished game keeps the credit stored with it as its credit after.
    EXPECT_EQ(cut.creditafter, stored);
    // A feature's steps never join a game of an earlier run.
    next.recorder.freeSpinSettled(next.bet, next.reels, SpinResult{});
    next.recorder.featureTaken();
    EXPECT_EQ(next.newest().feature->spins.size(), 2u);
    EXPECT_FALSE(next.newest().finished);

    // A new paid game in the next run links to the cut one: with no coins in between, its credit
    // before is the cut game's credit after.
    rng.pushStops(test::kFortyCoins);
    next.paidGame(1, 25);
    const GameHistory& h = next.recorder.history();
    ASSERT_EQ(h.games.size(), 2u);
    EXPECT_EQ(h.games[0].creditbefore, h.games[1].creditafter);
    // The cut game stays unfinished and is never completed by the later run.
    EXPECT_FALSE(h.games[1].finished);
    expectNoFaults(m);
    expectNoFaults(next);
}

TEST(GameHistory, EachSlotHasItsOwnHistoryAndDeletingDetailsDeletesIt) {
    ScriptedRandom rng;
    MemoryHistoryStore store;
    Machine m(rng, &store, 1, 1000);
    // Two games are played in slot 1 before switching.
    for (int i = 0; i < 2; ++i) {
        rng.pushStops(test::kLosing);
        m.paidGame(1, 25);
    }
    // Switching slots loads that slot's history; slot 3 has none yet.
    m.recorder.slotChanged(3);
    EXPECT_TRUE(m.recorder.history().games.empty());
    rng.pushStops(test::kFortyCoins);
    // Bet 2 on 10 lines, so this game can be told apart from slot 1's games by its bet per line.
    m.paidGame(2, 10);
    m.recorder.slotChanged(1);
    ASSERT_EQ(m.recorder.history().games.size(), 2u);
    m.recorder.slotChanged(3);
    ASSERT_EQ(m.recorder.history().games.size(), 1u);
    EXPECT_EQ(m.newest().betperline, 2);

    // After this switch back to slot 1, the recorder reports its details deleted. Slot 1's history
    // and file are gone, while slot 3's file stays.
    m.recorder.slotChanged(1);
    EXPECT_TRUE(m.recorder.detailsDeleted());
    EXPECT_TRUE(m.recorder.history().games.empty());
    EXPECT_FALSE(store.files.contains(1));
    EXPECT_TRUE(store.files.contains(3));
    // A further switch to slot 1 finds nothing to load.
    m.recorder.slotChanged(1);
    EXPECT_TRUE(m.recorder.history().games.empty());
    expectNoFaults(m);
}

TEST(GameHistory, ASaveTheStoreRefusesIsReported) {
    ScriptedRandom rng;
    MemoryHistoryStore store;
    HistoryRecorder recorder(&store);
    recorder.slotChanged(2);
    store.refuseWrites = true;
    // A refused write makes save return false; once writes are allowed, the same history saves and
    // an empty history reads back as an empty GameHistory.
    EXPECT_FALSE(recorder.save());
    store.refuseWrites = false;
    EXPECT_TRUE(recorder.save());
    EXPECT_EQ(historyFromJson(store.files.at(2)).history, GameHistory{});
}

// ---- The file -------------------------------------------------------------------------------

// Two games: the newest with a feature and a gamble, and a plain one; a player name that needs
// escaping.
GameHistory twoGames() {
    ScriptedRandom rng;
    MemoryHistoryStore store;
    Machine m(rng, &store, 1, 1000);
    // The name holds a two-byte UTF-8 letter, a quote, a backslash, a newline and a control byte,
    // all of which must survive the round trip.
    m.record.playername = "Zo\xC3\xAB \"Z\"\\\n\x01";
    rng.pushStops(test::kFortyCoins);
    m.paidGame(1, 25);
    rng.pushStops(test::kThreeScatters);
    pushDice(rng, {1, 1, 1, 1, 1, 1});
    pushFreeSpin(rng, test::kDiceWithWild, 1);
    // Reel 2 is held from the spin before.
    pushFreeSpin(rng, {2, /* reel 2 held */ 1, 1, 1});
    for (int i = 0; i < 4; ++i) pushFreeSpin(rng, test::kLosing);
    m.paidGame(1, 25);
    m.openGamble();
    rng.pushWhole(4, 2);
    m.guess(Guess::Black);
    m.collect();
    // Every scripted value was used, so both games ran exactly as set up.
    EXPECT_EQ(rng.remaining(), 0u);
    expectNoFaults(m);
    return m.recorder.history();
}

// Replaces the nth occurrence of from (0 is the first). The search restarts one byte after each
// match, so overlapping matches count. If the text is missing, it throws, so a case cannot pass on
// an unchanged file.
std::string replaced(std::string text, const std::string& from, const std::string& to, std::size_t nth = 0) {
    std::size_t at = text.find(from);
    for (std::size_t i = 0; i < nth && at != std::string::npos; ++i) at = text.find(from, at + 1);
    if (at == std::string::npos) throw std::runtime_error("no " + from + " in the file");
    return text.replace(at, from.size(), to);
}

TEST(HistoryFile, WhatCanBeReadIsKeptAndTheRestDropped) {
    const GameHistory good = twoGames();
    const std::string text = historyToJson(good);
    // The round trip must be exact before any edit is tried.
    ASSERT_EQ(historyFromJson(text).history, good);
    ASSERT_EQ(good.games[0].player, "Zo\xC3\xAB \"Z\"\\\n\x01");

    // The second "{\"time\"" marks where the older game's object starts, since each game object
    // opens with its time.
    const std::size_t secondGame = text.find("{\"time\"", text.find("{\"time\"") + 1);
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::size_t> kept;  // which of the two games are read
        bool problems;
        bool unreadable = false;
    };
    std::string twelve = "{\"version\": 1, \"coinssince\": 0, \"games\": [";
    // Each copy runs from the older game's start to the last '}' before the final ']', which
    // closes that game's object. Twelve copies are more than a history keeps, so ten are read and
    // a problem is reported.
    for (int i = 0; i < 12; ++i) twelve += (i ? ", " : "") + text.substr(secondGame, text.rfind('}', text.rfind(']')) + 1 - secondGame);
    twelve += "]}";
    // An edit of the older game only.
    auto inSecond = [&](const std::string& from, const std::string& to) {
        return text.substr(0, secondGame) + replaced(text.substr(secondGame), from, to);
    };
    // kept lists which good games survive, by index. An edit in one game drops only that game. A
    // value outside the rules, such as a stop of 23 or 7 lines, counts as unreadable, while a pay
    // edited by hand and unknown keys are accepted. Text that is not a history at all, including
    // 100000 nested brackets, is marked unreadable with nothing kept.
    const Case cases[] = {
        {"good", text, {0, 1}, false},
        {"cut short in the second game", text.substr(0, secondGame + 40), {0}, true},
        {"cut short in the first game", text.substr(0, 120), {}, true},
        {"cut short between the games", text.substr(0, secondGame - 2), {0}, true},
        {"stops of six reels", replaced(text, "\"stops\": [", "\"stops\": [1, ", 0), {1}, true},
        {"lines no button plays", replaced(text, "\"lines\": 25", "\"lines\": 7", 1), {0}, true},
        {"a stop past 22", replaced(text, "\"stops\": [1, 2, 20", "\"stops\": [1, 2, 23"), {0}, true},
        {"a card no deck has", replaced(text, "\"card\": \"clubs\"", "\"card\": \"joker\""), {1}, true},
        {"a fraction of a coin", replaced(text, "\"creditbefore\": 1000", "\"creditbefore\": 1000.5"), {0}, true},
        {"a dice total that is not their sum", replaced(text, "\"total\": 6}", "\"total\": 7}"), {1}, true},
        {"a win past any credit", inSecond("\"win\": 40", "\"win\": 12345678901234567890"), {0}, true},
        {"a pay changed by hand is read as it stands", replaced(text, "\"pay\": 10}", "\"pay\": 11}"), {0, 1}, false},
        {"a key of a later version", replaced(text, "\"finished\"", "\"note\": [1, {\"a\": null}], \"finished\""),
         {0, 1}, false},
        {"twelve games", twelve, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
        {"not JSON", "player1=rich", {}, true, true},
        {"an empty file", "", {}, true, true},
        {"no games", "{\"version\": 1}", {}, true, true},
        {"nested past any history", std::string(100000, '['), {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryRead read = historyFromJson(c.text);
        EXPECT_EQ(read.unreadable, c.unreadable);
        // On a mismatch, the first problem found is shown.
        EXPECT_EQ(!read.problems.empty(), c.problems) << (read.problems.empty() ? "" : read.problems.front());
        ASSERT_EQ(read.history.games.size(), c.kept.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(read.history.games[i].time, good.games[c.kept[i]].time);

        // The next save writes a good file of what was kept.
        MemoryHistoryStore store;
        // The file is placed in slot 4 before the recorder switches to it, so the recorder loads
        // it as it stands.
        store.files[4] = c.text;
        HistoryRecorder recorder(&store);
        recorder.slotChanged(4);
        EXPECT_EQ(recorder.history(), read.history);
        ASSERT_TRUE(recorder.save());
        // Saving rewrites the file from what was kept, so the new file reads with no problems and
        // gives the same games.
        const HistoryRead again = historyFromJson(store.files.at(4));
        EXPECT_TRUE(again.problems.empty());
        EXPECT_EQ(again.history, read.history);
    }
}

TEST(HistoryFile, TextIsWrittenAsWellFormedUtf8) {
    GameHistory h = twoGames();
    h.games[0].player = "A\xFF\xC3(\xED\xA0\x80Z";  // a stray byte, a cut sequence, a surrogate
    const HistoryRead read = historyFromJson(historyToJson(h));
    // Each ill-formed part is written as U+FFFD: one for the stray byte, one for the lead byte cut
    // short by '(', and one for each of the surrogate's three bytes.
    EXPECT_EQ(read.history.games[0].player, "A\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDZ");
    // An empty games list is a good file.
    const std::string escaped = "{\"version\": 1, \"coinssince\": 0, \"games\": []}";
    EXPECT_TRUE(historyFromJson(escaped).problems.empty());
    // \u escapes, a surrogate pair among them, read as the characters they name.
    std::string text = historyToJson(twoGames());
    text = replaced(text, "\"player\": \"Zo", "\"player\": \"\\u00e9\\ud83c\\udfb0\\u0041Zo");
    EXPECT_EQ(historyFromJson(text).history.games[0].player.substr(0, 7), "\xC3\xA9\xF0\x9F\x8E\xB0" "A");
}

}  // namespace
}  // namespace kivra
