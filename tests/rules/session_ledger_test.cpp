// SPDX-License-Identifier: GPL-3.0-or-later
// The money in the machine, checked against books the test keeps itself, on the session alone.
//
// A long random walk plays the session the way the window does, through its commands only: coins,
// Fast Money, lines and bets, the space bar, the gamble, take win, autoplay, the pay-line viewer,
// the options window with its player slots and preferences, leaving (also in the middle of a spin)
// and starting again; the game's clock moves on by random amounts in between. Every coin put in,
// every stake, every win and every gamble is booked per player slot as the test sees it happen.
// After every move the credit of the current player (with what is theirs but not collected yet:
// a feature's total, the amount at risk) must equal the books, and every record in the store must
// be whole and equal both the books and the session. The books and their checks are the window
// walk's too (support/money_books.h): the two walks play one model.
//
// The walk presses whatever the window draws live, whenever it is: a control drawn live must be
// taken at once or kept (what arrives during a pause the game sits out, or a menu during a spin),
// one drawn dead must be refused, a command taken must do something the player can see, and what
// is kept must be carried out or dropped once the pause is over, never left waiting for ever.
//
// KIVRA_LEDGER_SEED replays one walk; KIVRA_LEDGER_ACTIONS sets the moves of each walk (default
// 200000 a walk: the five walks make a million moves). Four walks have fixed seeds, the fifth a fresh
// one each run.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>

#include "core/choices.h"
#include "session/player_record.h"
#include "session/session.h"
#include "support/memory_store.h"
#include "support/money_books.h"

namespace kivra {
namespace {

using i64 = std::int64_t;
using test::MoneyBooks;

// The session's world, in memory: the store, a seeded generator (with three SCATTERs slipped in
// now and then, so that every walk reaches the feature often) and the player's answers.
class Services final : public SessionServices {
public:
    RandomSource& random() override { return rng; }
    SettingsStore& store() override { return store_; }
    void playSound(Sound, bool) override {}
    MsgResult message(const std::string&, const std::string&, MsgIcon, MsgButtons buttons, MsgResult) override {
        ++boxes;
        return buttons == MsgButtons::YesNo ? answer : MsgResult::Ok;
    }
    void changeScreenSize(int, int) override {}
    void restoreScreenSize() override {}

    class Draws final : public RandomSource {
    public:
        double draw() override {
            ++count;
            if (!scripted.empty()) {
                const double u = scripted.front();
                scripted.pop_front();
                return u;
            }
            return generator.draw();
        }
        Xoshiro256 generator{1};
        std::deque<double> scripted;
        i64 count = 0;
    } rng;
    test::MemoryStore store_;
    MsgResult answer = MsgResult::No;
    int boxes = 0;
};

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

class SessionLedger {
public:
    explicit SessionLedger(std::uint64_t seed) : moves_(seed) {
        services_.rng.generator = Xoshiro256(seed ^ 0x9e3779b97f4a7c15ULL);
        services_.store_.write("notice", "autoplay", "-1");
        session_ = std::make_unique<Session>(services_);
        s().start();
        observe();
    }

    // Plays `actions` moves; false at the first broken book, with what led to it in `failure`.
    bool walk(i64 actions) {
        check("start-up");
        for (i64 n = 0; n < actions && failure_.empty(); ++n) {
            const std::string name = move();
            trail_.push_back("#" + std::to_string(n) + " " + name + " [phase " + std::to_string(static_cast<int>(s().phase())) +
                             ", autoplay " + std::to_string(static_cast<int>(s().autoplay())) + ", win " +
                             std::to_string(s().result().spinwin) + "]");
            if (trail_.size() > 30) trail_.pop_front();
            check(name);
        }
        return failure_.empty();
    }

    std::string failure() const {
        std::ostringstream out;
        out << failure_ << "\nthe last moves:\n";
        for (const std::string& s : trail_) out << "  " << s << "\n";
        return out.str();
    }

    std::string figures() const {
        std::ostringstream out;
        out << books_.paidSpins << " paid spins, " << books_.features << " features with " << books_.freeSpins
            << " free spins, " << books_.gambles << " gambles (" << books_.guesses << " guesses, "
            << books_.rightGuesses << " right, " << books_.collects << " collected), " << optionWindows_
            << " options windows, " << books_.slotSwitches << " slot switches, " << books_.deletions
            << " deletions, " << books_.restarts << " restarts, " << kept_ << " commands kept for the end of a pause";
        return out.str();
    }

    i64 paidSpins() const { return books_.paidSpins; }
    i64 features() const { return books_.features; }
    i64 gambles() const { return books_.gambles; }
    i64 kept() const { return kept_; }

private:
    Session& s() { return *session_; }

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(moves_) < p; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(moves_); }

    // ---- Watching the game ----------------------------------------------------------------------

    // After every command and every piece of work of the clock.
    void observe() { books_.observe(s(), services_.rng.count); }

    // Moves the clock on by up to `ms`, one thing at a time, watching each.
    void runClock(int ms) {
        if (test::runClock(s().timeline(), ms, [this] { observe(); }).endless) fail("work without end on the clock");
    }

    template <class F>
    void command(F&& f) {
        f();
        observe();
        letWaitingRun();
    }

    // What a player sees of a command's control: drawn live (shown and enabled) or not.
    bool drawnLive(Command c) const {
        const Console k = session_->console();
        const auto live = [](const ControlState& s) { return s.shown && s.enabled; };
        switch (c) {
            case Command::Coins: return live(k.coins);
            case Command::FastMoney: return live(k.fastMoney);
            case Command::Lines: return live(k.lines);
            case Command::Bet: return live(k.bets);
            case Command::Key: return k.keysTaken;
            case Command::AutoplayOn: return live(k.autoplayOn);
            case Command::AutoplayOff: return live(k.autoplayOff);
            case Command::Gamble: return live(k.gamble);
            case Command::GuessColour:
            case Command::CollectGamble: return k.gamblePanelShown && k.colourChoices.enabled;
            case Command::GuessSuit: return k.gamblePanelShown && k.suits.enabled;
            case Command::TakeWin: return live(k.takeWin);
            case Command::About: return live(k.about);
            case Command::Paytable: return live(k.paytable);
            case Command::History: return live(k.history);
            case Command::PayLines: return live(k.payLines);
            case Command::Options: return live(k.options) && k.mainEnabled;
            case Command::ReturnToGame: return live(k.returnToGame);
            default: return false;
        }
    }

    // What a command taken changes that the player can see.
    using Look = std::tuple<Phase, Overlay, Autoplay, i32, i32, i16, i16, i16, bool, std::size_t>;
    Look look() const {
        const Session& s = *session_;
        return {s.phase(),  s.overlay(), s.autoplay(), s.record().bank, s.record().amountinvested,
                s.gamble().gamblecards, s.bet().betperline, s.bet().linesplayed, s.display().notEnoughCredit,
                s.waiting()};
    }

    // Sends `c` as the window would; checks that what was drawn is what happens.
    Decision send(Command c, int arg, const char* name, bool showsItself = true) {
        const bool live = drawnLive(c);
        const Look before = look();
        const Decision d = s().command(c, arg);
        if (d == Decision::Queue) ++kept_;
        observe();
        if (live != (d != Decision::Refuse))
            fail(std::string(name) + (live ? " drawn live was refused" : " drawn dead was carried out"));
        // A menu that opens a window of its own (About, the pay table, the history) changes nothing
        // of the machine; a lines choice may choose what is chosen already.
        const bool effectless = c == Command::About || c == Command::Paytable || c == Command::History ||
                                c == Command::Lines || c == Command::Key;
        if (d == Decision::Take && showsItself && !effectless && look() == before)
            fail(std::string(name) + " was taken and did nothing");
        s().takeOpening();  // the window the command opened closes again at once
        letWaitingRun();
        return d;
    }

    // What was kept is carried out, or dropped because its control went dead, once the pause is
    // over or the spin has settled: never later than a spin and its presentation.
    void letWaitingRun() {
        if (s().waiting() == 0) return;
        const auto run = test::runClock(s().timeline(), 30000, [this] {
            observe();
            s().takeOpening();
        }, [this] { return s().waiting() == 0; });
        if (!run.done) fail("a command kept for ever");
    }

    // ---- The checks    // ---- The checks ----------------------------------------------------------------------------

    void fail(const std::string& what) {
        if (failure_.empty()) failure_ = what;
    }

    void check(const std::string& after) {
        const std::string why = books_.check(s(), services_.store_);
        if (!why.empty()) fail("after " + after + ": " + why);
    }

    // ---- The player's moves --------------------------------------------------------------------

    struct Move {
        const char* name;
        double weight;
        std::function<void()> run;
    };

    void maybeScriptFeature() {
        if (books_.feature() || books_.gamble() || s().bet().stake() > books_.current().credit() || !chance(1.0 / 40))
            return;
        for (int stop : {1, 1, 6, 5, 7}) services_.rng.scripted.push_back((stop - 0.5) / 22);
        if (s().record().machinepay != 1) services_.rng.scripted.push_back(0.0);  // the payout draw lets it stand
    }

    void guess(Guess g) {
        const i64 draws = services_.rng.count;
        const bool suit = g != Guess::Red && g != Guess::Black;
        send(suit ? Command::GuessSuit : Command::GuessColour, static_cast<int>(g), "a guess");
        if (services_.rng.count == draws) return;  // dropped: no card drawn
        books_.guessed(g, s().display().card);
    }

    void startAgain() {
        books_.left();
        session_.reset();
        const std::string between = books_.checkStore(services_.store_);
        if (!between.empty()) fail("the store between two runs: " + between);
        session_ = std::make_unique<Session>(services_);
        s().start();
        books_.startedAgain();  // the game always starts with player 1
        observe();
    }

    // Leaving: "&exit", the title bar and a signal all leave alike; the desktop session's end
    // stores first and then leaves.
    void leave(bool sessionEnd) {
        command([&] {
            if (sessionEnd) s().storeWhenSettled();
            s().leave();
        });
        startAgain();
    }

    std::string move() {
        std::vector<Move> m;
        auto add = [&](const char* name, double weight, std::function<void()> run) {
            m.push_back({name, weight, std::move(run)});
        };
        if (s().optionsOpen()) {
            add("slot", 2, [this] {
                const int k = between(1, 6);
                command([&] { s().selectSlot(k); });
                books_.slotChosen(k);
            });
            add("options O.K.", 1.5, [this] { command([&] { s().confirmOptions(); s().optionsClosed(); }); });
            add("options closed", 1, [this] { command([&] { s().optionsClosed(); }); });
            add("payout", 0.5, [this] { command([&] { s().setPayoutMode(kPayoutModes[between(0, 2)].machinepay); }); });
            add("reel speed", 0.3, [this] { command([&] { s().setReelSpeed(kReelSpeeds[between(0, 4)]); }); });
            add("win counter", 0.3, [this] { command([&] { s().setWinCounter(chance(0.5)); }); });
            add("name", 0.2, [this] { command([&] { s().enterName(chance(0.8) ? "Ann" : "a name far too long"); }); });
            add("delete details", 0.2, [this] {
                const bool yes = chance(0.6);
                services_.answer = yes ? MsgResult::Yes : MsgResult::No;
                bool deleted = false;
                command([&] { deleted = s().deleteDetails(); });
                if (deleted) books_.detailsDeleted();
                command([&] { s().optionsClosed(); });  // the window closes either way
            });
        } else {
            // Every control the window draws live, whatever the game is doing: what is pressed during
            // a pause waits for its end. The books follow what each command really did.
            const auto live = [this](Command c) { return drawnLive(c); };
            if (live(Command::Coins)) add("COINS", 3, [this] {
                const i32 before = s().record().amountinvested;
                send(Command::Coins, 0, "COINS");
                books_.coinsPutIn(static_cast<i64>(s().record().amountinvested) - before);
            });
            if (live(Command::FastMoney)) add("Fast Money", books_.current().credit() > 20000 ? 0.2 : 1.5, [this] {
                const i32 before = s().record().amountinvested;
                send(Command::FastMoney, 0, "Fast Money");
                books_.coinsPutIn(static_cast<i64>(s().record().amountinvested) - before);
            });
            if (live(Command::Lines)) add("lines", 0.6, [this] {
                send(Command::Lines, between(1, 5), "lines");
                books_.linesChosen(s().bet().linesplayed);
            });
            if (live(Command::Bet)) add("bet", 4, [this] {
                maybeScriptFeature();
                const int button = between(1, 6);
                // The press changes the bet even when the credit refuses the spin; the spin it starts
                // is booked at this bet. Over an open gamble it collects first.
                const bool gambleHeld = s().gambleWinHeld();
                const i64 stake = static_cast<i64>(kBetChoices[button - 1]) * s().bet().linesplayed;
                const i64 credit = s().record().bank + (gambleHeld ? s().gamble().atrisk : 0);
                books_.betChosen(kBetChoices[button - 1]);
                if (gambleHeld) books_.gambleCollected();
                // A bet the credit cannot cover only buzzes (and may change nothing else).
                send(Command::Bet, button, "bet", stake <= credit);
            });
            if (live(Command::Key)) add("space bar", 3, [this] {
                maybeScriptFeature();
                const bool gambleHeld = s().gambleWinHeld();
                send(Command::Key, 32, "space bar");
                if (gambleHeld && !s().gambleOpen()) books_.gambleCollected();
            });
            if (live(Command::Gamble)) add("GAMBLE", 10, [this] {
                if (send(Command::Gamble, 0, "GAMBLE") != Decision::Refuse && s().gambleOpen()) books_.gambleOpened();
            });
            if (live(Command::GuessColour)) {
                add("RED", 3, [this] { guess(Guess::Red); });
                add("BLACK", 3, [this] { guess(Guess::Black); });
                add("collect", 3, [this] {
                    const bool held = s().gambleWinHeld();
                    send(Command::CollectGamble, 0, "collect");
                    if (held && !s().gambleOpen()) books_.gambleCollected();
                });
            }
            if (live(Command::GuessSuit)) add("a suit", 1.5, [this] { guess(static_cast<Guess>(between(2, 5))); });
            if (live(Command::TakeWin)) add("TAKE WIN", 4, [this] { send(Command::TakeWin, 0, "TAKE WIN"); });
            if (live(Command::AutoplayOn)) add("Autoplay On", 0.8, [this] {
                const bool gambleHeld = s().gambleWinHeld();
                send(Command::AutoplayOn, 0, "Autoplay On");
                if (gambleHeld && !s().gambleOpen()) books_.gambleCollected();
            });
            if (live(Command::AutoplayOff)) add("Autoplay Off", 1.5, [this] { send(Command::AutoplayOff, 0, "Autoplay Off"); });
            for (const auto& [c, name] : {std::pair{Command::About, "about"}, {Command::Paytable, "Paytable"},
                                          {Command::History, "History"}})
                if (live(c)) add(name, 0.2, [this, c = c, name = name] { send(c, 0, name); });
            if (live(Command::PayLines)) add("PayLines", 0.3, [this] {
                send(Command::PayLines, 0, "PayLines");
                if (s().viewerOn()) s().hoverMarker(between(1, 26));
            });
            if (live(Command::ReturnToGame)) add("return to game", 1, [this] { send(Command::ReturnToGame, 0, "return"); });
            if (live(Command::Options)) add("Options", 0.6, [this] {
                send(Command::Options, 0, "Options");
                if (!s().optionsOpen()) return;
                ++optionWindows_;
                command([&] { s().optionsShown(); });
            });
        }
        add("time", 10, [this] { runClock(between(0, 4000)); });
        const double leaving = books_.feature() ? 0.02 : 0.1;  // let most features run to their end
        add("leave", leaving, [this] { leave(false); });
        add("session end", leaving / 2, [this] { leave(true); });
        add("leave during a spin", leaving / 2, [this] {
            if (s().phase() == Phase::Spinning) runClock(between(0, 2000));
            leave(chance(0.5));
        });

        const Move* chosen = &test::pickByWeight(m, moves_);
        chosen->run();
        return chosen->name;
    }

    Services services_;
    std::unique_ptr<Session> session_;
    std::mt19937_64 moves_;
    MoneyBooks books_;
    i64 optionWindows_ = 0;
    i64 kept_ = 0;
    std::string failure_;
    std::deque<std::string> trail_;
};

class SessionLedgerWalk : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SessionLedgerWalk, EveryCoinIsAccountedForAfterEveryMove) {
    const std::uint64_t seed = envNumber("KIVRA_LEDGER_SEED", GetParam());
    SessionLedger ledger(seed);
    const bool ok = ledger.walk(static_cast<i64>(envNumber("KIVRA_LEDGER_ACTIONS", 200000)));
    EXPECT_TRUE(ok) << "seed " << seed << ": " << ledger.failure();
    // A walk that never reached the money's harder paths would prove little.
    EXPECT_GT(ledger.paidSpins(), 0);
    EXPECT_GT(ledger.features(), 0) << ledger.figures();
    EXPECT_GT(ledger.gambles(), 0) << ledger.figures();
    EXPECT_GT(ledger.kept(), 0) << ledger.figures();
    std::cout << "seed " << seed << ": " << ledger.figures() << "\n";
}

// Four fixed walks and a fresh one each run (its seed is printed with any failure).
INSTANTIATE_TEST_SUITE_P(Seeds, SessionLedgerWalk,
                         ::testing::Values(1, 2, 3, 20261213, std::random_device{}() | 1ULL << 40));

}  // namespace
}  // namespace kivra
