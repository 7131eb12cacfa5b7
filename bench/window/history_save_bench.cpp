// SPDX-License-Identifier: GPL-3.0-or-later
// What keeping the game history costs at a save point, with the largest history a player is likely
// to have: ten games, each with a feature of 100 free spins.
//
//   build/bench/history_save_bench
//
// Save: what a save point adds, the recorder writing the whole history as JSON and putting it in
// place of the old file (QSaveFile, in a temporary folder). ToJson: the text alone. FromJson:
// reading it back, as choosing the player slot does.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/random.h"
#include "platform/history_files.h"
#include "session/game_history.h"
#include "session/history_recorder.h"

namespace {

using namespace kivra;

SpinRecord spinAt(Xoshiro256& rng, const Bet& bet, int multiplier) {
    SpinRecord s;
    for (int& stop : s.stops) stop = static_cast<int>(rng.below(22)) + 1;
    const SpinResult r = settleAtStops(s.stops, bet);
    s.paidlines = paidLinesOf(r, bet);
    s.scatters = r.scattercount;
    s.scatterpay = scatterPayOf(r.scattercount, bet);
    s.multiplier = multiplier;
    s.win = static_cast<std::int64_t>(r.spinwin) * multiplier;
    return s;
}

// Ten games of 25 lines, each with a feature of 100 free spins (a quarter of them multiplied, some
// with a reel held) and a gamble of three cards.
GameHistory largestHistory() {
    Xoshiro256 rng(42);
    const Bet bet{25, 20};
    GameHistory h;
    std::int64_t credit = 100000;
    for (int game = 0; game < 10; ++game) {
        GameRecord g;
        g.time = historyTime(std::chrono::system_clock::now());
        g.player = "Benchmark";
        g.machinepay = 4;
        g.lines = bet.linesplayed;
        g.betperline = bet.betperline;
        g.stake = bet.stake();
        g.creditbefore = credit;
        g.spin = spinAt(rng, bet, 1);
        FeatureRecord f;
        f.throws.push_back({{6, 6, 6, 6, 6, 6}, 0});
        f.throws.push_back({{6, 6, 6, 6, 6, 6}, 40});
        f.throws.push_back({{5, 5, 5, 5, 4, 1}, 70});
        f.total = g.spin.win;
        for (int i = 0; i < 100; ++i) {
            f.spins.push_back(spinAt(rng, bet, i % 4 == 0 ? 3 : 1));
            f.spins.back().held[2] = i % 9 == 1;
            f.total += f.spins.back().win;
        }
        f.taken = g.time;
        g.feature = f;
        g.gamble = GambleRecord{f.total, {{Card::Hearts, Guess::Red, true, 2 * f.total},
                                          {Card::Spades, Guess::Black, true, 4 * f.total},
                                          {Card::Clubs, Guess::Hearts, false, 0}}, 0};
        g.creditafter = g.creditbefore - g.stake;
        g.finished = true;
        credit = g.creditafter;
        h.games.insert(h.games.begin(), g);
    }
    return h;
}

void Save(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryFiles files(dir.filePath("history"));
    files.write(2, historyToJson(largestHistory()));
    HistoryRecorder recorder(&files);
    recorder.slotChanged(2);
    for (auto _ : state)
        if (!recorder.save()) state.SkipWithError("the history could not be written");
    state.counters["bytes"] = static_cast<double>(files.read(2).value_or("").size());
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

void ToJson(benchmark::State& state) {
    const GameHistory h = largestHistory();
    for (auto _ : state) benchmark::DoNotOptimize(historyToJson(h));
}
BENCHMARK(ToJson)->Unit(benchmark::kMicrosecond);

void FromJson(benchmark::State& state) {
    const std::string text = historyToJson(largestHistory());
    for (auto _ : state) benchmark::DoNotOptimize(historyFromJson(text));
}
BENCHMARK(FromJson)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
