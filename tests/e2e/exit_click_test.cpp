// SPDX-License-Identifier: GPL-3.0-or-later
// The real game's last sound: leaving plays the 60 ms click, and the program lets it reach the
// sound device whole before it closes the device. What reaches the device is recorded by SDL's
// disk driver, which takes the samples in real time as a sound card would.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/wav_bytes.h"
#include "platform/sdl_sound.h"
#include "support/game_process.h"

namespace kivra {
namespace {

using Samples = std::vector<std::int16_t>;

Samples samplesIn(const QByteArray& bytes) {
    Samples s(static_cast<std::size_t>(bytes.size()) / 2);
    std::memcpy(s.data(), bytes.constData(), s.size() * 2);
    return s;
}

TEST(ExitClick, IsHeardWhole) {
    const std::vector<std::uint8_t> wav = audiotest::embeddedSound(Sound::clicksound, true);
    const std::optional<WavSound> click = parseWav(wav.data(), wav.size());
    ASSERT_TRUE(click.has_value()) << "the click's device copy is missing";
    ASSERT_TRUE(inDeviceFormat(*click));
    const Samples clickSamples(reinterpret_cast<const std::int16_t*>(click->data),
                               reinterpret_cast<const std::int16_t*>(click->data) + click->dataBytes / 2);
    ASSERT_GT(clickSamples.size(), 2000u) << "60 ms at 44.1 kHz";

    // Each way the system or the player ends the game; a few times, as a click cut short is a
    // matter of timing.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        test::GameHome home;
        home.store("[player1]\nsoundonoff=-1\n");
        const QString audio = home.path() + "/audio.raw";
        QProcessEnvironment env = home.environment();
        env.insert("SDL_AUDIODRIVER", "disk");
        env.insert("SDL_DISKAUDIOFILE", audio);
        QProcess game;
        ASSERT_TRUE(test::startGame(game, env));
        ASSERT_TRUE(test::waitUntil([&] { return test::catches(game.processId(), SIGTERM); }, 30000));
        QThread::msleep(800);  // the start-up sound (0.24 s) is over
        game.terminate();      // leaves as "&exit" does, with its click
        ASSERT_TRUE(game.waitForFinished(20000));
        ASSERT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();

        QFile file(audio);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const Samples heard = samplesIn(file.readAll());
        const Samples start(clickSamples.begin(), clickSamples.begin() + 64);
        const auto at = std::search(heard.begin(), heard.end(), start.begin(), start.end());
        ASSERT_NE(at, heard.end()) << "the click never reached the device";
        const std::size_t got = static_cast<std::size_t>(
            std::mismatch(at, heard.end(), clickSamples.begin(), clickSamples.end()).second - clickSamples.begin());
        EXPECT_EQ(got, clickSamples.size()) << "heard " << got * 1000 / SdlSoundOutput::kDeviceRate << " ms of the "
                                            << clickSamples.size() * 1000 / SdlSoundOutput::kDeviceRate << " ms click";
    }
}

}  // namespace
}  // namespace kivra
