// SPDX-License-Identifier: GPL-3.0-or-later
// The spin that brings the feature is stored as soon as its reels stop, like every other spin:
// the real game, killed during the feature's entry (the two seconds after the SCATTERs land,
// before the dice roll), keeps that spin's stake and win. The moment is seen from outside, as a
// player sees it: the console's buttons go when the feature enters.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include "core/random.h"
#include "session/game_history.h"
#include "session/player_record.h"
#include "support/game_process.h"
#include "support/private_display.h"
#include "wins/settlement.h"

namespace {

using namespace kivra;

// A seed whose first spin, at the start-up's 25 lines and bet 1 in "Dream Machine !!", shows three
// or more SCATTERs (the game draws it from the same generator by the same rules), and that spin.
std::pair<std::uint64_t, SpinResult> seedOpeningTheFeature() {
    for (std::uint64_t seed = 1;; ++seed) {
        Reels reels;
        PlayerRecord record;
        record.machinepay = 1;
        record.bank = 100000;
        Xoshiro256 rng(seed);
        const SpinResult result = drawAndSettlePaidSpin(reels, Bet{}, record, rng);
        if (result.scattercount >= 3) return {seed, result};
    }
}

class FeatureEntryKill : public ::testing::Test {
protected:
    void TearDown() override { test::endGame(game_); }

    // The colour of one pixel of the game's window (form coordinates, below the menu bar).
    QString pixel(int x, int y) {
        QProcess import;
        import.start("import", {"-display", display_.name(), "-window", window_, "-crop",
                                QString("1x1+%1+%2").arg(x).arg(y + menu_), "-depth", "8", "txt:-"});
        if (!import.waitForFinished(10000)) return {};
        // "# ImageMagick pixel enumeration: ...", then "0,0: (r,g,b)  #RRGGBB  srgb(...)".
        const QString out = QString::fromUtf8(import.readAllStandardOutput());
        const qsizetype hash = out.indexOf('#', out.indexOf('\n'));
        return hash < 0 ? QString() : out.mid(hash, 7);
    }
    QString stored(const char* key) const {
        return QSettings(home_.records(), QSettings::IniFormat).value(QString("player1/") + key).toString();
    }

    test::GameHome home_;
    test::PrivateDisplay display_;
    QProcess game_;
    QString window_;
    int menu_ = 0;
};

TEST_F(FeatureEntryKill, TheSpinThatBringsTheFeatureIsStoredBeforeTheDice) {
    const std::string failed = display_.start();
    ASSERT_TRUE(failed.empty()) << failed;
    const auto [seed, spin] = seedOpeningTheFeature();
    home_.store("[notice]\nautoplay=-1\n[player1]\nmachinepay=1\nreelspeed=1\nbank=100\namountinvested=100\n");
    QProcessEnvironment env = home_.environment(display_.name());
    env.insert("KIVRA_SEED", QString::number(seed));
    ASSERT_TRUE(test::startGame(game_, env));
    window_ = display_.waitForWindow(game_);
    ASSERT_FALSE(window_.isEmpty()) << game_.readAllStandardError().toStdString();
    QThread::msleep(300);
    menu_ = std::max(0, display_.windowSize(window_).height() - 602);

    // Bet 1's face, lit before the spin and dimmed while its reels turn; when the feature enters
    // the console's buttons go and the window's background shows in their place.
    const int betX = 42 + 44, betY = 503 + 20;
    const QString lit = pixel(betX, betY);
    display_.xdo({"mousemove", "--window", window_, QString::number(betX), QString::number(betY + menu_), "click", "1"});
    QThread::msleep(300);
    const QString dimmed = pixel(betX, betY);
    ASSERT_FALSE(lit.isEmpty());
    ASSERT_NE(lit, dimmed) << "the spin did not start";
    QElapsedTimer t;
    t.start();
    QString now;
    while (t.elapsed() < 20000) {
        now = pixel(betX, betY);
        if (now != lit && now != dimmed) break;
        QThread::msleep(20);
    }
    ASSERT_NE(now, dimmed) << "the feature never entered";
    ::kill(static_cast<pid_t>(game_.processId()), SIGKILL);
    game_.waitForFinished(5000);

    // The spin is in the store, balanced, its win kept with the credit for the feature to come.
    EXPECT_EQ(stored("games"), "1");
    EXPECT_EQ(stored("wager"), "25");
    EXPECT_EQ(stored("total"), QString::number(spin.spinwin));
    EXPECT_EQ(stored("bank"), QString::number(100 - 25 + spin.spinwin));
    EXPECT_EQ(stored("amountinvested"), "100");

    // The game history, written at the same moment, holds the game unfinished (its feature still
    // to come) and accounts for the stored credit; kivra-par finds it right.
    const QString file = home_.path() + "/.local/share/kivraslot/history/player1.json";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no history at " << file.toStdString();
    const HistoryRead read = historyFromJson(f.readAll().toStdString());
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.history.games.size(), 1u);
    const GameRecord& game = read.history.games.front();
    EXPECT_FALSE(game.finished);
    ASSERT_TRUE(game.feature.has_value());
    EXPECT_EQ(game.feature->total, spin.spinwin);
    EXPECT_EQ(game.creditafter + read.history.coinssince, stored("bank").toLongLong());
    QProcess par;
    par.start(KIVRA_BINARY_DIR "/tools/kivra-par", {"history", file});
    ASSERT_TRUE(par.waitForFinished(30000));
    EXPECT_EQ(par.exitCode(), 0) << par.readAllStandardOutput().toStdString() << par.readAllStandardError().toStdString();
}

}  // namespace
