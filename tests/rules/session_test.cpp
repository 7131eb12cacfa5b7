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

// The one table: every command in every situation the player can be in, taken at once, kept until
// the pause under way is over (or the spin has settled), or refused. Written out from what the
// game's controls are in each situation, not from the session's code.
TEST_F(SessionTest, ThePhaseDecidesWhatEachCommandDoes) {
    using C = Command;
    using D = Decision;
    const std::map<C, std::string> names = {
        {C::Coins, "coins"},           {C::FastMoney, "fast money"},   {C::Lines, "lines"},
        {C::Bet, "bet"},               {C::Key, "space bar"},          {C::AutoplayOn, "autoplay on"},
        {C::AutoplayOff, "autoplay off"}, {C::Gamble, "gamble"},       {C::GuessColour, "red or black"},
        {C::GuessSuit, "a suit"},      {C::CollectGamble, "collect"},  {C::TakeWin, "take win"},
        {C::About, "about"},           {C::Paytable, "paytable"},      {C::History, "history"},
        {C::PayLines, "paylines"},     {C::Options, "options"},        {C::ReturnToGame, "return"},
        {C::HoverMarker, "a marker"},  {C::SelectSlot, "a slot"},      {C::EnterName, "a name"},
        {C::DeleteDetails, "delete"},  {C::ConfirmOptions, "O.K."},    {C::CloseOptions, "close"},
        {C::SetSound, "sound"},        {C::SetPayoutMode, "payout"},   {C::SetReelSpeed, "reel speed"},
        {C::SetWinCounter, "win counter"}, {C::ChangeScreenSize, "800 x 600"}, {C::RestoreScreenSize, "screen back"},
    };
    using Table = std::map<C, D>;
    const auto all = [](std::initializer_list<C> cs, D d) {
        Table t;
        for (C c : cs) t[c] = d;
        return t;
    };
    const auto join = [](Table a, const Table& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    const Table menus = all({C::About, C::Paytable, C::History, C::PayLines, C::Options}, D::Take);
    const Table machine = all({C::Coins, C::FastMoney, C::Lines, C::Bet, C::Key, C::AutoplayOn}, D::Take);
    const Table panel = all({C::FastMoney, C::GuessColour, C::GuessSuit, C::CollectGamble, C::About, C::Paytable,
                             C::History, C::PayLines},
                            D::Take);
    const auto queued = [](Table t) {
        for (auto& [c, d] : t) d = D::Queue;
        return t;
    };
    const auto wonGambled = [this] {
        spin(kBigWin);
        s().openGamble();
    };
    struct Situation {
        const char* name;
        std::function<void()> reach;
        Phase phase;
        Table table;
    };
    const Situation situations[] = {
        {"at rest", [] {}, Phase::Idle, join(menus, machine)},
        {"a spin turning",
         [this] {
             services.rng.pushStops(kLosing);
             s().pressBet(1);
             advance(500);
         },
         Phase::Spinning,
         // The About and pay-table windows open over it; the viewer, the options and the history
         // wait for the spin to settle; the space bar asks for the next spin.
         join(all({C::About, C::Paytable, C::Key}, D::Take), all({C::History, C::PayLines, C::Options}, D::Queue))},
        {"a win on show", [this] { spin(kBigWin); }, Phase::Idle, join(join(menus, machine), all({C::Gamble}, D::Take))},
        {"a winning line's tick holding the game",
         [this] {
             spin(kBigWin);
             until([this] { return s().timeline().pausing(); });
         },
         Phase::Idle, queued(join(join(menus, machine), all({C::Gamble}, D::Take)))},
        {"the gamble open", wonGambled, Phase::Gamble, panel},
        {"the WIN banner sliding",
         [&] {
             wonGambled();
             services.rng.pushWhole(4, 1);  // the ace of hearts
             s().guess(Guess::Red);
             advance(300);
         },
         Phase::Guessing, queued(panel)},
        {"a lost guess on show",
         [&] {
             wonGambled();
             services.rng.pushWhole(4, 1);
             s().guess(Guess::Black);
             until([this] { return s().phase() == Phase::GambleLost && s().timeline().pausing(); });
         },
         Phase::GambleLost, all({C::FastMoney, C::About, C::Paytable, C::History, C::PayLines}, D::Queue)},
        {"the viewer's return over the gamble",
         [&] {
             wonGambled();
             s().enterViewer();
             s().returnToGame();
             until([this] { return !s().timeline().pausing(); }, 1000);
         },
         Phase::Gamble, join(join(panel, machine), all({C::Key}, D::Take))},
        {"the dice rolling",
         [this] {
             spin(kThreeScatters);
             until([this] { return s().phase() == Phase::Dice; });
         },
         Phase::Dice, {}},
        {"the feature waiting for take win",
         [this] {
             spin(kThreeScatters);
             for (int die = 0; die < 6; ++die) services.rng.pushWhole(6, 1);
             for (int free = 0; free < 6; ++free) services.rng.pushStops(kLosing).pushWhole(25, 20).pushPayout(1, 1);
             until([this] { return s().phase() == Phase::AwaitingTakeWin; });
         },
         Phase::AwaitingTakeWin, all({C::TakeWin}, D::Take)},
        {"autoplay on",
         [this] {
             services.rng.pushStops(kBigWin);
             s().switchAutoplayOn();
             until([this] { return s().phase() == Phase::Idle; });
         },
         Phase::Idle, all({C::AutoplayOff}, D::Take)},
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
         // The controls are back but the menus stay off, Autoplay On waits for a spin and the keys
         // for coins.
         Phase::Idle, all({C::Coins, C::FastMoney, C::Lines, C::Bet, C::AutoplayOff}, D::Take)},
        {"autoplay out of credit, then coins",
         [this] {
             s().chooseLines(5);
             services.rng.pushStops(kLosing);
             s().pressBet(6);
             until([this] { return s().phase() == Phase::Idle; });
             services.rng.pushStops(kLosing);
             s().switchAutoplayOn();
             until([this] { return s().autoplay() == Autoplay::OutOfCredit; });
             s().insertCoins();
         },
         Phase::Idle, all({C::Coins, C::FastMoney, C::Lines, C::Bet, C::Key, C::AutoplayOff}, D::Take)},
        {"the pay-line viewer", [this] { s().enterViewer(); }, Phase::Idle,
         all({C::ReturnToGame, C::HoverMarker}, D::Take)},
        {"the options window", [this] { s().openOptions(); }, Phase::Idle,
         all({C::SelectSlot, C::EnterName, C::DeleteDetails, C::ConfirmOptions, C::CloseOptions, C::SetSound,
              C::SetPayoutMode, C::SetReelSpeed, C::SetWinCounter, C::ChangeScreenSize, C::RestoreScreenSize},
             D::Take)},
        {"left", [this] { s().leave(); }, Phase::Leaving, {}},
    };
    const std::map<D, const char*> decisions = {{D::Take, "takes"}, {D::Queue, "keeps"}, {D::Refuse, "refuses"}};
    for (const Situation& sit : situations) {
        SCOPED_TRACE(sit.name);
        SetUp();
        sit.reach();
        if (HasFatalFailure()) return;
        EXPECT_EQ(s().phase(), sit.phase);
        for (const auto& [c, name] : names) {
            const auto expected = sit.table.find(c);
            const D want = expected == sit.table.end() ? D::Refuse : expected->second;
            EXPECT_EQ(s().decide(c), want) << name << ": " << decisions.at(s().decide(c)) << ", should be "
                                           << decisions.at(want);
        }
    }
}

// What the controls show as live is the table: a refused command's control is never lit, and one
// that is taken or kept is.
TEST_F(SessionTest, TheConsoleLightsWhatTheTableTakesOrKeeps) {
    spin(kBigWin);
    Console c = s().console();
    EXPECT_TRUE(c.bets.enabled && c.gamble.enabled && c.autoplayOn.enabled && c.keysTaken);
    EXPECT_FALSE(c.autoplayOff.shown);
    s().openGamble();
    c = s().console();
    EXPECT_FALSE(c.bets.enabled || c.lines.enabled || c.coins.enabled || c.gamble.enabled || c.autoplayOn.enabled);
    EXPECT_TRUE(c.fastMoney.enabled) << "Fast Money stays as it was";
    EXPECT_TRUE(c.gamblePanelShown && c.colourChoices.enabled && c.suits.enabled);
    EXPECT_FALSE(c.options.enabled) << "the options window waits for the panel to close";
    EXPECT_FALSE(c.keysTaken) << "no key reaches the game while a win is at risk";
    services.rng.pushWhole(4, 1);
    s().guess(Guess::Black);  // lost: the panel stays a while, its choices dead
    until([this] { return s().phase() == Phase::GambleLost; });
    c = s().console();
    EXPECT_TRUE(c.gamblePanelShown);
    EXPECT_FALSE(c.colourChoices.enabled || c.suits.enabled);
    until([this] { return s().phase() == Phase::Idle; });
    s().enterViewer();
    c = s().console();
    EXPECT_FALSE(c.bets.shown || c.gamble.shown || c.autoplayOn.shown || c.about.shown || c.payLines.shown ||
                 c.reelsShown);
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
