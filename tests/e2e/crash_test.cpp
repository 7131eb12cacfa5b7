// SPDX-License-Identifier: GPL-3.0-or-later
// The real game killed at random moments, as a power cut would: in the middle of a spin, of a
// save, of the gamble, of autoplay and of the free spins (reached on purpose: the game is started
// with a KIVRA_SEED whose first spin shows three scatters). It runs in a
// private X server with a fresh home and is played through the X test extension, as a person
// would play it; sometimes it is first asked to end (SIGTERM) and killed before it could. After
// every kill the store must read back whole: every line a section or a key,
// every player record with all ten keys and plain whole numbers, and every record balanced:
// credit == put in - staked + won (the gamble is collected, never guessed, so nothing is lost in
// it); what was put in lies between the coins whose save was surely done and all coins pressed;
// games never go backwards from one run to the next.
//
// KIVRA_CRASH_KILLS sets how many times the game is killed (default 14, about two minutes); every
// kind of moment comes once before any comes twice.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "support/private_display.h"
#include "core/random.h"
#include "wins/settlement.h"

namespace {

constexpr std::array<const char*, 10> kKeys = {"soundonoff", "machinepay", "winroll", "reelspeed", "amountinvested",
                                               "wager",      "total",      "bank",    "games",     "currentplayer"};

// Places on the form (the client area below the menu bar), in pixels.
struct Spot {
    int x, y;
};
constexpr Spot kFastMoney{582 + 44, 503 + 20};
constexpr Spot kBet1{42 + 44, 503 + 20};
constexpr Spot kAutoplay{492 + 44, 463 + 20};  // Autoplay On, and Off in the same place
constexpr Spot kGamble{672 + 46, 463 + 40};
constexpr Spot kCollect{213 + 73 + 52, 62 + 232 + 15};  // TAKE WIN on the gamble panel
constexpr Spot kTakeWin{500 + 90, 500 + 20};           // TAKE WIN after the free spins

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

void sleepMs(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// A store file read line by line, as strictly as the game writes it.
struct Store {
    std::map<std::string, std::map<std::string, std::string>> sections;
    std::string garbage;  // the first line that is neither a section, a key nor blank
};

std::optional<Store> readStore(const QString& path) {
    QFile f(path);
    if (!f.exists()) return Store{};
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    Store store;
    std::string section;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const std::string line = raw.trimmed().toStdString();
        if (line.empty()) continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            store.sections[section];
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0 || section.empty()) {
            if (store.garbage.empty()) store.garbage = line;
            continue;
        }
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        store.sections[section][line.substr(0, eq)] = value;
    }
    return store;
}

std::optional<long long> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const long long v = std::stoll(text, &used);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

class CrashTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished(5000);
        }
    }

    void startX() {
        const std::string failed = display_.start();
        ASSERT_TRUE(failed.empty()) << failed;
    }

    QString xdo(const QStringList& args, int timeoutMs = 10000) { return display_.xdo(args, timeoutMs); }

    // Starts the game on the private home (with the generator seeded by `seed` when it is not 0);
    // false when its window never appeared.
    bool startGame(std::uint64_t seed = 0) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("KIVRA_SEED");
        if (seed != 0) env.insert("KIVRA_SEED", QString::number(seed));
        env.insert("HOME", home_.path());
        env.insert("XDG_CONFIG_HOME", home_.filePath(".config"));
        env.insert("XDG_RUNTIME_DIR", home_.filePath("runtime"));
        env.insert("DISPLAY", display_.name());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.remove("QT_FONT_DPI");
        game_.setProcessEnvironment(env);
        game_.setProcessChannelMode(QProcess::MergedChannels);
        game_.start(KIVRA_BINARY_DIR "/kivra", {});
        if (!game_.waitForStarted(10000)) return false;
        window_ = display_.waitForWindow(game_);
        if (window_.isEmpty()) return false;
        const int height = display_.windowSize(window_).height();
        menu_ = height >= 602 ? height - 602 : 0;
        sleepMs(300);  // the start-up's last steps after the window shows
        return true;
    }

    void click(Spot s) {
        xdo({"mousemove", "--window", window_, QString::number(s.x), QString::number(s.y + menu_), "click", "1"});
    }
    void space() {
        xdo({"windowfocus", window_});
        xdo({"key", "space"});
    }

    // Waits until the store holds every coin pressed so far; a save long done is never undone.
    bool coinsSaved() {
        if (!waitForStored("amountinvested", [this](long long v) { return v == pressed_; }, 5000)) return false;
        invested_ = pressed_;
        return true;
    }

    // Waits until player 1's stored `key` is a whole number that `wanted` accepts.
    bool waitForStored(const char* key, const std::function<bool(long long)>& wanted, int timeoutMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            const auto store = readStore(storeFile());
            if (store && store->sections.count("player1") && store->sections.at("player1").count(key)) {
                const auto v = wholeNumber(store->sections.at("player1").at(key));
                if (v && wanted(*v)) return true;
            }
            sleepMs(50);
        }
        return false;
    }

    QString storeFile() const { return home_.filePath(".config/kivraslot/kivraslot.conf"); }

    // The store after a kill: whole, balanced and never behind the run before.
    void checkStore(const std::string& moment) {
        SCOPED_TRACE("killed " + moment);
        const auto store = readStore(storeFile());
        ASSERT_TRUE(store.has_value()) << "the store cannot be read";
        EXPECT_TRUE(store->garbage.empty()) << "a line that is not a key: " << store->garbage;
        for (const auto& [section, keys] : store->sections) {
            if (section == "notice") continue;
            ASSERT_EQ(section, "player1") << "only player 1 plays here";
            for (const char* key : kKeys) ASSERT_TRUE(keys.count(key)) << section << " has no " << key;
            std::map<std::string, long long> n;
            for (const char* key : kKeys) {
                if (std::string(key) == "currentplayer") continue;
                const auto v = wholeNumber(keys.at(key));
                ASSERT_TRUE(v.has_value()) << section << "/" << key << " is not a whole number: " << keys.at(key);
                n[key] = *v;
            }
            EXPECT_EQ(n["bank"], n["amountinvested"] - n["wager"] + n["total"])
                << "the credit is not what was put in, less the stakes, plus the wins (invested " << n["amountinvested"]
                << ", wager " << n["wager"] << ", total " << n["total"] << ", bank " << n["bank"] << ")";
            EXPECT_GE(n["bank"], 0);
            EXPECT_GE(n["games"], games_) << "games went backwards";
            EXPECT_GE(n["amountinvested"], invested_) << "coins whose save had long been done are gone";
            EXPECT_LE(n["amountinvested"], pressed_) << "more coins than were ever put in";
            games_ = n["games"];
            invested_ = n["amountinvested"];
            bank_ = n["bank"];
        }
    }

    // A seed from `from` on whose first spin, at the start-up's 25 lines and bet 1 in "Dream
    // Machine !!", shows three or more scatters: the game draws its stops and settles them by the
    // same rules with the same generator.
    static std::uint64_t seedOpeningTheFeature(std::uint64_t from) {
        for (std::uint64_t seed = from;; ++seed) {
            if (seed == 0) continue;
            kivra::Reels reels;
            kivra::PlayerRecord record;
            record.machinepay = 1;
            record.bank = 100000;
            kivra::Xoshiro256 rng(seed);
            if (kivra::drawAndSettlePaidSpin(reels, kivra::Bet{}, record, rng).scattercount >= 3) return seed;
        }
    }

    QTemporaryDir home_;
    kivra::test::PrivateDisplay display_;
    QProcess game_;
    QString window_;
    int menu_ = 0;
    long long games_ = 0, invested_ = 0, pressed_ = 0, bank_ = 0;
};

TEST_F(CrashTest, EveryRecordIsWholeAndBalancedAfterEveryKill) {
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(QFile::exists(KIVRA_BINARY_DIR "/kivra")) << "build the kivra target first";
    startX();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QDir().mkpath(home_.filePath(".config/kivraslot")));
    ASSERT_TRUE(QDir().mkpath(home_.filePath("runtime")));
    {
        // The autoplay notice was seen on an earlier run, so no message box waits for a click; the
        // payout mode "Dream Machine !!" lets every winning result stand, so autoplay reaches the
        // free spins more often.
        QFile f(storeFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[notice]\nautoplay=-1\n[player1]\nmachinepay=1\n");
    }

    std::uint64_t seed = envNumber("KIVRA_CRASH_SEED", 0);
    if (seed == 0) seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (KIVRA_CRASH_SEED replays the same plan)");
    std::mt19937_64 rng(seed);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    const int kills = static_cast<int>(envNumber("KIVRA_CRASH_KILLS", 14));
    // The plan: every kind of moment once in a shuffled order, then again, and so on.
    constexpr int kKinds = 9;
    constexpr int kMidFeature = 7;
    std::vector<int> plan;
    while (static_cast<int>(plan.size()) < kills) {
        std::vector<int> round(kKinds);
        for (int i = 0; i < kKinds; ++i) round[static_cast<std::size_t>(i)] = i;
        std::shuffle(round.begin(), round.end(), rng);
        plan.insert(plan.end(), round.begin(), round.end());
    }
    std::map<std::string, int> moments;
    QElapsedTimer total;
    total.start();
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("run " + std::to_string(k + 1));
        const int kind = plan[static_cast<std::size_t>(k)];
        const std::uint64_t featureSeed = kind == kMidFeature ? seedOpeningTheFeature(rng()) : 0;
        ASSERT_TRUE(startGame(featureSeed)) << "the game's window did not appear: " << game_.readAll().toStdString();
        if (bank_ < 1000) {
            click(kFastMoney);
            pressed_ += 5000;
            ASSERT_TRUE(coinsSaved()) << "Fast Money was pressed but never saved";
        }
        std::string moment;
        bool terminated = false;
        switch (kind) {
            case 0:  // in the middle of a spin
                space();
                sleepMs(between(0, 3200));
                moment = "mid-spin";
                break;
            case 1:  // in the middle of a save: Fast Money saves at once
                click(kFastMoney);
                pressed_ += 5000;
                sleepMs(between(0, 40));
                moment = "mid-save";
                break;
            case 2:  // with a win at risk in the gamble (when the spin won)
                click(kBet1);
                sleepMs(3300);
                click(kGamble);
                sleepMs(between(0, 1500));
                moment = "mid-gamble";
                break;
            case 3:  // just after collecting the gamble
                space();
                sleepMs(3300);
                click(kGamble);
                sleepMs(500);
                click(kCollect);
                sleepMs(between(0, 300));
                moment = "after collecting";
                break;
            case 4: {  // during autoplay, possibly in a feature it reached
                click(kAutoplay);
                sleepMs(between(2000, 12000));
                click(kTakeWin);  // if a feature ended and waits for its win to be taken
                pressed_ += 5000;  // where TAKE WIN is not showing, Fast Money may be under it
                sleepMs(between(0, 1500));
                moment = "in autoplay";
                break;
            }
            case 5:  // spins one after another, killed in whichever state
                for (int i = between(2, 4); i > 0; --i) {
                    space();
                    sleepMs(between(500, 3500));
                }
                moment = "between spins";
                break;
            case 6:  // asked to end during a spin (a shutdown), then killed before it could finish
                space();
                sleepMs(between(100, 2500));
                game_.terminate();  // SIGTERM
                terminated = true;
                sleepMs(between(0, 600));
                moment = "SIGTERM mid-spin";
                break;
            case kMidFeature: {  // in the free spins: the seed's first spin shows three scatters
                const long long before = bank_;
                space();
                // Its settlement stores the credit with the feature's total (at least the scatters'
                // five stakes); the dice and the free spins then take half a minute or more.
                ASSERT_TRUE(waitForStored("bank", [before](long long v) { return v >= before + 4 * 25; }, 15000))
                    << "the seed's spin did not store a running feature's total";
                sleepMs(between(0, 20000));
                moment = "mid-feature";
                break;
            }
            default:  // at rest
                sleepMs(between(0, 1500));
                moment = "at rest";
                break;
        }
        if (!terminated) {
            ASSERT_EQ(game_.state(), QProcess::Running) << "the game ended by itself: " << game_.readAll().toStdString();
        }
        game_.kill();  // SIGKILL: no handler runs
        ASSERT_TRUE(game_.waitForFinished(10000));
        ++moments[moment];
        checkStore(moment);
        if (HasFatalFailure()) return;
    }
    std::ostringstream out;
    for (const auto& [m, n] : moments) out << " " << m << " " << n << ";";
    std::cout << "[ crash    ] seed " << seed << ": " << kills << " kills survived in " << total.elapsed() / 1000 << " s:" << out.str()
              << " games " << games_ << ", credit " << bank_ << std::endl;
}

}  // namespace
