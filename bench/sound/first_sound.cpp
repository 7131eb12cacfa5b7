// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a sound the game starts reaches the sound device: from the call that starts it to the
// moment the device's buffer is filled with its first samples (the output's own record of that
// moment). Uses the machine's sound device, or SDL's dummy device where there is none.
//
//   first_sound [--plays N]     (default 40)
//
// Opens the sound output as the game does at start-up, plays the start-up jingle at once (the
// first sound of a session), then the click N times at unrelated moments, each from where it lies
// in the program as the game plays it, and prints the jingle's delay and the median and the
// longest of the clicks', in milliseconds.
#include <QCoreApplication>
#include <QResource>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "assets/embedded_assets.h"
#include "core/sound_catalogue.h"
#include "platform/sdl_sound.h"

namespace {

using Clock = std::chrono::steady_clock;

// The time from the call to the device taking the sound's first samples, in ms; -1 if it never did.
double delayOf(kivra::SdlSoundOutput& out, kivra::Sound sound, int waitMs) {
    const QResource r(QStringLiteral(":/sounds/device/RESOURCE_ID_%1.wav").arg(kivra::resourceNumber(sound)));
    const Clock::time_point call = Clock::now();
    out.playLasting(r.data(), static_cast<std::size_t>(r.size()), false);
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    const Clock::time_point heard = out.lastStartHeard();
    return heard < call ? -1 : std::chrono::duration<double, std::milli>(heard - call).count();
}

}  // namespace

int main(int argc, char** argv) {
    int plays = 40;
    for (int i = 1; i + 1 < argc; i += 2)
        if (!std::strcmp(argv[i], "--plays")) plays = std::max(1, std::atoi(argv[i + 1]));
    QCoreApplication app(argc, argv);
    kivra::initEmbeddedAssets();
    kivra::SdlSoundOutput out;
    if (!out.available()) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::fputs("first_sound: no sound device, timing SDL's dummy device\n", stderr);
    }
    kivra::SdlSoundOutput dummy;
    kivra::SdlSoundOutput& output = out.available() ? out : dummy;
    const double jingle = delayOf(output, kivra::Sound::winsound1, 300);
    std::mt19937 pick(7);
    std::vector<double> clicks;
    for (int i = 0; i < plays; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(pick() % 30000));
        clicks.push_back(delayOf(output, kivra::Sound::clicksound, 100));
    }
    std::sort(clicks.begin(), clicks.end());
    if (jingle < 0 || clicks.front() < 0) {
        std::fputs("first_sound: a sound never reached the device\n", stderr);
        return 1;
    }
    std::printf("first sound (start-up jingle): %.1f ms\n", jingle);
    std::printf("click, %zu plays: median %.1f ms, longest %.1f ms\n", clicks.size(), clicks[clicks.size() / 2],
                clicks.back());
    return 0;
}
