// SPDX-License-Identifier: GPL-3.0-or-later
#include "par/simulate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/random.h"
#include "features/feature_rules.h"
#include "par/game_choices.h"
#include "par/progress.h"

namespace kivra::par {
namespace {

using u128 = unsigned __int128;

// Sums weights by key while the tables are built: open addressing, keys never 0 after the +1.
class WeightMap {
public:
    // Rounds the table up to a power of two of at least 1024 slots and at least twice `expected`,
    // because slots are indexed by masking with size minus one; for example, `expected` 65,536
    // gives 131,072 slots.
    explicit WeightMap(std::size_t expected) {
        std::size_t size = 1024;
        while (size < expected * 2) size *= 2;
        slots_.assign(size, {0, 0});
    }
    // Stores key plus one so that 0 can mark an empty slot. Collisions are resolved by linear
    // probing, and a key seen before accumulates its weight in the same slot.
    void add(std::uint64_t key, std::uint64_t weight) {
        const std::uint64_t stored = key + 1;
        // Grows before the insert would push the load past one half. This keeps probe runs short
        // and guarantees that an empty slot always exists to end the probe loop.
        if ((used_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = hash(stored) & (slots_.size() - 1);
        while (slots_[i].first != 0 && slots_[i].first != stored) i = (i + 1) & (slots_.size() - 1);
        if (slots_[i].first == 0) {
            slots_[i].first = stored;
            ++used_;
        }
        slots_[i].second += weight;
    }
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [stored, weight] : slots_)
            if (stored != 0) f(stored - 1, weight);
    }
    std::size_t size() const { return used_; }

private:
    // Folds the high bits into the low ones, since only the low bits survive the mask that picks
    // the slot.
    static std::size_t hash(std::uint64_t x) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDULL;
        x ^= x >> 33;
        return static_cast<std::size_t>(x);
    }
    // Doubles the slot count and re-adds every entry, passing `stored - 1` so that `add` restores
    // the same stored key. `used_` restarts at 0 because `add` counts each entry again. The
    // reinsertion never triggers another grow, since the load is now at most a quarter.
    void grow() {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> old(slots_.size() * 2, {0, 0});
        old.swap(slots_);
        used_ = 0;
        for (const auto& [stored, weight] : old)
            if (stored != 0) add(stored - 1, weight);
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> slots_;
    std::size_t used_ = 0;
};

// 1,048,576 games; also the upper bound on a stretch in `playGames`.
constexpr std::uint64_t kChunk = 1 << 20;  // games between progress reports

// The paid game whose paid spin brought the feature and, while a feature leaves reels held, the
// paid games after it, whose first spin keeps those reels. Returns the games played.
[[gnu::noinline]] std::uint64_t featureGames(const GameTables& t, Xoshiro256& rng, std::uint32_t paidSpin,
                                             std::uint64_t gamesLeft, int bet, bool feature, GameSums& s) {
    std::uint64_t played = 0;
    for (;;) {
        // The paid spin's own win, with the trigger flag cleared; it stays the game's total unless
        // the feature is played.
        const std::uint32_t base = paidSpin & ~GameTables::kTriggerBit;
        std::uint64_t total = base;
        int hold = 0;
        if (paidSpin & GameTables::kTriggerBit) {
            ++s.features;
            if (feature) {
                // The feature's win already includes `base`. When `feature` is false, `hold` stays
                // 0, so exactly one game is played and returned.
                const FeatureResult f = playFeature(t, rng, base, bet);
                total = f.win;
                s.freeSpins += f.spins;
                hold = f.hold;
                ++s.featureWins[winBin(total, static_cast<std::uint64_t>(t.lines()))];
            }
        }
        ++s.games;
        s.win += total;
        s.baseWin += base;
        // Squares go into 128 bits here because a feature win can be far larger than any paid
        // spin.
        s.winSquares += static_cast<u128>(total) * total;
        s.hits += total > 0;
        s.maxWin = std::max(s.maxWin, total);
        ++played;
        // Stops once nothing is held or the caller's allowance is used up, so the caller's game
        // count never passes `games`.
        if (hold == 0 || played == gamesLeft) return played;
        // The held paid spin stands or is set aside as any paid spin; the new draw holds nothing.
        const SpinOutcome o = t.spin(hold).sample(rng.next());
        if (o.win > 0 && rng.next() < t.setAsideBelow()) {
            paidSpin = t.paidSpin().sample(rng.next());
        } else {
            paidSpin = o.win | ((o.flags & SpinOutcome::kTrigger) ? GameTables::kTriggerBit : 0u);
        }
    }
}

}  // namespace

FeatureResult playFeature(const GameTables& t, Xoshiro256& rng, std::uint32_t enteringWin, int bet) {
    // The largest total whose coins, times the bet, still fit in 32 bits; for bet 20 that is
    // 2,147,483,647 / 20 = 107,374,182. A win that would pass it is skipped, not clamped.
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max() / bet;
    std::int64_t total = enteringWin;
    // The first throw; the count starts with one spin played, which is the spin that brought the
    // feature.
    FreeSpinCount count(t.dice().sample(rng.next()));
    int hold = 0;
    std::uint64_t spins = 0, retriggers = 0;
    const AliasTable<SpinOutcome>& fresh = t.spin(0);
    for (;;) {
        // Most free spins hold nothing: a branch (rather than a look-up by the state) lets the
        // processor start on the next spin before this one's outcome is known.
        const std::uint64_t draw = rng.next();
        SpinOutcome o;
        if (hold == 0) [[likely]] {
            o = fresh.sample(draw);
        } else {
            o = t.spin(hold).sample(draw);
        }
        std::int64_t win = o.win;
        // The multiplier takes a second draw only when a WILD is in the winning run, so the draws
        // used per spin vary.
        if (o.flags & SpinOutcome::kWildInRun) win *= GameTables::multiplier(rng.next());
        if (total + win <= limit) total += win;
        ++spins;
        // The state this spin leaves is what the next free spin draws from. After the last spin it
        // is returned, so the paid games that follow keep those reels.
        hold = o.next;
        const bool retrigger = (o.flags & SpinOutcome::kTrigger) != 0;
        // A retriggering spin never ends the feature; its new dice are added before the next spin
        // is counted.
        if (count.countSpin(retrigger)) break;
        if (retrigger) {
            ++retriggers;
            count.award(t.dice().sample(rng.next()));
        }
    }
    return {static_cast<std::uint64_t>(total), spins, retriggers, hold};
}

// Every field is an exact sum or a maximum, so merging parts in any order gives the same totals.
void GameSums::add(const GameSums& o) {
    games += o.games;
    hits += o.hits;
    features += o.features;
    freeSpins += o.freeSpins;
    win += o.win;
    baseWin += o.baseWin;
    winSquares += o.winSquares;
    maxWin = std::max(maxWin, o.maxWin);
    for (int b = 0; b < kWinBins; ++b) featureWins[b] += o.featureWins[b];
}

GameTables::GameTables(const SpinCounter& counter, int mode, int lines)
    : mode_(mode), lines_(lines), holds_(counter) {
    // Only the lower bound on the mode is checked here; `checkConfig` restricts it to the game's
    // choices.
    if (mode < 1) throw std::invalid_argument("the payout mode must be 1 or more");
    if (lines < 1 || lines > counter.machine().lineCount()) throw std::invalid_argument("lines out of range");
    // One alias table per hold state; state 0 is nothing held.
    const int states = holds_.count();
    spins_.resize(states);
    for (int state = 0; state < states; ++state) {
        const StopChoice choice = holds_.choice(state);
        // Expected sizes are only starting hints; a map grows if more distinct outcomes arrive.
        WeightMap outcomes(state == 0 ? 1 << 16 : 1 << 10);
        WeightMap paid(state == 0 ? 1 << 12 : 16);
        // In state 0, a losing stop combination counts `mode` times and a winning one once, which
        // is the repeated redraw. With mode 4, a win has 1/4 chance to stand, so wins and losses
        // weigh 1 : 4. Held states always stand and weigh both as 1.
        const std::uint64_t loserWeight = state == 0 ? static_cast<std::uint64_t>(mode) : 1;
        counter.forEach(lines, choice, false, [&](const SpinGroup& g) {
            // Wins must stay below 2^31 because bit 31 of a paid key is the trigger flag.
            if (g.win >= (std::int64_t{1} << 31)) throw std::invalid_argument("a spin pays too much for the tables");
            const std::uint64_t weight = g.count * (g.win > 0 ? 1 : loserWeight);
            const bool trigger = g.scatters >= 3;
            const auto next = static_cast<std::uint64_t>(nextHoldState(state, g.stops));
            // Packs the outcome into one key: bits 0–31 hold the win, bit 32 the WILD in the run,
            // bit 33 the trigger, and bits 34 and up the next hold state. Equal outcomes merge and
            // their weights add.
            outcomes.add(static_cast<std::uint64_t>(g.win) | (std::uint64_t{g.wildInRun} << 32) |
                             (std::uint64_t{trigger} << 33) | (next << 34),
                         weight);
            // The paid table keys only on win and trigger, so outcomes differing only in WILD or
            // next state merge into one entry.
            if (state == 0) paid.add(static_cast<std::uint64_t>(g.win) | (trigger ? kTriggerBit : 0), weight);
        });
        std::vector<std::pair<SpinOutcome, std::uint64_t>> items;
        items.reserve(outcomes.size());
        // Unpacks each key by the same layout used when it was built.
        outcomes.forEach([&](std::uint64_t key, std::uint64_t weight) {
            SpinOutcome o;
            o.win = static_cast<std::uint32_t>(key);
            o.flags = static_cast<std::uint8_t>(((key >> 32) & 1 ? SpinOutcome::kWildInRun : 0) |
                                                ((key >> 33) & 1 ? SpinOutcome::kTrigger : 0));
            o.next = static_cast<std::uint16_t>(key >> 34);
            items.emplace_back(o, weight);
        });
        spins_[state] = AliasTable<SpinOutcome>(items);
        if (state == 0) {
            std::vector<std::pair<std::uint32_t, std::uint64_t>> paidItems;
            paid.forEach([&](std::uint64_t key, std::uint64_t weight) {
                paidItems.emplace_back(static_cast<std::uint32_t>(key), weight);
            });
            // Most likely first, so that the hot buckets share cache lines.
            std::sort(paidItems.begin(), paidItems.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
            paid_ = AliasTable<std::uint32_t>(paidItems);
        }
    }

    // Six dice: the number of ways to throw each total.
    constexpr auto ways = diceTotalWays();
    std::vector<std::pair<std::uint8_t, std::uint64_t>> diceItems;
    // Totals below 6 are skipped: six dice cannot throw them.
    for (std::size_t total = 6; total < ways.size(); ++total)
        diceItems.emplace_back(static_cast<std::uint8_t>(total), ways[total]);
    dice_ = AliasTable<std::uint8_t>(diceItems);

    // floor((mode−1)·2^64 / mode) in 128 bits. Mode 4 gives 3·2^62, so a draw falls below it with
    // probability 3/4; mode 1 gives 0, so nothing is set aside.
    setAsideBelow_ = static_cast<std::uint64_t>((static_cast<u128>(mode - 1) << 64) / static_cast<u128>(mode));
}

void playGames(const GameTables& t, std::uint64_t seed, std::uint64_t games, int bet, bool feature, GameSums& sums,
               std::atomic<std::uint64_t>* done) {
    Xoshiro256 rng(seed);
    const AliasTable<std::uint32_t> paid = t.paidSpin();
    // The squares of a stretch of games are summed in 64 bits, so a stretch is kept short enough
    // for the largest paid spin.
    std::uint64_t largest = 1;
    for (const auto& e : paid.entries())
        largest = std::max<std::uint64_t>({largest, e.own & ~GameTables::kTriggerBit, e.alias & ~GameTables::kTriggerBit});
    // Each paid spin adds at most largest² to `chunkSquares`, so a stretch of
    // floor((2^64−1)/largest²) spins cannot overflow 64 bits. The stretch is clamped to between 1
    // and `kChunk`. For example, a largest of 10,000 allows about 1.8·10^11 spins, so the stretch
    // is capped at 1,048,576.
    const std::uint64_t stretch = std::clamp<std::uint64_t>(~std::uint64_t{0} / (largest * largest), 1, kChunk);
    GameSums slow;
    std::uint64_t win = 0, hits = 0, maxWin = 0;
    u128 squares = 0;
    std::uint64_t i = 0;
    while (i < games) {
        const std::uint64_t start = i;
        const std::uint64_t end = std::min(games, i + stretch);
        std::uint64_t chunkSquares = 0;
        while (i < end) {
            const std::uint32_t o = paid.sample(rng.next());
            if (o & GameTables::kTriggerBit) [[unlikely]] {
                // Feature games go to `slow` and may count several games when holds chain. They
                // can carry `i` past `end`, which only ends the stretch early.
                i += featureGames(t, rng, o, games - i, bet, feature, slow);
                continue;
            }
            win += o;
            chunkSquares += static_cast<std::uint64_t>(o) * o;
            hits += o != 0;
            maxWin = std::max<std::uint64_t>(maxWin, o);
            ++i;
        }
        squares += chunkSquares;
        if (done) done->fetch_add(i - start, std::memory_order_relaxed);
    }
    GameSums fast;
    // The fast path saw no feature, so its `baseWin` equals its `win`, and its game count is
    // whatever `slow` did not play.
    fast.games = games - slow.games;
    fast.hits = hits;
    fast.win = win;
    fast.baseWin = win;
    fast.winSquares = squares;
    fast.maxWin = maxWin;
    fast.add(slow);
    // Everything so far is in coins per coin per line: the bet scales it.
    const auto b = static_cast<std::uint64_t>(bet);
    fast.win *= b;
    fast.baseWin *= b;
    fast.maxWin *= b;
    // Scaling by the bet comes last; squares scale by bet², e.g. 400 for bet 20. Counts and hits
    // are left unscaled.
    fast.winSquares *= static_cast<u128>(b * b);
    sums.add(fast);
}

std::uint64_t threadSeed(std::uint64_t seed, int index) {
    // Thread 0 keeps the seed, so a one-thread run draws exactly what `playGames` draws with that
    // seed; other indices are scrambled from it.
    if (index == 0) return seed;
    std::uint64_t z = seed ^ (0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(index));
    z = (z ^ (z >> 32)) * 0xD6E8FEB86659FD93ULL;
    z = (z ^ (z >> 32)) * 0xD6E8FEB86659FD93ULL;
    return z ^ (z >> 32);
}

void checkConfig(const SimulationConfig& c) {
    if (!isOneOf(c.mode, kModes)) throw std::invalid_argument("--mode must be 4, 3 or 1");
    if (!isOneOf(c.lines, kLineChoices)) throw std::invalid_argument("--lines must be 1, 5, 10, 15 or 25");
    if (!isOneOf(c.bet, kBetChoices)) throw std::invalid_argument("--bet must be 1, 2, 3, 5, 10 or 20");
    if (c.games < 1) throw std::invalid_argument("--games must be at least 1");
    if (c.threads < 1 || c.threads > 256) throw std::invalid_argument("--threads must be 1 to 256");
}

SimulationReport makeReport(const SimulationConfig& config, const GameSums& s) {
    SimulationReport r;
    r.config = config;
    r.games = s.games;
    r.features = s.features;
    r.freeSpins = s.freeSpins;
    r.hits = s.hits;
    r.maxWin = static_cast<std::int64_t>(s.maxWin);
    r.featureWins = s.featureWins;
    // With no games only the counts are filled, which avoids dividing by zero.
    if (s.games == 0) return r;
    const long double stakes = static_cast<long double>(s.games) * config.lines * config.bet;
    const long double stake = static_cast<long double>(config.lines) * config.bet;
    const long double mean = static_cast<long double>(s.win) / stakes;
    // The sum of squared coin wins divided by games·stake² is the mean squared return per game, in
    // stakes.
    const long double meanSquare = static_cast<long double>(s.winSquares) / stakes / stake;
    // Clamped at 0 so that rounding cannot make the variance negative before the square root.
    const long double variance = std::max(0.0L, meanSquare - mean * mean);
    r.rtp = static_cast<double>(mean);
    r.sd = static_cast<double>(std::sqrt(variance));
    // The normal-approximation 95% half-width is 1.96·sd/√games.
    const double halfWidth = 1.959963984540054 * r.sd / std::sqrt(static_cast<double>(s.games));
    r.rtpCiLow = r.rtp - halfWidth;
    r.rtpCiHigh = r.rtp + halfWidth;
    r.baseRtp = static_cast<double>(static_cast<long double>(s.baseWin) / stakes);
    r.featureRtp = r.rtp - r.baseRtp;
    r.volatilityIndex = 1.645 * r.sd;
    r.hitFrequency = static_cast<double>(s.hits) / static_cast<double>(s.games);
    r.featureFrequency = static_cast<double>(s.features) / static_cast<double>(s.games);
    r.freeSpinsPerFeature = s.features ? static_cast<double>(s.freeSpins) / static_cast<double>(s.features) : 0;
    return r;
}

namespace {

// Splits the games over the threads (thread i plays a fixed share with its own seed) and waits,
// keeping the progress line.
template <class Play>
GameSums runThreads(const SimulationConfig& c, const std::string& what, Play&& play) {
    std::vector<GameSums> parts(c.threads);
    std::atomic<std::uint64_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    int running = c.threads;
    std::vector<std::thread> workers;
    for (int i = 0; i < c.threads; ++i) {
        // Thread i plays from floor(games·i/threads) to floor(games·(i+1)/threads), computed in
        // 128 bits. The shares sum exactly to `games`; for 10 games on 3 threads they are 3, 3 and
        // 4.
        const auto from = static_cast<std::uint64_t>(static_cast<u128>(c.games) * i / c.threads);
        const auto to = static_cast<std::uint64_t>(static_cast<u128>(c.games) * (i + 1) / c.threads);
        workers.emplace_back([&, i, from, to] {
            play(threadSeed(c.seed, i), to - from, parts[i], done);
            // The decrement is made under the mutex so the waiting predicate cannot miss the last
            // thread finishing.
            const std::lock_guard lock(mutex);
            --running;
            finished.notify_all();
        });
    }
    ProgressLine progress(c.progress, what);
    {
        std::unique_lock lock(mutex);
        // Wakes at least every 100 ms to refresh the progress line, and unlocks meanwhile so a
        // finishing worker is not held up.
        while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
            lock.unlock();
            progress.update(done.load(), c.games);
            lock.lock();
        }
    }
    for (auto& w : workers) w.join();
    progress.finish();
    GameSums total;
    for (const GameSums& p : parts) total.add(p);
    return total;
}

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

SimulationReport simulate(const SpinCounter& counter, const SimulationConfig& c) {
    // Only basic bounds are checked here; the game's own choices are checked by `checkConfig`.
    if (c.threads < 1 || c.games < 1 || c.bet < 1) throw std::invalid_argument("bad simulation settings");
    const auto setupStart = std::chrono::steady_clock::now();
    // The tables are built once, timed apart from the play, and shared by every thread.
    const GameTables tables(counter, c.mode, c.lines);
    const double setup = secondsSince(setupStart);
    const auto start = std::chrono::steady_clock::now();
    const GameSums sums = runThreads(c, "simulate", [&](std::uint64_t seed, std::uint64_t games, GameSums& part,
                                                        std::atomic<std::uint64_t>& done) {
        playGames(tables, seed, games, c.bet, c.feature, part, &done);
    });
    SimulationReport r = makeReport(c, sums);
    r.setupSeconds = setup;
    r.seconds = secondsSince(start);
    r.gamesPerSecond = r.seconds > 0 ? static_cast<double>(r.games) / r.seconds : 0;
    return r;
}

SimulationReport simulate(const SimulationConfig& config) {
    checkConfig(config);
    // Built on the first call; the language makes this initialization happen once even if several
    // threads call at the same time.
    static const SpinCounter counter(Machine::game());
    return simulate(counter, config);
}

SimulationReport referenceSimulate(const SimulationConfig& c) {
    checkConfig(c);
    if (!c.feature) throw std::invalid_argument("the reference always plays the feature");
    const auto start = std::chrono::steady_clock::now();
    const GameSums sums = runThreads(c, "reference", [&](std::uint64_t seed, std::uint64_t games, GameSums& s,
                                                         std::atomic<std::uint64_t>& done) {
        Xoshiro256 rng(seed);
        // The reels carry over from game to game: a feature's last WILD holds its reel on the next.
        Reels reels;
        Bet bet;
        bet.linesplayed = static_cast<i16>(c.lines);
        bet.betperline = static_cast<i16>(c.bet);
        PlayerRecord record;
        record.machinepay = static_cast<i16>(c.mode);
        for (std::uint64_t i = 0; i < games; ++i) {
            // The books only count; emptied each game so that they never fill up.
            record.bank = 1'000'000;
            record.total = record.wager = record.games = 0;
            const GameResult g = playPaidGame(reels, bet, record, rng);
            const auto total = static_cast<std::uint64_t>(g.feature ? g.featureWin : g.baseWin);
            ++s.games;
            s.win += total;
            s.baseWin += static_cast<std::uint64_t>(g.baseWin);
            s.winSquares += static_cast<u128>(total) * total;
            s.hits += total > 0;
            s.maxWin = std::max(s.maxWin, total);
            s.features += g.feature;
            s.freeSpins += static_cast<std::uint64_t>(g.freeSpins);
            // Progress is reported in steps of 65,536 games; a remainder below a full step is not
            // added to `done`.
            if ((i & 0xFFFF) == 0xFFFF) done.fetch_add(0x10000, std::memory_order_relaxed);
        }
    });
    SimulationReport r = makeReport(c, sums);
    r.seconds = secondsSince(start);
    r.gamesPerSecond = r.seconds > 0 ? static_cast<double>(r.games) / r.seconds : 0;
    return r;
}

}  // namespace kivra::par
