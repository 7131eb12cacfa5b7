// SPDX-License-Identifier: GPL-3.0-or-later
// The session without a window: what each phase lets the player do, what the controls show, and
// how start-up, spins and leaving keep the record.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "session/player_record.h"
#include "session/session.h"
#include "support/clock_run.h"
#include "support/known_stops.h"
#include "support/session_services.h"

namespace kivra {
namespace {

using namespace test;


class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerRecord r;
        r.bank = 1000;
        r.machinepay = 1;  // every result stands: no payout draws to script
        r.reelspeed = 1;
        savePlayerRecord(r, 1, services.store_);
        services.store_.write("notice", "autoplay", "-1");
        session = std::make_unique<Session>(services);
        session->start();
    }
    Session& s() { return *session; }
    void advance(int ms) { s().timeline().runUntil(s().timeline().now() + ms); }
    // Runs the clock, one thing at a time, until `done` holds.
    void until(const std::function<bool()>& done, int ms = 200000) {
        ASSERT_TRUE(runClock(s().timeline(), ms, nullptr, done).done) << "never came";
    }
    void spin(std::initializer_list<int> stops, int button = 1) {
        services.rng.pushStops(stops);
        ASSERT_TRUE(s().pressBet(button));
        until([this] { return s().phase() != Phase::Spinning; });
    }
    PlayerRecord stored() { return loadPlayerRecordAtStartup(services.store_); }

    RecordingServices services;
    std::unique_ptr<Session> session;
};

// The one place where the phase decides: every command in every situation the player can be in.
TEST_F(SessionTest, ThePhaseDecidesWhatThePlayerMayDo) {
    using C = Command;
    const std::map<C, std::string> names = {
        {C::Coins, "coins"},       {C::FastMoney, "fast money"}, {C::Lines, "lines"},
        {C::Bet, "bet"},           {C::AutoplayOn, "autoplay on"}, {C::AutoplayOff, "autoplay off"},
        {C::Gamble, "gamble"},     {C::Guess, "guess"},           {C::CollectGamble, "collect"},
        {C::TakeWin, "take win"},  {C::About, "about"},           {C::Paytable, "paytable"},
        {C::PayLines, "paylines"}, {C::ReturnToGame, "return"},   {C::Options, "options"},
    };
    struct Situation {
        const char* name;
        std::function<void()> reach;
        std::set<C> allowed;
    };
    const std::set<C> menus = {C::About, C::Paytable, C::PayLines, C::Options};
    auto with = [](std::set<C> a, std::set<C> b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const Situation situations[] = {
        {"at rest", [] {}, with(menus, {C::Coins, C::FastMoney, C::Lines, C::Bet, C::AutoplayOn})},
        {"a spin turning",
         [this] {
             services.rng.pushStops(kLosing);
             s().pressBet(1);
             advance(500);
         },
         {C::About, C::Paytable}},
        {"a win on show", [this] { spin(kBigWin); },
         with(menus, {C::Coins, C::FastMoney, C::Lines, C::Bet, C::AutoplayOn, C::Gamble})},
        {"the gamble open",
         [this] {
             spin(kBigWin);
             s().openGamble();
         },
         {C::About, C::Paytable, C::PayLines, C::FastMoney, C::Guess, C::CollectGamble}},
        {"a guess lost",
         [this] {
             spin(kBigWin);
             s().openGamble();
             services.rng.pushWhole(4, 1);  // the ace of hearts
             s().guess(Guess::Black);
             until([this] { return s().phase() == Phase::GambleLost; });
         },
         {C::About, C::Paytable, C::PayLines, C::FastMoney}},
        {"the dice rolling",
         [this] {
             spin(kThreeScatters);
             ASSERT_EQ(s().phase(), Phase::Dice);
         },
         {}},
        {"the feature waiting for take win",
         [this] {
             spin(kThreeScatters);
             for (int die = 0; die < 6; ++die) services.rng.pushWhole(6, 1);
             for (int free = 0; free < 6; ++free) services.rng.pushStops(kLosing).pushWhole(25, 20).pushPayout(1, 1);
             until([this] { return s().phase() == Phase::AwaitingTakeWin; });
         },
         {C::TakeWin}},
        {"autoplay on",
         [this] {
             services.rng.pushStops(kBigWin);
             s().switchAutoplayOn();
             until([this] { return s().phase() == Phase::Idle; });
         },
         {C::AutoplayOff}},
        {"autoplay out of credit",
         [this] {
             s().chooseLines(5);
             services.rng.pushStops(kLosing);
             s().pressBet(6);  // 500 of the 1000
             until([this] { return s().phase() == Phase::Idle; });
             services.rng.pushStops(kLosing);
             s().switchAutoplayOn();  // the second 500 ...
             until([this] { return s().autoplay() == Autoplay::OutOfCredit; });  // ... and no third
         },
         {C::Coins, C::FastMoney, C::Lines, C::Bet, C::AutoplayOff}},
        {"the pay-line viewer", [this] { s().enterViewer(); }, {C::ReturnToGame}},
        {"the options window", [this] { s().openOptions(); }, {}},
    };
    for (const Situation& sit : situations) {
        SCOPED_TRACE(sit.name);
        SetUp();
        sit.reach();
        if (HasFatalFailure()) return;
        for (const auto& [c, name] : names)
            EXPECT_EQ(s().allows(c), sit.allowed.count(c) == 1) << name;
    }
}

// What the controls show and allow is the same one function: a refused command's button is
// never lit, and an allowed one is.
TEST_F(SessionTest, TheConsoleLightsWhatThePhaseAllows) {
    spin(kBigWin);
    Console c = s().console();
    EXPECT_TRUE(c.bets.enabled && c.gamble.enabled && c.autoplayOn.enabled && c.keysTaken);
    EXPECT_FALSE(c.autoplayOff.shown);
    s().openGamble();
    c = s().console();
    EXPECT_FALSE(c.bets.enabled || c.lines.enabled || c.coins.enabled || c.gamble.enabled || c.autoplayOn.enabled);
    EXPECT_TRUE(c.fastMoney.enabled) << "Fast Money stays as it was";
    EXPECT_TRUE(c.gamblePanelShown && c.gambleChoicesEnabled);
    EXPECT_FALSE(c.keysTaken) << "no key reaches the game while a win is at risk";
    s().collectGamble();
    s().enterViewer();
    c = s().console();
    EXPECT_FALSE(c.bets.shown || c.gamble.shown || c.autoplayOn.shown || c.gameMenus.shown || c.reelsShown);
    EXPECT_TRUE(c.returnToGame.shown && c.markersEnabled);
    EXPECT_FALSE(c.keysTaken);
}

TEST_F(SessionTest, StartUpReadsPlayerOneAndStoresNothingBefore) {
    RecordingServices fresh;
    PlayerRecord r;
    r.bank = 777;
    r.playername = "Ann";
    savePlayerRecord(r, 3, fresh.store_);
    Session other(fresh);
    other.storeWhenSettled();
    other.leave();
    EXPECT_TRUE(fresh.store_.writes.size() == 10u) << "only the record written above: nothing before start-up";
    other.start();
    EXPECT_EQ(other.slot(), 1);
    EXPECT_EQ(other.record().bank, 0) << "player 1, whoever played last";
    EXPECT_EQ(other.record().reelspeed, 1);
    EXPECT_EQ(other.display().caption, "Current Player       ");
    EXPECT_EQ(other.display().credit, "0");
}

// A spin is one plan: its stake and win are decided when it starts, the reels turn for the sum of
// the animation's pauses, and only then is the win paid and the record stored.
TEST_F(SessionTest, ASpinPaysAndStoresWhenItsReelsHaveStopped) {
    services.rng.pushStops(kBigWin);
    ASSERT_TRUE(s().pressBet(1));
    EXPECT_EQ(s().phase(), Phase::Spinning);
    EXPECT_EQ(s().record().bank, 975) << "the stake is taken at once";
    EXPECT_EQ(stored().bank, 1000) << "a half-paid spin is never stored";
    advance(2757);
    EXPECT_EQ(s().phase(), Phase::Spinning);
    advance(1);  // 2758 ms: the pauses of the whole animation at reel speed 1
    EXPECT_EQ(s().phase(), Phase::Idle);
    EXPECT_EQ(s().record().bank, 975 + 550);
    EXPECT_EQ(stored().bank, 975 + 550);
    EXPECT_EQ(stored().games, 1);
}

// Leaving during a spin settles it at once: what it still had to show is skipped, what it had to
// book is done, and the record stored is the settled one.
TEST_F(SessionTest, LeavingDuringASpinStoresItSettled) {
    for (bool sessionEnd : {false, true}) {
        SCOPED_TRACE(sessionEnd ? "the desktop session ends" : "leaving");
        SetUp();
        services.rng.pushStops(kBigWin);
        s().pressBet(1);
        advance(1000);
        if (sessionEnd) {
            s().storeWhenSettled();
            EXPECT_EQ(stored().bank, 1000) << "not in the middle of the spin";
        }
        s().leave();
        EXPECT_EQ(s().phase(), Phase::Leaving);
        EXPECT_EQ(stored().bank, 975 + 550);
        EXPECT_EQ(stored().games, 1);
        EXPECT_FALSE(s().pressBet(1)) << "nothing starts once the game is left";
        for (int id = 0; id < s().timeline().timerCount(); ++id) EXPECT_FALSE(s().timeline().isActive(id));
    }
}

}  // namespace
}  // namespace kivra
