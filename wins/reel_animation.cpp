#include "wins/reel_animation.h"

namespace kivra {

ReelSpeed reelSpeedFor(int reelspeed) {
    switch (reelspeed) {
        case 2: return {1000, 4, {15, 16, 17, 18}};
        case 4: return {800, 3, {13, 15, 17, 18}};
        case 8: return {600, 3, {13, 15, 17, 18}};
        case 10: return {400, 3, {13, 15, 17, 18}};
        default: return {1200, 10, {13, 13, 13, 13}};
    }
}

namespace {

class Animation {
public:
    Animation(MachineState& st, int reelspeed, ReelAnimationSink& sink)
        : st_(st), sink_(sink), speed_(reelSpeedFor(reelspeed)),
          // A speed outside the table runs as speed 1, pauses included.
          extra_(reelSpeedFor(reelspeed).step == 1200 ? 1 : reelspeed) {}

    void run() {
        // Phase 1: every reel scrolls; reel 1 runs 600 twips ahead.
        for (int n = 0; n < 6; ++n) {
            forEachSweepPosition(1, [&](i32 p) {
                sink_.moveReel(1, p + 600);
                for (int r = 2; r <= 4; ++r) {
                    if (moves(r)) sink_.moveReel(r, p);
                    else st_.holdpending[r] = 0;
                }
                sink_.moveReel(5, p);
                sink_.pause(speed_.delays[0] + extra_);
            });
        }
        stopReel(1);
        // Phases 2 to 5: reel k eases back into place while reel k + 1 runs ahead.
        for (int k = 1; k <= 4; ++k) {
            for (int n = 0; n < speed_.repeats; ++n) {
                forEachSweepPosition(k + 1, [&](i32 p) {
                    if (ease_ < 600) {
                        ease_ += 60;
                        if (moves(k)) sink_.moveReel(k, restingTop_ - ease_);
                    }
                    if (moves(k + 1)) sink_.moveReel(k + 1, p + 600);
                    for (int r = k + 2; r <= 5; ++r)
                        if (moves(r)) sink_.moveReel(r, p);
                    sink_.pause(speed_.delays[k == 1 ? 1 : k == 2 ? 2 : 3] + extra_);
                });
            }
            stopReel(k + 1);
        }
        // Phase 6: reel 5 eases in by 50 twips a move.
        for (int b = 0; b <= 600; b += 50) {
            sink_.moveReel(5, restingTop_ - b);
            sink_.pause(speed_.delays[3] + extra_);
        }
        for (int r = 2; r <= 4; ++r) st_.held[r] = 0;
    }

private:
    bool moves(int r) const { return r < 2 || r > 4 || st_.held[r] < 1; }

    template <class F>
    void forEachSweepPosition(int r, F&& f) {
        const i32 top = st_.reeltop[r];
        for (i32 p = top - 4050; p <= top; p += speed_.step) f(p);
    }

    void stopReel(int r) {
        restingTop_ = st_.reeltop[r] + 600;
        ease_ = 0;
        if (st_.freespinmode == -1) return;  // the free spins turn silently
        if (moves(r)) sink_.sound(Sound::reelstopsound);
        if (st_.scattercell[r] > 0 && (r <= 3 || st_.scattercount >= 2)) {
            static constexpr Sound kScatterSounds[6] = {Sound::scattersound1, Sound::scattersound1,
                                                        Sound::scattersound2, Sound::scattersound3,
                                                        Sound::scattersound4, Sound::scattersound5};
            sink_.sound(kScatterSounds[r]);
        }
    }

    MachineState& st_;
    ReelAnimationSink& sink_;
    ReelSpeed speed_;
    int extra_;
    i32 restingTop_ = 0;
    int ease_ = 0;
};

}  // namespace

void runReelAnimation(MachineState& st, int reelspeed, ReelAnimationSink& sink) {
    Animation(st, reelspeed, sink).run();
}

}  // namespace kivra
