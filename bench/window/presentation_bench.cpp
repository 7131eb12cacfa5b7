// What the reel animation and the win-line display cost on screen.
//
//   build/bench/presentation_bench            (offscreen, or on $DISPLAY when set)
//
// AnimationMove: moving the five strips and painting the window, once per animation pause.
// WinLineTick: one tick of the win-line display (without its 150 ms pause) and its paint.
// WholeAnimation/speed: a whole spin animation in real time, pauses included: it must last the
// sum of its pauses (2758 ms at speed 1, 5446 ms at speed 10) within a few per cent.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>

#include "platform/desktop_platform.h"
#include "core/kivra_window.h"
#include "embedded_assets.h"
#include "wins/reel_animation.h"

namespace {

using namespace kivra;

// The desktop platform with a store of its own, so that benchmarks leave the player's alone.
struct Game {
    DesktopPlatform platform;
    SharedValues shared;
    std::unique_ptr<Kivra> window;
    Game() {
        window = std::make_unique<Kivra>(platform, shared);
        window->show();
        QCoreApplication::processEvents();
    }
};

Game& game() {
    static Game g;
    return g;
}

void paintNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

void AnimationMove(benchmark::State& state) {
    Kivra& w = *game().window;
    i32 top = -20000;
    for (auto _ : state) {
        top = top < -40000 ? -20000 : top - 1200;
        for (int r = 1; r <= 5; ++r) w.setReelTop(r, top + (r == 1 ? 600 : 0));
        paintNow();
    }
}
BENCHMARK(AnimationMove)->Unit(benchmark::kMicrosecond);

void WinLineTick(benchmark::State& state) {
    Kivra& w = *game().window;
    MachineState& st = w.state();
    st.linesplayed = 25;
    for (int line = 1; line <= 25; line += 3) {
        st.winline[line] = static_cast<i16>(line);
        st.matchlength[line] = 5;
    }
    for (auto _ : state) {
        // The tick without its blocking pause: the line chosen, drawn and painted.
        w.tmrlineflash->start();
        w.drawWinLineTick();
        paintNow();
    }
    w.tmrlineflash->stop();
}
BENCHMARK(WinLineTick)->Unit(benchmark::kMicrosecond);

void WholeAnimation(benchmark::State& state) {
    Kivra& w = *game().window;
    MachineState& st = w.state();
    const int speed = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int r = 1; r <= 5; ++r) st.reeltop[r] = -1875 * (3 + 4 * r);
        QElapsedTimer clock;
        clock.start();
        struct Real final : ReelAnimationSink {
            Kivra& w;
            explicit Real(Kivra& k) : w(k) {}
            void moveReel(int reel, i32 top) override { w.setReelTop(reel, top); }
            void pause(int ms) override { w.platform().pause(ms); }
            void sound(Sound) override {}
        } sink(w);
        runReelAnimation(st, speed, sink);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
    state.counters["pause_sum_ms"] = speed == 1 ? 2758 : speed == 10 ? 5446 : 0;
}
BENCHMARK(WholeAnimation)->Arg(1)->Arg(10)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    game().window.reset();
    return 0;
}
