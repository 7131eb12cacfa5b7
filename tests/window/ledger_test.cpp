// The money in the machine, checked against books that the test keeps itself.
//
// A long random game is played in virtual time: coins, Fast Money, lines and bets, the space bar,
// the gamble, autoplay, the options window with its player slots, leaving and starting again, and
// the presentation timers ticking in between. Every coin put in, every stake, every win and every
// gamble is booked per player slot by the test as it sees it happen. After every step the credit
// of the current player (with what is theirs but not yet collected: a running feature's total,
// the amount at risk in the gamble) must equal those books, and every record in the store must
// be whole and equal both the books and what the game holds in memory.
//
// A few fixed seeds run every time, plus one fresh seed that is printed with any failure; set
// KIVRA_LEDGER_SEED to replay it and KIVRA_LEDGER_ACTIONS for longer walks (default 2000 moves
// per seed).
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "views/options_window.h"
#include "session/player_record.h"
#include "support/game_fixture.h"

namespace kivra {
namespace {

using test::GameTest;
using i64 = std::int64_t;

constexpr std::initializer_list<int> kThreeScatters = {1, 1, 6, 5, 7};  // reels 3, 4 and 5; no line
constexpr std::initializer_list<int> kBigWin = {1, 1, 9, 1, 1};         // 550 coins over 25 lines at bet 1
constexpr std::initializer_list<int> kLosing = {2, 6, 1, 1, 1};
constexpr int kLinesOfButton[6] = {0, 1, 5, 10, 15, 25};
constexpr int kBetOfButton[7] = {0, 1, 2, 3, 5, 10, 20};

// One player slot as the test books it.
struct Books {
    i64 inserted = 0;  // COINS and Fast Money
    i64 staked = 0;    // the stakes of paid spins
    i64 won = 0;       // spin wins and gamble gains, as they are won
    i64 lost = 0;      // amounts lost in the gamble
    i64 games = 0;     // paid spins
    i64 total = 0;     // spin wins and collected gamble gains: the "total won" statistic
    i64 credit() const { return inserted - staked + won - lost; }
};

bool usable(const QAbstractButton* b) { return b && b->isVisible() && b->isEnabled(); }

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

// The ten keys of a slot as stored; empty when the slot was never saved.
std::map<std::string, std::string> storedKeys(SettingsStore& store, int slot) {
    std::map<std::string, std::string> keys;
    for (std::string_view key : kRecordKeys)
        if (auto v = store.read(sectionForSlot(slot), std::string(key))) keys[std::string(key)] = *v;
    return keys;
}

// ---- The fixture: a game, its books and the moves a player can make --------------------------

class LedgerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(started);
        platform.onDoEvents = [this] { watchSettlement(); };
        platform.onPause = [this](int) { watchSettlement(); };
    }
    void TearDown() override {
        platform.onDoEvents = nullptr;
        platform.onPause = nullptr;
        GameTest::TearDown();
    }

    // ---- Watching the game settle its spins ----------------------------------------------------
    //
    // Every spin draws its reel stops (and the payout and multiplier draws) in one go, after
    // which the window lets pending events run before the reels move. The first look inside a
    // running spin that finds new draws is therefore the moment its result is settled: the stake
    // taken, the win decided, nothing paid yet.
    i64 draws() const { return platform.rng.unscripted + static_cast<i64>(platform.rng.script.used()); }
    void beginCall() { seenDraws_ = draws(); }
    void watchSettlement() {
        if (!game) return;
        if (!game->spinRunning()) {
            seenDraws_ = draws();
            return;
        }
        if (draws() != seenDraws_) {
            seenDraws_ = draws();
            settled();
        }
        // What the player does while the reels turn: pending input runs whenever the spin lets
        // pending events run.
        if (duringSpin_ && !actingInSpin_) {
            actingInSpin_ = true;
            const bool done = duringSpin_();
            actingInSpin_ = false;
            if (done) duringSpin_ = nullptr;
        }
    }

    void settled() {
        followTheGame();  // autoplay takes the feature's win and spins on within one move
        if (gamble && st().freespinmode != -1) {
            // A spin collects a win still at risk in the gamble before it starts.
            books[slot].total += pendingGain();
            gamble = false;
            atRisk = risked = 0;
            ++collects;
        }
        beforeSpin_ = books[slot];
        Books& b = books[slot];
        const i64 win = st().spinwin;
        EXPECT_GE(win, 0);
        if (st().freespinmode == -1) {
            EXPECT_TRUE(feature) << "a free spin outside a feature";
            ++freeSpins;
            featureTotal += win;
        } else {
            EXPECT_FALSE(feature) << "a paid spin inside a feature";
            const i64 stake = static_cast<i64>(lines) * bet;
            EXPECT_EQ(st().stake(), stake) << "the stake is the lines and the bet the player chose";
            EXPECT_LE(stake, b.credit()) << "a spin the credit did not cover";
            b.staked += stake;
            b.games += 1;
            ++paidSpins;
            lastWin = win;
            carry = 0;
            if (st().scattercount >= 3) {
                feature = true;
                featureTotal = win;
                ++features;
            }
        }
        b.won += win;
        b.total += win;
    }

    // ---- After every step ------------------------------------------------------------------------

    Frmkivraoptions* options() const {
        if (!game) return nullptr;
        for (auto* w : game->findChildren<Frmkivraoptions*>())
            if (w->isVisible()) return w;
        return nullptr;
    }

    // What the game shows of the feature's end: take win pressed by the player or by autoplay.
    void followTheGame() {
        if (feature && !game->featureRunning()) {
            feature = false;
            carry = featureTotal;
            featureTotal = 0;
        }
    }

    // The gamble's gain so far: counted in the total when collected, and stored as collected.
    i64 pendingGain() const { return gamble ? atRisk - risked : 0; }

    void checkBooks(const std::string& after) {
        SCOPED_TRACE("after " + after);
        ASSERT_TRUE(game);
        const Books& b = books[slot];
        ASSERT_EQ(slotNumber(sv().currentplayer), slot) << "the player in the game";
        EXPECT_EQ(game->featureRunning(), feature);
        EXPECT_EQ(game->gambleOpen(), gamble);
        i64 credit = sv().bank;
        if (feature) {
            EXPECT_EQ(st().featurewin, featureTotal) << "the feature total";
            credit += st().featurewin;
        }
        if (gamble) {
            EXPECT_EQ(st().atrisk, atRisk) << "the amount at risk";
            credit += st().atrisk;
        }
        EXPECT_EQ(credit, b.credit()) << "the credit with what is not yet collected (bank " << sv().bank << ")";
        EXPECT_EQ(sv().amountinvested, b.inserted);
        EXPECT_EQ(sv().wager, b.staked);
        EXPECT_EQ(sv().games, b.games);
        EXPECT_EQ(sv().total, b.total);
        checkStore(options() == nullptr);
    }

    // Every slot's record, read back as the next run of the game would read it.
    void checkStore(bool preferencesSaved) {
        platform.reopenStore();
        for (int k = 1; k <= 6; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            const auto keys = storedKeys(platform.store(), k);
            const Books& b = books[k];
            if (keys.empty()) {
                EXPECT_EQ(b.credit(), 0) << "credit that was never saved";
                EXPECT_EQ(b.games, 0);
                continue;
            }
            ASSERT_EQ(keys.size(), kRecordKeys.size()) << "a record with keys missing";
            auto number = [&](const char* key) { return keys.at(key); };
            const bool current = k == slot && game != nullptr;
            const i64 pending = current ? pendingGain() : 0;
            EXPECT_EQ(number("bank"), std::to_string(b.credit()));
            EXPECT_EQ(number("amountinvested"), std::to_string(b.inserted));
            EXPECT_EQ(number("wager"), std::to_string(b.staked));
            EXPECT_EQ(number("games"), std::to_string(b.games));
            EXPECT_EQ(number("total"), std::to_string(b.total + pending)) << "an open gamble is stored as collected";
            if (!current) continue;
            // The current record is what the game holds, with the credit as collecting would make it.
            EXPECT_EQ(number("bank"), std::to_string(game->storedCredit()));
            EXPECT_EQ(number("total"), std::to_string(sv().total + pending));
            EXPECT_EQ(number("amountinvested"), std::to_string(sv().amountinvested));
            EXPECT_EQ(number("wager"), std::to_string(sv().wager));
            EXPECT_EQ(number("games"), std::to_string(sv().games));
            EXPECT_EQ(keys.at("currentplayer"), sv().playername);
            if (!preferencesSaved) continue;  // the options window saves them when it closes
            EXPECT_EQ(number("soundonoff"), std::to_string(sv().soundonoff));
            EXPECT_EQ(number("machinepay"), std::to_string(sv().machinepay));
            EXPECT_EQ(number("winroll"), std::to_string(sv().winroll));
            EXPECT_EQ(number("reelspeed"), std::to_string(sv().reelspeed));
        }
    }

    // ---- The player's moves ----------------------------------------------------------------------

    void click(QAbstractButton* b) {
        beginCall();
        b->click();
    }

    void maybeScriptFeature() {
        // Three SCATTERs now and then, so that every walk reaches the free spins several times.
        const i64 stake = static_cast<i64>(lines) * bet;
        if (feature || gamble || stake > books[slot].credit() || !chance(1.0 / 40)) return;
        scriptPaidSpin(kThreeScatters);
    }

    void pressBet(int button) {
        bet = kBetOfButton[button];  // the bet changes even when the credit refuses the spin
        maybeScriptFeature();
        click(game->play[button]);
    }

    // The space bar, to whatever has the focus. Only the window's own key handler acts on it: a
    // focused button never takes it as a click.
    void pressSpace() {
        const bool windowTakesKeys = game->keyPreview() && game->mainEnabled() && st().freespinmode != -1;
        if (windowTakesKeys) maybeScriptFeature();
        beginCall();
        test::pressKey(*game, Qt::Key_Space);
    }

    void openGamble() {
        click(game->doublebutton);
        if (!game->gambleOpen()) return;
        gamble = true;
        risked = carry > 0 ? carry : lastWin;
        atRisk = risked;
        carry = 0;
        ++gambles;
        EXPECT_EQ(st().atrisk, risked) << "the amount at risk is the last win, or the feature total after take win";
    }

    // guessed: 0 red, 1 black, 2 to 5 the suits hearts, clubs, diamonds and spades.
    void guess(QAbstractButton* button, int guessed) {
        const i64 before = draws();
        click(button);
        if (draws() == before) return;  // no card drawn: the press was ignored
        ASSERT_TRUE(gamble);
        ++guesses;
        const int card = game->piccardholder->pictureNumber();  // 1 hearts, 2 clubs, 3 diamonds, 4 spades
        ASSERT_TRUE(card >= 1 && card <= 4) << card;
        const bool red = card == 1 || card == 3;
        bool right;
        int times;
        if (guessed <= 1) {
            right = (guessed == 0) == red;
            times = 2;
        } else {
            right = card == guessed - 1;
            times = 4;
        }
        Books& b = books[slot];
        if (right) {
            const i64 product = atRisk * times;
            if (product <= std::numeric_limits<i32>::max()) {  // a product that would not fit leaves it
                b.won += product - atRisk;
                atRisk = product;
            }
            ++rightGuesses;
        } else {
            b.lost += atRisk;
            gamble = false;
            atRisk = risked = 0;
        }
    }

    void collect() {
        click(game->cancelbet);
        if (game->gambleOpen() || !gamble) return;
        books[slot].total += atRisk - risked;
        gamble = false;
        atRisk = risked = 0;
        ++collects;
    }

    void autoplayOn() {
        click(game->autoplayon);
        ++autoplays;
    }

    // The presentation timers, each at its own interval on the virtual clock, and the spins
    // that autoplay and the space bar posted.
    void tick(int rounds) {
        struct Timer {
            QTimer* Kivra::*timer;
            void (Kivra::*handler)();
        };
        static const Timer timers[] = {
            {&Kivra::tmrautospin, &Kivra::tmrautospin_Timer},       {&Kivra::tmrlineflash, &Kivra::tmrlineflash_Timer},
            {&Kivra::Timerwincounter, &Kivra::Timerwincounter_Timer}, {&Kivra::Timerscatters, &Kivra::Timerscatters_Timer},
            {&Kivra::timerwild, &Kivra::timerwild_Timer},           {&Kivra::Timer4, &Kivra::Timer4_Timer},
            {&Kivra::Timerrespin, &Kivra::Timerrespin_Timer},       {&Kivra::tmrdice, &Kivra::tmrdice_Timer},
        };
        for (int r = 0; r < rounds; ++r) {
            beginCall();
            const i64 spinsBefore = paidSpins + freeSpins;
            runPosted();
            platform.now += 50;
            if (paidSpins + freeSpins != spinsBefore) {
                // The timers that came due during the spin ticked inside it, where the handlers
                // that start spins stand back; the next posted spin runs before they tick again.
                for (auto& [timer, due] : due_) due = platform.now + timer->interval();
                continue;
            }
            for (const Timer& t : timers) {
                QTimer* timer = (*game).*(t.timer);
                if (!timer->isActive()) {
                    due_.erase(timer);
                    continue;
                }
                auto it = due_.find(timer);
                if (it == due_.end()) {
                    due_[timer] = platform.now + timer->interval();
                    continue;
                }
                if (platform.now < it->second) continue;
                it->second = platform.now + timer->interval();
                beginCall();
                ((*game).*(t.handler))();
            }
        }
    }

    void openOptions() {
        beginCall();
        game->mnuplayer->trigger();
        if (options()) ++optionWindows;
    }

    void chooseSlot(int k) {
        Frmkivraoptions* w = options();
        click(w->machine[k]);
        if (slotNumber(sv().currentplayer) != slot) {
            slot = slotNumber(sv().currentplayer);
            ++slotSwitches;
        }
    }

    void deleteDetails(bool yes) {
        platform.answers.push_back(yes ? MsgResult::Yes : MsgResult::No);
        click(options()->Btndeletedetails);
        platform.answers.clear();
        if (yes) {
            books[slot] = Books{};
            ++deletions;
        }
    }

    // Leaving in one of the game's ways.
    void leave(int way) {
        beginCall();
        switch (way) {
            case 0: game->mnuexit->trigger(); break;  // "&exit"
            case 1: game->close(); break;             // the title bar, or the system asking the game to end
            default: game->leaveProgram(); break;     // the desktop session ending
        }
    }

    void leaveAndStartAgain(int way) {
        leave(way);
        startAgain();
    }

    // Leaving while a spin runs: whatever the store holds from that moment on must be a record the
    // player owned at one of the game's saves, before this spin or after it.
    void leaveDuringTheSpin(int way) {
        duringSpin_ = [this, way] {
            if (!game->spinRunning() || paidSpins + freeSpins == spinsAtMoveStart_) return false;  // settled yet?
            leave(way);
            leftInSpin_ = true;
            platform.reopenStore();
            const auto keys = storedKeys(platform.store(), slot);
            auto is = [&](const Books& b) {
                return keys.size() == kRecordKeys.size() && keys.at("bank") == std::to_string(b.credit()) &&
                       keys.at("wager") == std::to_string(b.staked) && keys.at("games") == std::to_string(b.games) &&
                       keys.at("total") == std::to_string(b.total + pendingGain());
            };
            const Books& after = books[slot];
            const Books& before = beforeSpin_;
            EXPECT_EQ(keys.size(), kRecordKeys.size()) << "a record with keys missing";
            EXPECT_TRUE(is(before) || is(after))
                << "left during a spin, the store holds bank " << keys.at("bank") << ", wager " << keys.at("wager")
                << ", games " << keys.at("games") << ", total " << keys.at("total") << ": neither the record before the spin ("
                << before.credit() << ", " << before.staked << ", " << before.games << ", " << before.total
                << ") nor after it (" << after.credit() << ", " << after.staked << ", " << after.games << ", "
                << after.total << ")";
            return true;
        };
    }

    // Lets the spins that the move posted run, as the event loop would before the player's next
    // input: autoplay's next spin after a losing one, a space bar pressed during a spin.
    void drain() {
        for (int round = 0; round < 100000; ++round) {
            const i64 before = paidSpins + freeSpins;
            beginCall();
            runPosted();
            if (paidSpins + freeSpins == before) return;
        }
        ADD_FAILURE() << "posted spins without end";
    }

    // The next run of the game on the same store.
    void startAgain() {
        duringSpin_ = nullptr;
        runPosted();
        // What was not collected is stored with the credit, and the next run starts from it.
        books[slot].total += pendingGain();
        feature = gamble = false;
        featureTotal = atRisk = risked = lastWin = carry = 0;
        game.reset();
        {
            SCOPED_TRACE("the store between two runs");
            checkStore(true);
        }
        platform.reopenStore();
        due_.clear();
        start();
        ASSERT_TRUE(started);
        slot = 1;  // the game always starts with player 1
        lines = 25;
        bet = 1;
        ++restarts;
    }

    // ---- The walk ----------------------------------------------------------------------------------

    struct Move {
        std::string name;
        double weight;
        std::function<void()> run;
        QAbstractButton* button = nullptr;  // the control pressed, if any
    };

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(moves_) < p; }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(moves_); }

    std::vector<Move> possibleMoves() {
        std::vector<Move> m;
        auto add = [&](std::string name, double weight, std::function<void()> run, QAbstractButton* button = nullptr) {
            m.push_back({std::move(name), weight, std::move(run), button});
        };
        if (Frmkivraoptions* w = options()) {
            for (int k = 1; k <= 6; ++k)
                if (!w->machine[k]->isChecked()) add("slot " + std::to_string(k), 1.0, [this, k] { chooseSlot(k); });
            add("options O.K.", 1.5, [this, w] { click(w->btnokplayer); });
            add("options closed", 0.7, [this, w] { beginCall(); w->close(); });
            add("options Esc", 0.3, [this, w] { beginCall(); test::pressKey(*w, Qt::Key_Escape); });
            for (int i = 0; i <= 2; ++i)
                add("payout " + std::to_string(i), 0.3, [this, w, i] { click(w->Amtpayout[i]); });
            for (int i = 0; i <= 4; ++i) add("speed " + std::to_string(i), 0.1, [this, w, i] { click(w->setspeed[i]); });
            for (int i = 1; i <= 2; ++i) {
                add("win counter " + std::to_string(i), 0.2, [this, w, i] { click(w->wincounter[i]); });
                add("sound " + std::to_string(i), 0.1, [this, w, i] { click(w->sounds[i]); });
            }
            add("delete details (yes)", 0.15, [this] { deleteDetails(true); });
            add("delete details (no)", 0.1, [this] { deleteDetails(false); });
        }
        if (usable(game->COINSIN)) add("COINS", 3, [this] {
            click(game->COINSIN);
            books[slot].inserted += 20;
        }, game->COINSIN);
        if (usable(game->notes)) add("Fast Money", books[slot].credit() > 20000 ? 0.2 : 1.5, [this] {
            click(game->notes);
            books[slot].inserted += 5000;
        }, game->notes);
        for (int k = 1; k <= 5; ++k)
            if (usable(game->payline[k])) add("Play " + std::to_string(kLinesOfButton[k]), 0.6, [this, k] {
                lines = kLinesOfButton[k];
                click(game->payline[k]);
            }, game->payline[k]);
        for (int k = 1; k <= 6; ++k)
            if (usable(game->play[k]))
                add("Bet " + std::to_string(kBetOfButton[k]), 2.0, [this, k] { pressBet(k); }, game->play[k]);
        if (game->mainEnabled()) add("space bar", game->featureRunning() ? 0.5 : 4, [this] { pressSpace(); });
        if (usable(game->doublebutton)) add("GAMBLE", 12, [this] { openGamble(); }, game->doublebutton);
        if (usable(game->betred)) add("RED", 3, [this] { guess(game->betred, 0); }, game->betred);
        if (usable(game->betblack)) add("BLACK", 3, [this] { guess(game->betblack, 1); }, game->betblack);
        for (int s = 1; s <= 4; ++s)
            if (usable(game->suitbet[s])) add("suit " + std::to_string(s), 0.7, [this, s] { guess(game->suitbet[s], s + 1); }, game->suitbet[s]);
        if (usable(game->cancelbet)) add("collect", 3, [this] { collect(); }, game->cancelbet);
        if (usable(game->takewin)) add("TAKE WIN", 4, [this] { click(game->takewin); }, game->takewin);
        if (usable(game->autoplayon)) add("Autoplay On", 0.8, [this] { autoplayOn(); }, game->autoplayon);
        if (usable(game->autoplayoff)) add("Autoplay Off", game->featureRunning() ? 0.3 : 2, [this] { click(game->autoplayoff); }, game->autoplayoff);
        // Input while the reels turn.
        std::vector<int> bets;
        for (int k = 1; k <= 6; ++k)
            if (usable(game->play[k])) bets.push_back(k);
        if (!bets.empty()) {
            const int k = bets[between(0, static_cast<int>(bets.size()) - 1)];
            const std::string name = "Bet " + std::to_string(kBetOfButton[k]);
            add(name + ", space bar during the spin", 0.5, [this, k] {
                duringSpin_ = [this] {
                    if (paidSpins + freeSpins == spinsAtMoveStart_) return false;
                    test::pressKey(*game, Qt::Key_Space);
                    return true;
                };
                pressBet(k);
            });
            add(name + ", space bar during the spin, GAMBLE as it lights up", 0.5, [this, k] {
                bool spacePressed = false;
                duringSpin_ = [this, spacePressed]() mutable {
                    if (paidSpins + freeSpins == spinsAtMoveStart_) return false;
                    if (!spacePressed) {
                        test::pressKey(*game, Qt::Key_Space);
                        spacePressed = true;
                    }
                    if (!usable(game->doublebutton)) return false;
                    openGamble();
                    return true;
                };
                pressBet(k);
            });
            add(name + ", leave during the spin", 0.15, [this, k] {
                leaveDuringTheSpin(between(0, 2));
                pressBet(k);
            });
        }
        if (usable(game->autoplayon)) {
            const int n = between(1, 5);
            add("Autoplay On, Autoplay Off during spin " + std::to_string(n), 0.5, [this, n] {
                duringSpin_ = [this, n] {
                    if (paidSpins + freeSpins < spinsAtMoveStart_ + n || !usable(game->autoplayoff)) return false;
                    click(game->autoplayoff);
                    return true;
                };
                autoplayOn();
            }, game->autoplayon);
            add("Autoplay On, leave during spin " + std::to_string(n), 0.1, [this] {
                leaveDuringTheSpin(between(0, 2));
                autoplayOn();
            }, game->autoplayon);
        }
        if (game->menuBar()->isEnabled() && game->mnuplayer->isEnabled() && !options())
            add("Options", 0.6, [this] { openOptions(); });
        add("timers", 8, [this] { tick(between(1, 40)); });
        const double leaving = game->featureRunning() ? 0.02 : 0.12;  // let most features run to their end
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
            const std::string name = chosen->name;
            trail.push_back("#" + std::to_string(n) + " " + name);
            if (trail.size() > 25) trail.pop_front();
            spinsAtMoveStart_ = paidSpins + freeSpins;
            leftInSpin_ = false;
            chosen->run();
            if (!game) break;  // a failed start-up
            drain();
            duringSpin_ = nullptr;
            if (leftInSpin_) startAgain();
            followTheGame();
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
        out << steps << " moves, " << paidSpins << " paid spins, " << features << " features with " << freeSpins
            << " free spins, " << gambles << " gambles (" << guesses << " guesses, " << rightGuesses << " right, "
            << collects << " collected), " << autoplays << " autoplay starts, " << optionWindows << " options windows, "
            << slotSwitches << " slot switches, " << deletions << " deletions, " << restarts << " restarts";
        return out.str();
    }

    // The books and what the test knows of the game's state.
    std::array<Books, 7> books{};
    int slot = 1;
    int lines = 25;
    int bet = 1;
    bool feature = false;
    i64 featureTotal = 0;
    bool gamble = false;
    i64 risked = 0, atRisk = 0;
    i64 lastWin = 0, carry = 0;

    i64 steps = 0, paidSpins = 0, features = 0, freeSpins = 0, gambles = 0, guesses = 0, rightGuesses = 0,
        collects = 0, autoplays = 0, optionWindows = 0, slotSwitches = 0, deletions = 0, restarts = 0;

private:
    i64 seenDraws_ = 0;
    std::function<bool()> duringSpin_;  // the player's input during the next spins; true when done
    bool actingInSpin_ = false;
    bool leftInSpin_ = false;
    i64 spinsAtMoveStart_ = 0;
    Books beforeSpin_;
    std::map<QTimer*, qint64> due_;
    std::mt19937_64 moves_;
};

// ---- Small fixtures of the gamble, the feature and leaving ---------------------------------------

// A record balances when its credit is what was put in, less the stakes, plus what was won.
::testing::AssertionResult balances(const SharedValues& r) {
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
        game->notes->click();  // 5000 coins
        platform.store().write("notice", "autoplay", "-1");
    }
    SharedValues storedRecord() {
        platform.reopenStore();
        SharedValues r;
        loadPlayerRecordAtStartup(r, platform.store());
        return r;
    }
    // The credit with what is the player's but not collected yet.
    i64 credit() const {
        i64 c = shared.bank;
        if (game->featureRunning()) c += game->state().featurewin;
        if (game->gambleOpen()) c += game->state().atrisk;
        return c;
    }
    void winASpin() {
        scriptPaidSpin(kBigWin);
        game->play[1]->click();
        ASSERT_EQ(st().spinwin, 550);
        ASSERT_TRUE(game->doublebutton->isEnabled());
    }
    void nextCard(int card) { platform.rng.script.pushWhole(4, card); }  // 1 hearts .. 4 spades
    // A whole feature from three SCATTERs: six dice of one (seven spins with the entering one),
    // six losing free spins, the presentation between them; waits for take win.
    void playAFeature() {
        scriptPaidSpin(kThreeScatters);
        game->play[1]->click();
        ASSERT_TRUE(game->featureRunning());
        for (int die = 0; die < 6; ++die) platform.rng.script.pushWhole(6, 1);
        for (int tick = 0; tick < 48 && game->tmrdice->isActive(); ++tick) game->tmrdice_Timer();
        for (int spin = 0; spin < 6; ++spin) platform.rng.script.pushStops(kLosing).pushWhole(25, 20).pushPayout(1, 1);
        for (int tick = 0; tick < 3000 && !game->takewin->isVisible(); ++tick) {
            for (QTimer* t : {game->Timerwincounter, game->tmrlineflash, game->Timerscatters, game->timerwild,
                              game->Timer4, game->Timerrespin})
                if (t->isActive()) QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
        }
        ASSERT_TRUE(game->takewin->isVisible());
        ASSERT_EQ(platform.rng.script.remaining(), 0u);
    }
};

// The record stored while the gamble is open is the one collecting would leave: the credit with
// the amount at risk, and the total with what the guesses have won so far.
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
        game->doublebutton->click();
        for (auto [button, card] : c.guesses) {
            nextCard(card);
            if (button == 0)
                game->betred->click();
            else
                game->suitbet[button]->click();
        }
        ASSERT_TRUE(game->gambleOpen());
        const SharedValues stored = storedRecord();
        EXPECT_EQ(stored.bank, credit());
        EXPECT_TRUE(balances(stored)) << "a crash now leaves a record that does not balance";
        game->cancelbet->click();
        EXPECT_TRUE(balances(shared));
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
        const i32 bankBefore = shared.bank;
        playAFeature();
        game->takewin->click();
        ASSERT_TRUE(balances(shared));
        const i32 featureTotal = st().featurecarry;
        ASSERT_GT(featureTotal, 0);
        ASSERT_TRUE(game->doublebutton->isEnabled());
        game->doublebutton->click();
        ASSERT_EQ(st().atrisk, featureTotal);
        for (int g = 0; g < c.rightReds; ++g) {
            nextCard(3);
            game->betred->click();
        }
        game->cancelbet->click();
        EXPECT_EQ(shared.bank, bankBefore - 25 + featureTotal * (1 << c.rightReds));
        EXPECT_TRUE(balances(shared));
        EXPECT_TRUE(balances(storedRecord()));
    }
}

// While the amount at risk is out of the credit, nothing may start a spin: a spin clears the
// gamble's amount.
TEST_F(MoneyTest, NoSpinStartsWhileTheGambleIsOpen) {
    struct Way {
        const char* name;
        std::function<void(Kivra&)> press;
    };
    const Way ways[] = {
        {"Autoplay On", [](Kivra& g) { if (g.autoplayon->isVisible() && g.autoplayon->isEnabled()) g.autoplayon->click(); }},
        {"space bar", [](Kivra& g) { test::pressKey(g, Qt::Key_Space); }},
        {"Bet 1", [](Kivra& g) { g.play[1]->click(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        winASpin();
        game->doublebutton->click();
        const i64 before = credit();
        const i32 games = shared.games;
        platform.rng.script.pushStops(kLosing).pushPayout(4, 1);
        way.press(*game);
        runPosted();
        EXPECT_EQ(shared.games, games) << "a spin ran with the gamble open";
        EXPECT_EQ(credit(), before);
        EXPECT_EQ(storedRecord().bank, before);
        if (game->autoplayoff->isVisible()) game->autoplayoff->click();
        if (game->gambleOpen()) game->cancelbet->click();
        while (platform.rng.script.remaining() > 0) platform.rng.script.draw();
    }
}

// Leaving while the reels turn: the spin's own save comes when it is paid; the store must never
// hold its stake taken and its win counted but not paid.
TEST_F(MoneyTest, LeavingDuringAWinningSpinStoresNoHalfPaidSpin) {
    std::vector<test::WayOfLeaving> ways = test::waysOfLeaving();
    ways.push_back({"session end", [](Kivra& g) { g.saveWhenSettled(); }});  // what the game does when asked
    for (const test::WayOfLeaving& way : ways) {
        SCOPED_TRACE(way.name);
        start();
        ASSERT_TRUE(started);
        const SharedValues before = storedRecord();
        ASSERT_TRUE(balances(before));
        scriptPaidSpin(kBigWin);
        bool left = false;
        SharedValues storedWhenLeaving;
        platform.onDoEvents = [&] {
            // The first chance the player has once the result is settled: the reels are about to move.
            if (left || platform.rng.script.remaining() > 0) return;
            left = true;
            way.leave(*game);
            storedWhenLeaving = storedRecord();
        };
        game->play[1]->click();
        platform.onDoEvents = nullptr;
        ASSERT_TRUE(left);
        EXPECT_TRUE(balances(storedWhenLeaving)) << "a crash now loses the win";
        EXPECT_TRUE(storedWhenLeaving.bank == before.bank || storedWhenLeaving.bank == before.bank - 25 + 550)
            << storedWhenLeaving.bank;
        const SharedValues after = storedRecord();
        EXPECT_EQ(after.bank, before.bank - 25 + 550) << "the spin, once paid, is saved";
        EXPECT_TRUE(balances(after));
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
    EXPECT_GT(features, 0) << figures();
    EXPECT_GT(freeSpins, 0) << figures();
    EXPECT_GT(guesses, 0) << figures();
    EXPECT_GT(slotSwitches, 0) << figures();
    EXPECT_GT(restarts, 0) << figures();
}

INSTANTIATE_TEST_SUITE_P(Seeds, LedgerWalk,
                         ::testing::Values(Seed{"fixed_1", 1}, Seed{"fixed_2", 20240611}, Seed{"fixed_3", 777},
                                           Seed{"fresh", 0}),
                         [](const ::testing::TestParamInfo<Seed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kivra
