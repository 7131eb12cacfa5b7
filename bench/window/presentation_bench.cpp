// SPDX-License-Identifier: GPL-3.0-or-later
// What the reel animation and the win-line display cost on screen, and how long a spin lasts.
//
//   build/bench/presentation_bench            (offscreen, or on $DISPLAY when set)
//
// AnimationMove: moving the five strips and painting the window, once per animation pause.
// WinLineTick: one tick of the win-line display and its paint.
// WholeAnimation/speed/busy: a whole spin in real time, driven by the game's own clock on the event
// loop, with `busy` other processes spinning on the machine's cores meanwhile. Every move of the
// animation must reach the screen before its pause begins, however busy the machine, so a spin
// lasts at least the sum of its pauses and runs late rather than skip a move. Reported per spin:
//   moves            the places the reels were moved to, each followed by a pause (or the last)
//   moves_unpainted  of those, the ones no frame of the window showed: must be 0
//   frames           frames the window painted with the reels in a new place
//   shortest_on_ms   the shortest time a move stood on screen before the next one
//   longest_still_ms the longest time between two such frames
//   pause_sum_ms     the sum of the animation's pauses, and late_ms how far past it the spin ran
// The counts are a spin's average; the times the worst of the spins.
// WinLineDisplay/busy: the winning lines flashing in real time, likewise loaded; every tick of the
// display must reach the screen before its hold begins.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "assets/embedded_assets.h"
#include "platform/desktop_platform.h"
#include "platform/qsettings_store.h"
#include "platform/timeline_clock.h"
#include "session/player_record.h"
#include "tests/support/screen_frames.h"
#include "views/main_window.h"
#include "wins/reel_animation.h"

namespace {

using namespace kivra;

// Every spin lands on the same stops.
class SameStops final : public RandomSource {
public:
    explicit SameStops(std::array<int, 5> stops) : stops_(stops) {}
    double draw() override { return (stops_[next_++ % 5] - 0.5) / 22; }

private:
    std::array<int, 5> stops_;
    int next_ = 0;
};

constexpr std::array<int, 5> kLosing = {2, 6, 1, 1, 1};   // a spin that is its animation and nothing more
constexpr std::array<int, 5> kWinning = {1, 1, 9, 1, 1};  // wins on several lines

// The desktop's sound, message boxes and screen, with a store of its own and the stops above.
class BenchPlatform final : public Platform {
public:
    explicit BenchPlatform(std::array<int, 5> stops) : store_(dir_.filePath("kivraslot.conf")), stops_(stops) {}
    RandomSource& random() override { return stops_; }
    SettingsStore& store() override { return store_; }
    void playSound(Sound, bool) override {}
    MsgResult message(const std::string&, const std::string&, MsgIcon, MsgButtons, MsgResult) override {
        return MsgResult::Ok;
    }
    void notify(const std::string&, const std::string&, MsgIcon) override {}
    void changeScreenSize(int, int) override {}
    void restoreScreenSize() override {}
    int logicalDpi() override { return 96; }

private:
    QTemporaryDir dir_;
    QSettingsStore store_;
    SameStops stops_;
};

// A game on screen whose player has plenty of credit, "Dream Machine !!" (no redraws) and the
// given reel speed.
struct Game {
    BenchPlatform platform;
    std::unique_ptr<Kivra> window;
    std::unique_ptr<TimelineClock> clock;
    Game(int reelspeed, std::array<int, 5> stops) : platform(stops) {
        PlayerRecord r;
        r.bank = 1'000'000'000;
        r.machinepay = 1;
        r.reelspeed = static_cast<i16>(reelspeed);
        savePlayerRecord(r, 1, platform.store());
        window = std::make_unique<Kivra>(platform);
        window->load();
        clock = std::make_unique<TimelineClock>(window->session().timeline());
        QCoreApplication::processEvents();
    }
};

void paintNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

// Lets the game run on the system's clock until the spin under way has been settled.
void waitForTheSpin(const Session& session) {
    while (session.phase() == Phase::Spinning) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void AnimationMove(benchmark::State& state) {
    Game game(1, kLosing);
    ReelsView& reels = game.window->reels();
    i32 top = -20000;
    for (auto _ : state) {
        top = top < -40000 ? -20000 : top - 1200;
        for (int r = 1; r <= 5; ++r) reels.reel[r]->move(0, px(top + (r == 1 ? 600 : 0)));
        paintNow();
    }
}
BENCHMARK(AnimationMove)->Unit(benchmark::kMicrosecond);

void WinLineTick(benchmark::State& state) {
    Game game(1, kWinning);
    Session& session = game.window->session();
    // A spin that wins on several lines, on show.
    session.pressBet(1);
    waitForTheSpin(session);
    game.clock.reset();  // from here the benchmark drives the clock itself
    Timeline& timeline = session.timeline();
    const auto flash = *timeline.timerNamed("tmrlineflash");
    for (auto _ : state) {
        // One tick of the display, drawn and painted, without waiting for its hold.
        timeline.start(flash);
        timeline.runUntil(timeline.now() + 100);
        timeline.hurry();
        paintNow();
    }
}
BENCHMARK(WinLineTick)->Unit(benchmark::kMicrosecond);

// Processes that keep the machine's cores busy for as long as they live.
class BusyProcesses {
public:
    explicit BusyProcesses(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                volatile unsigned long n = 0;
                for (;;) n = n + 1;
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~BusyProcesses() {
        for (pid_t pid : pids_) kill(pid, SIGKILL);
        for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

private:
    std::vector<pid_t> pids_;
};

void WholeAnimation(benchmark::State& state) {
    const int speed = static_cast<int>(state.range(0));
    Game game(speed, kLosing);
    Session& session = game.window->session();
    test::ScreenFrames frames(*game.window, test::ScreenFrames::reelTops(*game.window));
    BusyProcesses busy(static_cast<int>(state.range(1)));
    double moves = 0, unpainted = 0, painted = 0, longestStill = 0, late = 0, pauseSum = 0;
    double shortestOn = 1e9;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        frames.record(true);
        session.pressBet(1);
        game.window->render();
        frames.noteState();
        waitForTheSpin(session);
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
        // Whatever the spin still had to paint is painted now.
        paintNow();
        frames.record(false);

        Reels unheld;
        double sum = 0;
        for (const AnimationStep& s : reelAnimationPlan(session.result(), unheld, false, speed))
            if (s.kind == AnimationStep::Pause) sum += s.ms;
        pauseSum = sum;
        moves += static_cast<double>(frames.states().size());
        unpainted += static_cast<double>(frames.states().size() - frames.statesShown());
        painted += static_cast<double>(frames.frames().size());
        longestStill = std::max(longestStill, frames.longestStillNs() / 1e6);
        const std::vector<std::int64_t> on = frames.nsOnScreen();
        for (std::size_t m = 0; m + 1 < on.size(); ++m)
            if (on[m] >= 0) shortestOn = std::min(shortestOn, on[m] / 1e6);
        late = std::max(late, ms - sum);
    }
    const double spins = static_cast<double>(state.iterations());
    state.counters["moves"] = moves / spins;
    state.counters["moves_unpainted"] = unpainted / spins;
    state.counters["frames"] = painted / spins;
    state.counters["shortest_on_ms"] = shortestOn;
    state.counters["longest_still_ms"] = longestStill;
    state.counters["pause_sum_ms"] = pauseSum;
    state.counters["late_ms"] = late;
}
BENCHMARK(WholeAnimation)
    ->ArgNames({"speed", "busy"})
    ->ArgsProduct({{1, 10}, {0, 2}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The winning lines flashing after a spin, for three seconds of real time, with `busy` other
// processes spinning meanwhile. Each tick of the display must reach the screen before its hold
// begins. Reported: ticks (the looks the display took), ticks_unpainted (must be 0), and the
// shortest time a look stood on screen (each tick holds the game 150 ms).
void WinLineDisplay(benchmark::State& state) {
    Game game(1, kWinning);
    Session& session = game.window->session();
    test::ScreenFrames frames(*game.window, test::ScreenFrames::winLines(*game.window));
    BusyProcesses busy(static_cast<int>(state.range(0)));
    double ticks = 0, unpainted = 0, shortestOn = 1e9;
    for (auto _ : state) {
        session.pressBet(1);
        game.window->render();
        waitForTheSpin(session);
        frames.record(true);
        frames.noteState();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        frames.record(false);
        ticks += static_cast<double>(frames.states().size());
        unpainted += static_cast<double>(frames.states().size() - frames.statesShown());
        const std::vector<std::int64_t> on = frames.nsOnScreen();
        for (std::size_t t = 1; t + 1 < on.size(); ++t)  // the first and last looks stood only partly
            if (on[t] >= 0) shortestOn = std::min(shortestOn, on[t] / 1e6);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ticks"] = ticks / runs;
    state.counters["ticks_unpainted"] = unpainted / runs;
    state.counters["shortest_on_ms"] = shortestOn;
}
BENCHMARK(WinLineDisplay)
    ->ArgNames({"busy"})
    ->Arg(0)
    ->Arg(2)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kivra::initEmbeddedAssets();
    kivra::registerGameFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
