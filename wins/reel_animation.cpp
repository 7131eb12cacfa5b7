// SPDX-License-Identifier: GPL-3.0-or-later
#include "wins/reel_animation.h"

namespace kivra {

// Looks up the speed table: step in twips per move, sweeps per stopping phase, and four base
// pauses. For example, speed 4 gives a step of 800, 3 sweeps and pauses 13, 15, 17, 18. Any
// unlisted value gets a step of 1200 and 10 sweeps.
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
    // The references are kept, not copied, so result, reels and sink must outlive run().
    Animation(const SpinResult& result, const Reels& reels, bool freeSpins, int reelspeed, ReelAnimationSink& sink)
        : result_(result), reels_(reels), freeSpins_(freeSpins), sink_(sink), speed_(reelSpeedFor(reelspeed)),
          // A speed outside the table runs as speed 1, pauses included.
          extra_(reelSpeedFor(reelspeed).step == 1200 ? 1 : reelspeed) {}

    void run() {
        // Phase 1: every reel scrolls; reel 1 runs 600 twips ahead.
        for (int n = 0; n < 6; ++n) {
            // Phase 1 sweeps over reel 1's resting place, and every moving reel follows those same
            // positions.
            forEachSweepPosition(1, [&](i32 p) {
                sink_.moveReel(1, p + 600);
                for (int r = 2; r <= 4; ++r)
                    if (moves(r)) sink_.moveReel(r, p);
                // Reel 5 is never held, so it always moves.
                sink_.moveReel(5, p);
                sink_.pause(speed_.delays[0] + extra_);
            });
        }
        stopReel(1);
        // Phases 2 to 5: reel k eases back into place while reel k + 1 runs ahead.
        for (int k = 1; k <= 4; ++k) {
            for (int n = 0; n < speed_.repeats; ++n) {
                forEachSweepPosition(k + 1, [&](i32 p) {
                    // ease_ grows by 60 per move until it reaches 600. That takes ten moves to
                    // bring reel k from restingTop_ (reeltop + 600) down to its reeltop.
                    if (ease_ < 600) {
                        ease_ += 60;
                        if (moves(k)) sink_.moveReel(k, restingTop_ - ease_);
                    }
                    if (moves(k + 1)) sink_.moveReel(k + 1, p + 600);
                    for (int r = k + 2; r <= 5; ++r)
                        if (moves(r)) sink_.moveReel(r, p);
                    // Pause index by phase: k=1 uses delays[1], k=2 uses delays[2], and k=3 and
                    // k=4 both use delays[3].
                    sink_.pause(speed_.delays[k == 1 ? 1 : k == 2 ? 2 : 3] + extra_);
                });
            }
            // This resets restingTop_ and ease_, so the reel just stopped becomes the easing reel
            // of the next phase.
            stopReel(k + 1);
        }
        // Phase 6: reel 5 eases in by 50 twips a move.
        for (int b = 0; b <= 600; b += 50) {
            sink_.moveReel(5, restingTop_ - b);
            sink_.pause(speed_.delays[3] + extra_);
        }
    }

private:
    // A held reel among 2..4 stands still. Reels 1 and 5 always move.
    bool moves(int r) const { return r < 2 || r > 4 || reels_.held[r] < 1; }

    template <class F>
    void forEachSweepPosition(int r, F&& f) {
        // Positions run from top − 4050 up to top. With step 1200: top−4050, −2850, −1650, −450,
        // which is four moves that never reach top itself.
        const i32 top = result_.reeltop[r];
        for (i32 p = top - 4050; p <= top; p += speed_.step) f(p);
    }

    // The easing start is set before the free-spin return, so reels still ease in silently.
    void stopReel(int r) {
        restingTop_ = result_.reeltop[r] + 600;
        ease_ = 0;
        if (freeSpins_) return;  // the free spins turn silently
        // A held reel gets no stop sound.
        if (moves(r)) sink_.sound(Sound::reelstopsound);
        // A SCATTER on reels 1 to 3 always sounds. On reels 4 and 5 it sounds only once at least
        // two have landed. The sound is picked by reel number, so entry 0 is never used.
        if (result_.scattercell[r] > 0 && (r <= 3 || result_.scattercount >= 2)) {
            static constexpr Sound kScatterSounds[6] = {Sound::scattersound1, Sound::scattersound1,
                                                        Sound::scattersound2, Sound::scattersound3,
                                                        Sound::scattersound4, Sound::scattersound5};
            sink_.sound(kScatterSounds[r]);
        }
    }

    const SpinResult& result_;
    const Reels& reels_;
    bool freeSpins_;
    ReelAnimationSink& sink_;
    ReelSpeed speed_;
    int extra_;
    i32 restingTop_ = 0;
    int ease_ = 0;
};

}  // namespace

void runReelAnimation(const SpinResult& result, const Reels& reels, bool freeSpins, int reelspeed,
                      ReelAnimationSink& sink) {
    Animation(result, reels, freeSpins, reelspeed, sink).run();
}

// Runs the same animation into a recording sink, so the plan matches the on-screen sequence step
// for step.
std::vector<AnimationStep> reelAnimationPlan(const SpinResult& result, const Reels& reels, bool freeSpins,
                                             int reelspeed) {
    struct Recorder final : ReelAnimationSink {
        std::vector<AnimationStep> steps;
        void moveReel(int reel, i32 top) override { steps.push_back({AnimationStep::Move, reel, top, 0, {}}); }
        void pause(int ms) override { steps.push_back({AnimationStep::Pause, 0, 0, ms, {}}); }
        void sound(Sound s) override { steps.push_back({AnimationStep::Play, 0, 0, 0, s}); }
    } recorder;
    runReelAnimation(result, reels, freeSpins, reelspeed, recorder);
    return std::move(recorder.steps);
}

}  // namespace kivra
