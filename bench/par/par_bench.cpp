// SPDX-License-Identifier: GPL-3.0-or-later
// kivra-par's speed: paid games a second, single and threaded, and the exact figures' counting.
#include <benchmark/benchmark.h>

#include "core/random.h"
#include "features/feature_rules.h"
#include "par/exact.h"
#include "par/feature_chain.h"
#include "par/simulate.h"

namespace kivra::par {
namespace {

const SpinCounter& counter() {
    static const SpinCounter c(Machine::game());
    return c;
}

const GameTables& tables(int mode, int lines) {
    static const GameTables realistic25(counter(), 4, 25);
    static const GameTables loose25(counter(), 3, 25);
    static const GameTables dream25(counter(), 1, 25);
    static const GameTables realistic1(counter(), 4, 1);
    if (lines == 1) return realistic1;
    return mode == 4 ? realistic25 : mode == 3 ? loose25 : dream25;
}

// Whole paid games, features included, on one core: items/s is games a second.
void BM_PlayGames(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const int lines = static_cast<int>(state.range(1));
    const GameTables& t = tables(mode, lines);
    constexpr std::uint64_t kGames = 20'000'000;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        GameSums sums;
        playGames(t, seed++, kGames, 1, true, sums);
        benchmark::DoNotOptimize(sums.win);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGames));
}
BENCHMARK(BM_PlayGames)->Args({4, 25})->Args({3, 25})->Args({1, 25})->Args({4, 1})->Unit(benchmark::kMillisecond);

// The whole simulate command's work (tables built once per run, then the games) over 1 and 2 threads.
void BM_Simulate(benchmark::State& state) {
    SimulationConfig c;
    c.mode = 4;
    c.lines = 25;
    c.games = 100'000'000;
    c.threads = static_cast<int>(state.range(0));
    double setup = 0;
    for (auto _ : state) {
        const SimulationReport r = simulate(counter(), c);
        setup = r.setupSeconds;
        benchmark::DoNotOptimize(r.rtp);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * c.games));
    state.counters["setup_ms"] = setup * 1000;
}
BENCHMARK(BM_Simulate)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// Building the tables of one mode and lines choice.
void BM_BuildTables(benchmark::State& state) {
    for (auto _ : state) {
        const GameTables t(counter(), 4, 25);
        benchmark::DoNotOptimize(t.paidSpin().size());
    }
}
BENCHMARK(BM_BuildTables)->Unit(benchmark::kMillisecond);

// All fifteen exact pairs, as `kivra-par exact` computes them: every hold state counted once, the
// paid spin's figures and the whole game's (the free spins' chain solved for each pair).
void BM_ExactTable(benchmark::State& state) {
    for (auto _ : state) {
        const auto table = exactTable(counter());
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(BM_ExactTable)->Unit(benchmark::kMillisecond);

// Counting every hold state's spins for every lines choice: the part shared by the fifteen pairs.
void BM_CountHoldStates(benchmark::State& state) {
    for (auto _ : state) {
        const SpinCounts counts(counter());
        benchmark::DoNotOptimize(counts.at(0, 0).winSum);
    }
}
BENCHMARK(BM_CountHoldStates)->Unit(benchmark::kMillisecond);

// Solving one pair's free-spin chain (48 hold states): the matrix G and the feature's figures.
void BM_SolveFeature(benchmark::State& state) {
    static const SpinCounts counts(counter());
    const FeatureChain chain = featureChain(counts, static_cast<int>(state.range(0)), 4);
    int rounds = 0;
    for (auto _ : state) {
        const FeatureSolution s = solveFeature(chain);
        rounds = s.rounds;
        benchmark::DoNotOptimize(s.win);
    }
    state.counters["rounds"] = rounds;
}
BENCHMARK(BM_SolveFeature)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

// The same, including reading the rules into tables first.
void BM_ExactFromRules(benchmark::State& state) {
    for (auto _ : state) {
        const SpinCounter c(Machine::game());
        const auto table = exactTable(c);
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(BM_ExactFromRules)->Unit(benchmark::kMillisecond);

// The rules library's playPaidGame, the straightforward way, for comparison.
void BM_ReferenceGame(benchmark::State& state) {
    Reels reels;
    const Bet bet;  // 25 lines at 1 coin
    PlayerRecord record;
    record.machinepay = 4;
    Xoshiro256 rng(1);
    for (auto _ : state) {
        record.bank = 1'000'000;
        record.total = record.wager = record.games = 0;
        benchmark::DoNotOptimize(playPaidGame(reels, bet, record, rng));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ReferenceGame);

}  // namespace
}  // namespace kivra::par

BENCHMARK_MAIN();
