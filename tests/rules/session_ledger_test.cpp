// The money in the machine, checked against books the test keeps itself, on the session alone.
//
// A long random walk plays the session the way the window does, through its commands only: coins,
// Fast Money, lines and bets, the space bar, the gamble, take win, autoplay, the pay-line viewer,
// the options window with its player slots and preferences, leaving (also in the middle of a spin)
// and starting again; the game's clock moves on by random amounts in between. Every coin put in,
// every stake, every win and every gamble is booked per player slot as the test sees it happen.
// After every move the credit of the current player (with what is theirs but not collected yet:
// a feature's total, the amount at risk) must equal the books, and every record in the store must
// be whole and equal both the books and the session.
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

#include "core/choices.h"
#include "session/player_record.h"
#include "session/session.h"
#include "support/memory_store.h"

namespace kivra {
namespace {

using i64 = std::int64_t;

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

// One player slot as the test books it.
struct Books {
    i64 inserted = 0, staked = 0, won = 0, lost = 0, games = 0, total = 0;
    i64 credit() const { return inserted - staked + won - lost; }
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
        startAgain();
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
        out << paidSpins_ << " paid spins, " << features_ << " features with " << freeSpins_ << " free spins, "
            << gambles_ << " gambles, " << optionWindows_ << " options windows, " << restarts_ << " restarts";
        return out.str();
    }

    i64 paidSpins() const { return paidSpins_; }
    i64 features() const { return features_; }
    i64 gambles() const { return gambles_; }

private:
    Session& s() { return *session_; }

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(moves_) < p; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(moves_); }

    // ---- Watching the game ----------------------------------------------------------------------

    // After every command and every piece of work of the clock: a spin settles in the step that
    // starts it (the stake taken, the win decided, nothing paid yet), so new draws in a step that
    // leaves the session spinning are a spin to book.
    void observe() {
        if (services_.rng.count != seenDraws_ && s().phase() == Phase::Spinning) settled();
        seenDraws_ = services_.rng.count;
        // Take win, by the player or by autoplay (the feature begins only once its spin has stopped).
        if (feature_ && !s().feature().underWay() && s().phase() != Phase::Spinning) {
            feature_ = false;
            carry_ = featureTotal_;
            featureTotal_ = 0;
        }
    }

    void settled() {
        if (gamble_) {  // the viewer's return gave the bets back over the gamble: it is collected first
            books_[slot_].total += atRisk_ - risked_;
            gamble_ = false;
            atRisk_ = risked_ = 0;
        }
        // Under autoplay the take win of a feature and the next paid spin come in one step: the
        // feature ended first.
        if (feature_ && !s().feature().freespinmode) {
            feature_ = false;
            carry_ = featureTotal_;
            featureTotal_ = 0;
        }
        beforeSpin_ = books_[slot_];
        Books& b = books_[slot_];
        const SpinResult& r = s().result();
        pendingWin_ = r.spinwin;
        if (feature_) {
            ++freeSpins_;
            featureTotal_ += r.spinwin;
        } else {
            const i64 stake = s().bet().stake();
            if (stake > b.credit()) fail("a spin the credit did not cover");
            b.staked += stake;
            b.games += 1;
            ++paidSpins_;
            carry_ = 0;
            if (r.scattercount >= 3) {
                feature_ = true;
                featureTotal_ = r.spinwin;
                ++features_;
            }
        }
        lastWin_ = r.spinwin;
        b.won += r.spinwin;
        b.total += r.spinwin;
    }

    // Moves the clock on by up to `ms`, one thing at a time, watching each.
    void runClock(int ms) {
        Timeline& clock = s().timeline();
        const i64 until = clock.now() + ms;
        for (int guard = 0; guard < 100000; ++guard) {
            const auto due = clock.nextDue();
            if (!due || *due > until) break;
            clock.runUntil(*due);
            observe();
        }
        clock.runUntil(until);
        observe();
    }

    template <class F>
    void command(F&& f) {
        f();
        observe();
    }

    // ---- The checks ----------------------------------------------------------------------------

    void fail(const std::string& what) {
        if (failure_.empty()) failure_ = what;
    }

    i64 pendingGain() const { return gamble_ ? atRisk_ - risked_ : 0; }

    void check(const std::string& after) {
        std::ostringstream why;
        if (s().slot() != slot_) why << "the player in the game is " << s().slot() << ", not " << slot_ << "; ";
        if (s().phase() == Phase::Spinning) checkDuringTheSpin(why);
        else checkSettled(why);
        if (!why.str().empty()) fail("after " + after + ": " + why.str());
    }

    // While a spin is presented its stake is taken and its win decided, but the win reaches the
    // credit (or the feature's total) only when the reels have stopped; the store holds the record
    // from before the spin or, once it is paid, from after it.
    void checkDuringTheSpin(std::ostringstream& why) {
        const Books& b = books_[slot_];
        i64 credit = s().record().bank;
        if (s().feature().underWay()) credit += s().feature().featurewin;
        if (credit != b.credit() && credit != b.credit() - pendingWin_)
            why << "credit during the spin " << credit << " is neither " << b.credit() << " nor " << b.credit() - pendingWin_ << "; ";
        auto stored = [&](const char* key) { return services_.store_.read(sectionForSlot(slot_), key).value_or("?"); };
        auto storedIs = [&](const Books& k) {
            return stored("bank") == std::to_string(k.credit()) && stored("wager") == std::to_string(k.staked) &&
                   stored("games") == std::to_string(k.games) && stored("total") == std::to_string(k.total);
        };
        const bool neverStored = !services_.store_.read(sectionForSlot(slot_), "bank").has_value();
        if (!(neverStored && beforeSpin_.credit() == 0) && !storedIs(beforeSpin_) && !storedIs(b))
            why << "the store holds bank " << stored("bank") << ", wager " << stored("wager") << ", games "
                << stored("games") << ", total " << stored("total") << ": neither the record before the spin nor after it; ";
    }

    void checkSettled(std::ostringstream& why) {
        const Books& b = books_[slot_];
        const PlayerRecord& r = s().record();
        if (s().feature().underWay() != feature_) why << "the feature is " << (feature_ ? "missing" : "unexpected") << "; ";
        if (s().gambleWinHeld() != gamble_) why << "the gamble is " << (gamble_ ? "missing" : "unexpected") << "; ";
        i64 credit = r.bank;
        if (feature_) {
            if (s().feature().featurewin != featureTotal_) why << "feature total " << s().feature().featurewin << " not " << featureTotal_ << "; ";
            credit += s().feature().featurewin;
        }
        if (gamble_) {
            if (s().gamble().atrisk != atRisk_)
                why << "at risk " << s().gamble().atrisk << " not " << atRisk_ << " (last win " << lastWin_ << ", carried "
                    << carry_ << ", the result's win " << s().result().spinwin << "); ";
            credit += s().gamble().atrisk;
        }
        if (credit != b.credit()) why << "credit " << credit << " not " << b.credit() << "; ";
        if (s().storedCredit() != b.credit()) why << "stored credit " << s().storedCredit() << " not " << b.credit() << "; ";
        if (r.amountinvested != b.inserted) why << "put in " << r.amountinvested << " not " << b.inserted << "; ";
        if (r.wager != b.staked) why << "wager " << r.wager << " not " << b.staked << "; ";
        if (r.games != b.games) why << "games " << r.games << " not " << b.games << "; ";
        if (r.total != b.total) why << "total " << r.total << " not " << b.total << "; ";
        checkStore(why);
    }

    // Every slot's record as the store holds it: whole, and equal to the books, an open gamble
    // stored as collected.
    void checkStore(std::ostringstream& why) {
        for (int k = 1; k <= 6; ++k) {
            const Books& b = books_[k];
            int found = 0;
            for (std::string_view key : kRecordKeys)
                found += services_.store_.read(sectionForSlot(k), std::string(key)).has_value() ? 1 : 0;
            if (found == 0) {
                if (b.credit() != 0 || b.games != 0) why << "slot " << k << " never stored; ";
                continue;
            }
            if (found != static_cast<int>(kRecordKeys.size())) {
                why << "slot " << k << " stored with keys missing; ";
                continue;
            }
            auto stored = [&](const char* key) { return *services_.store_.read(sectionForSlot(k), key); };
            const i64 pending = k == slot_ ? pendingGain() : 0;
            if (stored("bank") != std::to_string(b.credit())) why << "slot " << k << " stored bank " << stored("bank") << "; ";
            if (stored("amountinvested") != std::to_string(b.inserted)) why << "slot " << k << " stored put in; ";
            if (stored("wager") != std::to_string(b.staked)) why << "slot " << k << " stored wager; ";
            if (stored("games") != std::to_string(b.games)) why << "slot " << k << " stored games; ";
            if (stored("total") != std::to_string(b.total + pending)) why << "slot " << k << " stored total " << stored("total") << "; ";
        }
    }

    // ---- The player's moves --------------------------------------------------------------------

    struct Move {
        const char* name;
        double weight;
        std::function<void()> run;
    };

    void maybeScriptFeature() {
        if (feature_ || gamble_ || s().bet().stake() > books_[slot_].credit() || !chance(1.0 / 40)) return;
        for (int stop : {1, 1, 6, 5, 7}) services_.rng.scripted.push_back((stop - 0.5) / 22);
        if (s().record().machinepay != 1) services_.rng.scripted.push_back(0.0);  // the payout draw lets it stand
    }

    void openGamble() {
        const i64 expected = carry_ > 0 ? carry_ : lastWin_;
        bool opened = false;
        command([&] { opened = s().openGamble(); });
        if (!opened) return;
        gamble_ = true;
        risked_ = atRisk_ = expected;
        carry_ = 0;
        ++gambles_;
    }

    void guess(Guess g) {
        const i64 draws = services_.rng.count;
        command([&] { s().guess(g); });
        if (services_.rng.count == draws) return;  // refused: no card drawn
        const int card = s().display().card;  // 1 hearts, 2 clubs, 3 diamonds, 4 spades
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
            const i64 product = atRisk_ * times;
            if (product <= std::numeric_limits<i32>::max()) {  // a product that would not fit leaves it
                b.won += product - atRisk_;
                atRisk_ = product;
            }
        } else {
            b.lost += atRisk_;
            gamble_ = false;
            atRisk_ = risked_ = 0;
        }
    }

    void collect() {
        bool collected = false;
        command([&] { collected = s().collectGamble(); });
        if (!collected) return;
        books_[slot_].total += atRisk_ - risked_;
        gamble_ = false;
        atRisk_ = risked_ = 0;
    }

    void startAgain() {
        // What was not collected is stored with the credit, and the next run starts from it.
        books_[slot_].total += pendingGain();
        feature_ = gamble_ = false;
        featureTotal_ = atRisk_ = risked_ = lastWin_ = carry_ = 0;
        session_ = std::make_unique<Session>(services_);
        s().start();
        slot_ = 1;  // the game always starts with player 1
        seenDraws_ = services_.rng.count;
        ++restarts_;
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
                slot_ = k;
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
                if (deleted) books_[slot_] = Books{};
                command([&] { s().optionsClosed(); });  // the window closes either way
            });
        } else {
            if (s().allows(Command::Coins)) add("COINS", 3, [this] {
                command([&] { s().insertCoins(); });
                books_[slot_].inserted += 20;
            });
            if (s().allows(Command::FastMoney)) add("Fast Money", books_[slot_].credit() > 20000 ? 0.2 : 1.5, [this] {
                command([&] { s().fastMoney(); });
                books_[slot_].inserted += 5000;
            });
            if (s().allows(Command::Lines)) add("lines", 0.6, [this] { command([&] { s().chooseLines(between(1, 5)); }); });
            if (s().allows(Command::Bet)) add("bet", 4, [this] {
                maybeScriptFeature();
                command([&] { s().pressBet(between(1, 6)); });
            });
            if (s().console().keysTaken) add("space bar", 3, [this] {
                maybeScriptFeature();
                command([&] { s().pressKey(32); });
            });
            if (s().allows(Command::Gamble)) add("GAMBLE", 10, [this] { openGamble(); });
            if (s().allows(Command::Guess)) {
                add("RED", 3, [this] { guess(Guess::Red); });
                add("BLACK", 3, [this] { guess(Guess::Black); });
                add("a suit", 1.5, [this] { guess(static_cast<Guess>(between(2, 5))); });
            }
            if (s().allows(Command::CollectGamble)) add("collect", 3, [this] { collect(); });
            if (s().allows(Command::TakeWin)) add("TAKE WIN", 4, [this] { command([&] { s().takeWin(); }); });
            if (s().allows(Command::AutoplayOn)) add("Autoplay On", 0.8, [this] { command([&] { s().switchAutoplayOn(); }); });
            if (s().allows(Command::AutoplayOff)) add("Autoplay Off", 1.5, [this] { command([&] { s().switchAutoplayOff(); }); });
            if (s().allows(Command::PayLines)) add("PayLines", 0.3, [this] { command([&] { s().enterViewer(); s().hoverMarker(between(1, 26)); }); });
            if (s().allows(Command::ReturnToGame)) add("return to game", 1, [this] { command([&] { s().returnToGame(); }); });
            if (s().allows(Command::Options)) add("Options", 0.6, [this] {
                ++optionWindows_;
                command([&] { s().openOptions(); s().optionsShown(); });
            });
        }
        add("time", 10, [this] { runClock(between(0, 4000)); });
        const double leaving = feature_ ? 0.02 : 0.1;  // let most features run to their end
        add("leave", leaving, [this] { leave(false); });
        add("session end", leaving / 2, [this] { leave(true); });
        add("leave during a spin", leaving / 2, [this] {
            if (s().phase() == Phase::Spinning) runClock(between(0, 2000));
            leave(chance(0.5));
        });

        double sum = 0;
        for (const Move& mv : m) sum += mv.weight;
        double pick = std::uniform_real_distribution<double>(0, sum)(moves_);
        const Move* chosen = &m.back();
        for (const Move& mv : m) {
            if (pick < mv.weight) {
                chosen = &mv;
                break;
            }
            pick -= mv.weight;
        }
        chosen->run();
        return chosen->name;
    }

    Services services_;
    std::unique_ptr<Session> session_;
    std::mt19937_64 moves_;
    std::array<Books, 7> books_{};
    int slot_ = 1;
    bool feature_ = false, gamble_ = false;
    i64 featureTotal_ = 0, risked_ = 0, atRisk_ = 0, lastWin_ = 0, carry_ = 0;
    i64 seenDraws_ = 0;
    Books beforeSpin_;
    i64 pendingWin_ = 0;
    i64 paidSpins_ = 0, features_ = 0, freeSpins_ = 0, gambles_ = 0, optionWindows_ = 0, restarts_ = 0;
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
    std::cout << "seed " << seed << ": " << ledger.figures() << "\n";
}

// Four fixed walks and a fresh one each run (its seed is printed with any failure).
INSTANTIATE_TEST_SUITE_P(Seeds, SessionLedgerWalk,
                         ::testing::Values(1, 2, 3, 20261213, std::random_device{}() | 1ULL << 40));

}  // namespace
}  // namespace kivra
