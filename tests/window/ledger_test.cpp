// SPDX-License-Identifier: GPL-3.0-or-later
// The money in the machine, checked against books that the test keeps itself.
//
// A long random game is played in the window as a player plays it, in virtual time: clicks on the
// controls that stand visible and enabled, keys to the focused widget, the menus, the options
// window's own controls (player slots, preferences, deletions), leaving by "&exit", by the title
// bar and by the end of the desktop session and starting again on the same store, input while the
// reels turn, and the game's clock moved on one thing at a time in between. Every coin put in,
// every stake, every win and every gamble is booked per player slot by the test as it sees it
// happen. After every move the credit of the current player (with what is theirs but not yet
// collected: a running feature's total, the amount at risk in the gamble) must equal those books,
// and every record in the store must be whole and equal both the books and what the game holds.
// While a spin turns its stake is taken and its win decided, not yet paid: the store holds the
// record from before the spin or, once it is paid, from after it. The books and their checks are
// the session walk's too (support/money_books.h).
//
// A few fixed seeds run every time, plus one fresh seed that is printed with any failure; set
// KIVRA_LEDGER_SEED to replay it and KIVRA_LEDGER_ACTIONS for longer walks (default 2000 moves
// per seed).
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "core/choices.h"
#include "session/player_record.h"
#include "support/game_fixture.h"
#include "support/money_books.h"
#include "views/options_window.h"

namespace kivra {
namespace {

using test::GameTest;
using test::kBigWin;
using test::kLosing;
using test::kThreeScatters;
using i64 = std::int64_t;

bool usable(const QAbstractButton* b) { return b && b->isVisible() && b->isEnabled(); }

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

// ---- The fixture: a game, its books and the moves a player can make --------------------------

class LedgerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(started);
        observe();
    }

    // ---- Watching the game ---------------------------------------------------------------------

    i64 draws() const { return platform.rng.unscripted + static_cast<i64>(platform.rng.script.used()); }
    // After every input and every piece of work of the clock.
    void observe() { books.observe(session(), draws()); }

    // The clock moved on by up to `ms`, one thing at a time, watching each; stops early once `done`
    // holds (true then).
    bool play(int ms, const std::function<bool()>& done = nullptr) {
        const test::ClockRun run = test::runClock(clock(), ms, [this] { observe(); }, done);
        EXPECT_FALSE(run.endless) << "work without end on the clock at " << clock().now() << " ms";
        return run.done;
    }
    bool spinning() { return phase() == Phase::Spinning; }
    // Part way into the spin under way: some of its reel animation, never past its end.
    void partWayIntoTheSpin() { play(between(0, 1500), [this] { return !spinning(); }); }

    Frmkivraoptions* options() const {
        if (!game) return nullptr;
        for (auto* w : game->findChildren<Frmkivraoptions*>())
            if (w->isVisible()) return w;
        return nullptr;
    }

    void checkBooks(const std::string& after) {
        SCOPED_TRACE("after " + after);
        ASSERT_TRUE(game);
        platform.reopenStore();  // the store as the next run of the game would read it
        const std::string why = books.check(session(), platform.store());
        EXPECT_TRUE(why.empty()) << why;
    }

    // ---- The player's moves ----------------------------------------------------------------------

    // A control pressed: by the mouse now and then (it takes the focus, as on the desktop), else
    // as the window system's click.
    void pressButton(QAbstractButton* b) {
        if (chance(0.3)) test::clickWithMouse(b);
        else b->click();
        observe();
        letWaitingRun();
    }
    // A click that arrived while a pause held the game (a winning line's tick, a banner, a lost
    // guess's wait) or a menu that waits for the spin to settle: the clock runs until it has been
    // carried out or refused, so that the books follow it.
    void letWaitingRun() {
        if (session().waiting() == 0) return;
        EXPECT_TRUE(play(30000, [this] { return session().waiting() == 0; })) << "a click kept for ever";
    }

    // Three SCATTERs now and then, so that every walk reaches the free spins several times; only
    // for a press that starts a paid spin at once.
    void maybeScriptFeature(i64 stake) {
        if (books.feature() || books.gamble() || phase() != Phase::Idle || stake > books.current().credit() ||
            !chance(1.0 / 40))
            return;
        scriptPaidSpin(kThreeScatters);
    }

    void pressBet(int button) {
        const int betChosen = kBetChoices[button - 1];
        maybeScriptFeature(static_cast<i64>(bet().linesplayed) * betChosen);
        books.betChosen(betChosen);  // the bet changes even when the credit refuses the spin
        pressButton(console().play[button]);
    }

    // The space bar, to whatever has the focus. Only the window's own key handler acts on it: a
    // focused button never takes it as a click.
    void pressSpace() {
        if (session().console().keysTaken && !feature().freespinmode) maybeScriptFeature(bet().stake());
        test::pressKey(*game, Qt::Key_Space);
        observe();
        letWaitingRun();
    }

    void openGamble() {
        const bool wasOpen = session().gambleOpen();
        pressButton(console().doublebutton);
        if (!wasOpen && session().gambleOpen()) books.gambleOpened();
    }

    void guess(QAbstractButton* button, Guess g) {
        const i64 before = draws();
        pressButton(button);
        if (draws() == before) return;  // no card drawn: the press was ignored
        books.guessed(g, gambleView().piccardholder->pictureNumber());  // the card the player sees
    }

    void collect() {
        pressButton(gambleView().cancelbet);
        if (session().gambleOpen() || !books.gamble()) return;
        books.gambleCollected();
    }

    void autoplayOn() {
        pressButton(console().autoplayon);
        ++autoplays;
    }

    void openOptions() {
        game->mnuplayer->trigger();
        observe();
        letWaitingRun();
        if (options()) ++optionWindows;
    }

    void chooseSlot(Frmkivraoptions* w, int k) {
        pressButton(w->machine[k]);
        books.slotChosen(k);
    }

    // A name typed into its box and entered.
    void enterName(Frmkivraoptions* w, const QString& name) {
        test::clickWithMouse(w->player1);
        test::typeText(*w, name);
        test::pressKey(*w, Qt::Key_Return);
        observe();
    }

    void deleteDetails(Frmkivraoptions* w, bool yes) {
        platform.answers.push_back(yes ? MsgResult::Yes : MsgResult::No);
        pressButton(w->Btndeletedetails);
        platform.answers.clear();
        if (yes) books.detailsDeleted();
    }

    // Leaving in one of the game's ways.
    void leave(int way) {
        switch (way) {
            case 0: game->mnuexit->trigger(); break;  // "&exit"
            case 1: game->close(); break;             // the title bar, or the system asking the game to end
            default:                                  // the desktop session ending
                session().storeWhenSettled();
                observe();
                game->close();
                break;
        }
        observe();
    }

    // The next run of the game on the same store.
    void startAgain() {
        books.left();
        game.reset();
        {
            SCOPED_TRACE("the store between two runs");
            platform.reopenStore();
            const std::string why = books.checkStore(platform.store());
            EXPECT_TRUE(why.empty()) << why;
        }
        start();
        ASSERT_TRUE(started);
        books.startedAgain();  // the game always starts with player 1
        observe();
    }

    void leaveAndStartAgain(int way) {
        leave(way);
        startAgain();
    }

    // Leaving while a spin turns: from that moment on the store holds a record the player owned at
    // one of the game's saves, before this spin or after it.
    void leaveDuringTheSpin(int way) {
        const bool inSpin = spinning();
        leave(way);
        if (inSpin) {
            ++leftInSpin;
            SCOPED_TRACE("left during a spin");
            platform.reopenStore();
            const std::string why = books.checkStoredSpin(platform.store());
            EXPECT_TRUE(why.empty()) << why;
        }
        startAgain();
    }

    // Autoplay switched on, then the clock until its `n`th spin turns (or autoplay stops by
    // itself), part way into it.
    bool autoplayUntilSpin(int n) {
        const i64 spinsBefore = books.spins();
        autoplayOn();
        const bool reached = play(120000, [this, spinsBefore, n] {
            return session().autoplay() != Autoplay::On || (books.spins() >= spinsBefore + n && spinning());
        });
        if (!reached || !spinning()) return false;
        partWayIntoTheSpin();
        return spinning();
    }

    // ---- The walk ----------------------------------------------------------------------------------

    struct Move {
        std::string name;
        double weight;
        std::function<void()> run;
    };

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(moves_) < p; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(moves_); }

    std::vector<Move> possibleMoves() {
        std::vector<Move> m;
        auto add = [&](std::string name, double weight, std::function<void()> run) {
            m.push_back({std::move(name), weight, std::move(run)});
        };
        if (Frmkivraoptions* w = options()) {
            for (int k = 1; k <= 6; ++k)
                if (!w->machine[k]->isChecked()) add("slot " + std::to_string(k), 1.0, [this, w, k] { chooseSlot(w, k); });
            add("options O.K.", 1.5, [this, w] { pressButton(w->btnokplayer); });
            add("options closed", 0.7, [this, w] {
                w->close();
                observe();
            });
            add("options Esc", 0.3, [this, w] {
                test::pressKey(*w, Qt::Key_Escape);
                observe();
            });
            for (int i = 0; i <= 2; ++i)
                add("payout " + std::to_string(i), 0.3, [this, w, i] { pressButton(w->Amtpayout[i]); });
            for (int i = 0; i <= 4; ++i) add("speed " + std::to_string(i), 0.1, [this, w, i] { pressButton(w->setspeed[i]); });
            for (int i = 1; i <= 2; ++i) {
                add("win counter " + std::to_string(i), 0.2, [this, w, i] { pressButton(w->wincounter[i]); });
                add("sound " + std::to_string(i), 0.1, [this, w, i] { pressButton(w->sounds[i]); });
            }
            add("name", 0.2, [this, w] { enterName(w, chance(0.8) ? "Ann" : "a name far too long"); });
            add("delete details (yes)", 0.15, [this, w] { deleteDetails(w, true); });
            add("delete details (no)", 0.1, [this, w] { deleteDetails(w, false); });
        }
        ConsoleView& c = console();
        GambleView& g = gambleView();
        if (usable(c.COINSIN)) add("COINS", 3, [this] {
            pressButton(console().COINSIN);
            books.coinsPutIn(20);
        });
        if (usable(c.notes)) add("Fast Money", books.current().credit() > 20000 ? 0.2 : 1.5, [this] {
            pressButton(console().notes);
            books.coinsPutIn(5000);
        });
        for (int k = 1; k <= 5; ++k)
            if (usable(c.payline[k])) add("Play " + std::to_string(kLineChoices[k - 1]), 0.6, [this, k] {
                books.linesChosen(kLineChoices[k - 1]);
                pressButton(console().payline[k]);
            });
        std::vector<int> bets;
        for (int k = 1; k <= 6; ++k)
            if (usable(c.play[k])) {
                bets.push_back(k);
                add("Bet " + std::to_string(kBetChoices[k - 1]), 2.0, [this, k] { pressBet(k); });
            }
        const bool windowFree = !options();
        // The space bar, mostly with the reels at rest; while they turn it asks for the next spin.
        if (windowFree) add("space bar", feature().underWay() || spinning() ? 0.5 : 4, [this] { pressSpace(); });
        if (usable(c.doublebutton)) add("GAMBLE", 20, [this] { openGamble(); });
        if (usable(g.betred)) add("RED", 3, [this] { guess(gambleView().betred, Guess::Red); });
        if (usable(g.betblack)) add("BLACK", 3, [this] { guess(gambleView().betblack, Guess::Black); });
        for (int s = 1; s <= 4; ++s)
            if (usable(g.suitbet[s]))
                add("suit " + std::to_string(s), 0.7, [this, s] { guess(gambleView().suitbet[s], suitGuess(s)); });
        if (usable(g.cancelbet)) add("collect", 3, [this] { collect(); });
        if (usable(c.takewin)) add("TAKE WIN", 4, [this] { pressButton(console().takewin); });
        if (usable(c.autoplayon)) add("Autoplay On", 0.8, [this] { autoplayOn(); });
        if (usable(c.autoplayoff))
            add("Autoplay Off", feature().underWay() ? 0.3 : 2, [this] { pressButton(console().autoplayoff); });

        // Input while the reels turn: a bet pressed, the clock part way into its spin, then the
        // player acts, and the walk goes on from there.
        if (!bets.empty()) {
            const int k = bets[between(0, static_cast<int>(bets.size()) - 1)];
            const std::string name = "Bet " + std::to_string(kBetChoices[k - 1]);
            add(name + ", space bar during the spin", 0.5, [this, k] {
                pressBet(k);
                if (!spinning()) return;
                partWayIntoTheSpin();
                if (!spinning()) return;
                test::pressKey(*game, Qt::Key_Space);
                observe();
            });
            add(name + ", space bar during the spin, GAMBLE as it lights up", 0.5, [this, k] {
                pressBet(k);
                if (!spinning()) return;
                partWayIntoTheSpin();
                if (!spinning()) return;
                test::pressKey(*game, Qt::Key_Space);
                observe();
                play(30000, [this] { return usable(console().doublebutton) || !spinning(); });
                if (usable(console().doublebutton)) openGamble();
            });
            add(name + ", leave during the spin", 0.15, [this, k] {
                pressBet(k);
                if (spinning()) partWayIntoTheSpin();
                leaveDuringTheSpin(between(0, 2));
            });
        }
        if (usable(c.autoplayon)) {
            const int n = between(1, 5);
            add("Autoplay On, Autoplay Off during spin " + std::to_string(n), 0.5, [this, n] {
                // COINS and Fast Money come back at once while this spin turns.
                if (autoplayUntilSpin(n) && usable(console().autoplayoff)) pressButton(console().autoplayoff);
            });
            add("Autoplay On, leave during spin " + std::to_string(n), 0.1, [this, n] {
                autoplayUntilSpin(n);
                leaveDuringTheSpin(between(0, 2));
            });
        }
        auto menuUsable = [this](QAction* menu) {
            return game->menuBar()->isEnabled() && menu->isVisible() && menu->isEnabled();
        };
        if (menuUsable(game->mnuplayer) && windowFree) add("Options", 1.0, [this] { openOptions(); });
        // The pay-line viewer, over a win on show or an open gamble: its return gives the bet
        // buttons back, and a bet then collects the amount at risk before its spin.
        if (menuUsable(game->Mnupaylines) && windowFree) add("PayLines", 0.3, [this] {
            game->Mnupaylines->trigger();
            observe();
            letWaitingRun();
        });
        if (usable(lines().Btnreturn2game)) add("return to game", 1, [this] { pressButton(lines().Btnreturn2game); });
        add("time", 10, [this] { play(between(0, 4000)); });
        const double leaving = feature().underWay() ? 0.02 : 0.12;  // let most features run to their end
        if (game->menuBar()->isEnabled()) add("leave by exit, start again", leaving, [this] { leaveAndStartAgain(0); });
        add("leave by the title bar, start again", leaving, [this] { leaveAndStartAgain(1); });
        add("session end, start again", leaving, [this] { leaveAndStartAgain(2); });
        return m;
    }

    // Plays `actions` moves from `seed`; stops at the first failure with the moves that led to it.
    void walk(std::uint64_t seed, i64 actions) {
        moves_.seed(seed);
        platform.rng.fallback = Xoshiro256(seed ^ 0x9e3779b97f4a7c15ULL);
        std::deque<std::string> trail;
        checkBooks("start-up");
        for (i64 n = 0; n < actions && !HasFailure(); ++n) {
            const std::vector<Move> m = possibleMoves();
            const Move* chosen = &test::pickByWeight(m, moves_);
            const std::string name = chosen->name;
            chosen->run();
            if (!game) break;  // a failed start-up
            trail.push_back("#" + std::to_string(n) + " " + name + " [phase " +
                            std::to_string(static_cast<int>(phase())) + ", autoplay " +
                            std::to_string(static_cast<int>(session().autoplay())) + ", clock " +
                            std::to_string(clock().now()) + "]");
            if (trail.size() > 25) trail.pop_front();
            checkBooks("#" + std::to_string(n) + " " + name);
            ++steps;
        }
        if (HasFailure()) {
            std::ostringstream out;
            for (const std::string& s : trail) out << "  " << s << "\n";
            ADD_FAILURE() << "the last moves before the failure:\n" << out.str();
        }
    }

    std::string figures() const {
        std::ostringstream out;
        out << steps << " moves, " << books.paidSpins << " paid spins, " << books.features << " features with "
            << books.freeSpins << " free spins, " << books.gambles << " gambles (" << books.guesses << " guesses, "
            << books.rightGuesses << " right, " << books.collects << " collected), " << autoplays
            << " autoplay starts, " << optionWindows << " options windows, " << books.slotSwitches
            << " slot switches, " << books.deletions << " deletions, " << books.restarts << " restarts ("
            << leftInSpin << " in a spin)";
        return out.str();
    }

    test::MoneyBooks books;
    i64 steps = 0, autoplays = 0, optionWindows = 0, leftInSpin = 0;

private:
    std::mt19937_64 moves_;
};

// ---- Small fixtures of the gamble, the feature and leaving ---------------------------------------

// A record balances when its credit is what was put in, less the stakes, plus what was won.
::testing::AssertionResult balances(const PlayerRecord& r) {
    const i64 expected = static_cast<i64>(r.amountinvested) - r.wager + r.total;
    if (r.bank == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bank " << r.bank << " but invested " << r.amountinvested << " - wager "
                                         << r.wager << " + total " << r.total << " = " << expected;
}

class MoneyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(started);
        platform.store().write("notice", "autoplay", "-1");  // the autoplay notice was read before
        console().notes->click();  // 5000 coins
    }
    PlayerRecord storedRecord() {
        platform.reopenStore();
        return loadPlayerRecordAtStartup(platform.store());
    }
    // The credit with what is the player's but not collected yet.
    i64 credit() {
        i64 c = record().bank;
        if (feature().underWay()) c += feature().featurewin;
        if (session().gambleWinHeld()) c += session().gamble().atrisk;
        return c;
    }
    void winASpin() {
        scriptPaidSpin(kBigWin);
        console().play[1]->click();
        finishSpin();
        ASSERT_EQ(result().spinwin, 550);
        ASSERT_TRUE(console().doublebutton->isEnabled());
    }
    void nextCard(int card) { platform.rng.script.pushWhole(4, card); }  // 1 hearts .. 4 spades
    // A right guess's banner slid to its end.
    void slideEnds() { ASSERT_TRUE(advanceUntil([this] { return phase() != Phase::Guessing; }, 5000)); }
    // A whole feature from three SCATTERs: six dice of one (seven spins with the entering one) and
    // six losing free spins, with the presentation between them; waits for take win.
    void playAFeature() {
        scriptPaidSpin(kThreeScatters);
        for (int die = 0; die < 6; ++die) platform.rng.script.pushWhole(6, 1);
        for (int spin = 0; spin < 6; ++spin) scriptFreeSpin(kLosing);
        console().play[1]->click();
        ASSERT_TRUE(advanceUntil([this] { return console().takewin->isVisible(); }, 600000));
        ASSERT_EQ(platform.rng.script.remaining(), 0u);
    }
};

// The record stored while the gamble is open is the one collecting would leave: the credit with
// the amount at risk, and the total with what the guesses have won so far; so too while a right
// guess's banner slides.
TEST_F(MoneyTest, AnOpenGambleIsStoredAsCollected) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> guesses;  // the suit button (0 for RED) and the card drawn
    };
    const Case cases[] = {
        {"no guess yet", {}},
        {"red, a diamond", {{0, 3}}},
        {"red, then hearts on a heart", {{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        winASpin();
        console().doublebutton->click();
        for (auto [button, card] : c.guesses) {
            nextCard(card);
            if (button == 0)
                gambleView().betred->click();
            else
                gambleView().suitbet[button]->click();
            ASSERT_EQ(phase(), Phase::Guessing);
            const PlayerRecord sliding = storedRecord();
            EXPECT_EQ(sliding.bank, credit());
            EXPECT_TRUE(balances(sliding)) << "a crash while the banner slides leaves a record that does not balance";
            slideEnds();
        }
        ASSERT_TRUE(session().gambleWinHeld());
        const PlayerRecord stored = storedRecord();
        EXPECT_EQ(stored.bank, credit());
        EXPECT_TRUE(balances(stored)) << "a crash now leaves a record that does not balance";
        gambleView().cancelbet->click();
        EXPECT_TRUE(balances(record()));
        EXPECT_TRUE(balances(storedRecord()));
    }
}

// The feature's total is in the statistics once, from its spins: gambling it after take win adds
// only what the guesses win.
TEST_F(MoneyTest, AGambledFeatureTotalIsCountedOnce) {
    struct Case {
        const char* name;
        int rightReds;
    };
    for (const Case& c : {Case{"collected at once", 0}, Case{"collected after a right guess", 1}}) {
        SCOPED_TRACE(c.name);
        const i32 bankBefore = record().bank;
        playAFeature();
        console().takewin->click();
        ASSERT_TRUE(balances(record()));
        const i32 featureTotal = feature().featurecarry;
        ASSERT_GT(featureTotal, 0);
        ASSERT_TRUE(console().doublebutton->isEnabled());
        console().doublebutton->click();
        ASSERT_EQ(session().gamble().atrisk, featureTotal);
        for (int g = 0; g < c.rightReds; ++g) {
            nextCard(3);
            gambleView().betred->click();
            slideEnds();
        }
        gambleView().cancelbet->click();
        EXPECT_EQ(record().bank, bankBefore - 25 + featureTotal * (1 << c.rightReds));
        EXPECT_TRUE(balances(record()));
        EXPECT_TRUE(balances(storedRecord()));
    }
}

// While the amount at risk is out of the credit, nothing may start a spin: a spin clears the
// gamble's amount.
TEST_F(MoneyTest, NoSpinStartsWhileTheGambleIsOpen) {
    struct Way {
        const char* name;
        std::function<void()> press;
    };
    const Way ways[] = {
        {"Autoplay On", [this] { if (usable(console().autoplayon)) test::clickWithMouse(console().autoplayon); }},
        {"space bar", [this] { press(Qt::Key_Space); }},
        {"Bet 1", [this] { test::clickWithMouse(console().play[1]); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        winASpin();
        console().doublebutton->click();
        const i64 before = credit();
        const i32 games = record().games;
        platform.rng.script.pushStops(kLosing).pushPayout(4, 1);
        way.press();
        advance(5000);  // whatever was asked for has had its time
        EXPECT_EQ(record().games, games) << "a spin ran with the gamble open";
        EXPECT_EQ(phase(), Phase::Gamble);
        EXPECT_EQ(credit(), before);
        EXPECT_EQ(storedRecord().bank, before);
        if (usable(console().autoplayoff)) console().autoplayoff->click();
        if (session().gambleOpen()) gambleView().cancelbet->click();
        while (platform.rng.script.remaining() > 0) platform.rng.script.draw();
    }
}

// Leaving while the reels turn: the spin's own save comes when it is paid; the store must never
// hold its stake taken and its win counted but not paid.
TEST_F(MoneyTest, LeavingDuringAWinningSpinStoresNoHalfPaidSpin) {
    struct Way {
        const char* name;
        std::function<void()> leave;
        bool leaves;  // the game ends; else it plays on
    };
    std::vector<Way> ways;
    for (const test::WayOfLeaving& w : test::waysOfLeaving())
        ways.push_back({w.name, [this, leave = w.leave] { leave(*game); }, true});
    // The desktop session ending: the record is stored when the spin has been settled, and the
    // game's windows are closed; a logout that is cancelled leaves the game playing on.
    ways.push_back({"session end", [this] {
                        session().storeWhenSettled();
                        game->close();
                    },
                    true});
    ways.push_back({"logout cancelled", [this] { session().storeWhenSettled(); }, false});
    for (const Way& way : ways) {
        for (int ms : {0, 1000}) {  // as the reels start to move, and while they turn
            SCOPED_TRACE(std::string(way.name) + ", " + std::to_string(ms) + " ms into the spin");
            start();
            ASSERT_TRUE(started);
            const PlayerRecord before = storedRecord();
            ASSERT_TRUE(balances(before));
            scriptPaidSpin(kBigWin);
            console().play[1]->click();
            advance(ms);
            ASSERT_EQ(phase(), Phase::Spinning);
            ASSERT_EQ(platform.rng.script.remaining(), 0u) << "the result is settled";
            way.leave();
            const PlayerRecord storedWhenLeaving = storedRecord();
            EXPECT_TRUE(balances(storedWhenLeaving)) << "a crash now loses the win";
            EXPECT_TRUE(storedWhenLeaving.bank == before.bank || storedWhenLeaving.bank == before.bank - 25 + 550)
                << storedWhenLeaving.bank;
            if (way.leaves) EXPECT_EQ(phase(), Phase::Leaving);
            else finishSpin();
            const PlayerRecord after = storedRecord();
            EXPECT_EQ(after.bank, before.bank - 25 + 550) << "the spin, once paid, is saved";
            EXPECT_TRUE(balances(after));
        }
    }
}

// ---- The random walks -----------------------------------------------------------------------------

struct Seed {
    const char* name;
    std::uint64_t seed;  // 0: a fresh one, or KIVRA_LEDGER_SEED
};

void PrintTo(const Seed& s, std::ostream* out) { *out << s.name; }

class LedgerWalk : public LedgerTest, public ::testing::WithParamInterface<Seed> {};

TEST_P(LedgerWalk, EveryCoinIsAccountedForAfterEveryMove) {
    std::uint64_t seed = GetParam().seed;
    if (seed == 0) {
        seed = envNumber("KIVRA_LEDGER_SEED", 0);
        if (seed == 0) seed = (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    }
    const i64 actions = static_cast<i64>(envNumber("KIVRA_LEDGER_ACTIONS", 2000));
    SCOPED_TRACE("seed " + std::to_string(seed) + " (replay: KIVRA_LEDGER_SEED=" + std::to_string(seed) +
                 " ledger_test --gtest_filter='*fresh*')");
    walk(seed, actions);
    std::cout << "[ ledger   ] seed " << seed << ": " << figures() << std::endl;
    if (HasFailure() || actions < 1000) return;
    // A walk this long that never reached the free spins or the gamble checked too little.
    EXPECT_GT(books.features, 0) << figures();
    EXPECT_GT(books.freeSpins, 0) << figures();
    EXPECT_GT(books.guesses, 0) << figures();
    EXPECT_GT(books.slotSwitches, 0) << figures();
    EXPECT_GT(books.restarts, 0) << figures();
}

INSTANTIATE_TEST_SUITE_P(Seeds, LedgerWalk,
                         ::testing::Values(Seed{"fixed_1", 1}, Seed{"fixed_2", 20240611}, Seed{"fixed_3", 777},
                                           Seed{"fresh", 0}),
                         [](const ::testing::TestParamInfo<Seed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kivra
