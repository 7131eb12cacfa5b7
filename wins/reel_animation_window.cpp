// The reel animation on screen: every move is painted before its pause begins.
#include "core/kivra_window.h"
#include "wins/reel_animation.h"

namespace kivra {

namespace {

class WindowReels final : public ReelAnimationSink {
public:
    explicit WindowReels(Kivra& w) : w_(w) {}
    void moveReel(int reel, i32 top) override { w_.setReelTop(reel, top); }
    void pause(int ms) override { w_.platform().pause(ms); }
    void sound(Sound s) override { w_.PlaySoundBuffer(s); }

private:
    Kivra& w_;
};

}  // namespace

void Kivra::animateReels() {
    WindowReels sink(*this);
    runReelAnimation(st_, sv_.reelspeed, sink);
}

}  // namespace kivra
