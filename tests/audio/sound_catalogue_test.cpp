// SPDX-License-Identifier: GPL-3.0-or-later
// The embedded sounds: each one in its catalogue format and length, at a healthy level, the
// shared win jingle, the seamless free-spin loop and the pitch ladders of the scatter chimes and
// the die tones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <complex>
#include <ostream>
#include <string>
#include <vector>

#include "audio/wav_bytes.h"
#include "core/sound_catalogue.h"
#include "platform/sdl_sound.h"

#include <QResource>

namespace kivra {

void PrintTo(const SoundFormat& f, std::ostream* os) { *os << f.name; }

namespace {

using audiotest::embeddedSound;
using audiotest::le16;
using audiotest::le32;
using audiotest::samplesOf;
using audiotest::tag;

const SoundFormat& formatOf(Sound sound) {
    return *std::find_if(kSoundCatalogue.begin(), kSoundCatalogue.end(),
                         [&](const SoundFormat& f) { return f.sound == sound; });
}

class EmbeddedSound : public ::testing::TestWithParam<SoundFormat> {};

TEST_P(EmbeddedSound, HasItsCatalogueFormatAndLength) {
    const SoundFormat& f = GetParam();
    const std::vector<std::uint8_t> wav = embeddedSound(f.sound);
    ASSERT_GE(wav.size(), 44u) << "not embedded";
    const std::uint8_t* p = wav.data();
    EXPECT_EQ(tag(p), "RIFF");
    EXPECT_EQ(le32(p + 4), wav.size() - 8);
    EXPECT_EQ(tag(p + 8), "WAVE");
    EXPECT_EQ(tag(p + 12), "fmt ");
    EXPECT_EQ(le32(p + 16), 16u);
    EXPECT_EQ(le16(p + 20), 1) << "uncompressed PCM";
    EXPECT_EQ(le16(p + 22), 1) << "mono";
    EXPECT_EQ(le32(p + 24), static_cast<std::uint32_t>(f.sampleRate));
    EXPECT_EQ(le32(p + 28), static_cast<std::uint32_t>(f.sampleRate * f.bitsPerSample / 8));
    EXPECT_EQ(le16(p + 32), f.bitsPerSample / 8);
    EXPECT_EQ(le16(p + 34), f.bitsPerSample);
    EXPECT_EQ(tag(p + 36), "data");
    const std::uint32_t dataBytes = le32(p + 40);
    EXPECT_EQ(44u + dataBytes, wav.size());
    const double ms = 1000.0 * dataBytes / (f.bitsPerSample / 8) / f.sampleRate;
    EXPECT_NEAR(ms, f.lengthMs, 10.0);
}

// The game plays a copy in the device's format: it must hold, sample for sample, what converting
// the recording while playing would give, and lie uncompressed so it is played where it lies.
TEST_P(EmbeddedSound, ItsDeviceCopyIsTheRecordingAsPlayingWouldConvertIt) {
    const SoundFormat& f = GetParam();
    const std::vector<std::uint8_t> recording = embeddedSound(f.sound);
    const std::vector<std::uint8_t> copy = embeddedSound(f.sound, true);
    const auto original = parseWav(recording.data(), recording.size());
    const auto device = parseWav(copy.data(), copy.size());
    ASSERT_TRUE(original && device);
    EXPECT_TRUE(inDeviceFormat(*device));
    const std::vector<std::int16_t> converted = deviceSamples(*original);
    ASSERT_EQ(device->dataBytes, converted.size() * 2);
    std::vector<std::int16_t> stored(converted.size());
    for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<std::int16_t>(le16(device->data + 2 * i));
    EXPECT_TRUE(stored == converted);
    EXPECT_EQ(QResource(QStringLiteral(":/sounds/device/RESOURCE_ID_%1.wav").arg(resourceNumber(f.sound))).compressionAlgorithm(),
              QResource::NoCompression);
}

TEST_P(EmbeddedSound, PeaksNearMinusThreeDecibelsWithoutClipping) {
    const SoundFormat& f = GetParam();
    const std::vector<std::uint8_t> wav = embeddedSound(f.sound);
    const std::vector<double> x = samplesOf(wav);
    ASSERT_FALSE(x.empty());
    double peak = 0.0;
    for (double v : x) peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(20.0 * std::log10(peak), -3.0, 1.0);
    // Full-scale codes would mean the mix hit the rails.
    const double top = f.bitsPerSample == 8 ? 127.0 / 128.0 : 32767.0 / 32768.0;
    EXPECT_LT(peak, top);
}

// Every sound but the free-spin loop, which has no ends.
std::vector<SoundFormat> oneShots() {
    std::vector<SoundFormat> out;
    for (const SoundFormat& f : kSoundCatalogue)
        if (f.sound != Sound::freespinloopsound) out.push_back(f);
    return out;
}

class OneShotSound : public ::testing::TestWithParam<SoundFormat> {};

TEST_P(OneShotSound, StartsAndEndsOnSilence) {
    const SoundFormat& f = GetParam();
    const std::vector<double> x = samplesOf(embeddedSound(f.sound));
    ASSERT_FALSE(x.empty());
    // Within two quantisation steps of zero: no click when the sound starts or stops.
    const double step = f.bitsPerSample == 8 ? 1.0 / 128.0 : 1.0 / 32768.0;
    EXPECT_LE(std::abs(x.front()), 2 * step);
    EXPECT_LE(std::abs(x.back()), 2 * step);
}

std::string nameOf(const ::testing::TestParamInfo<SoundFormat>& info) { return std::string(info.param.name); }

INSTANTIATE_TEST_SUITE_P(Catalogue, EmbeddedSound, ::testing::ValuesIn(kSoundCatalogue), nameOf);
INSTANTIATE_TEST_SUITE_P(Catalogue, OneShotSound, ::testing::ValuesIn(oneShots()), nameOf);

TEST(SoundCatalogue, WinsThreeAndFourShareOneJingle) {
    const std::vector<std::uint8_t> three = embeddedSound(Sound::winsound3);
    const std::vector<std::uint8_t> four = embeddedSound(Sound::winsound4);
    ASSERT_GT(three.size(), 44u);
    ASSERT_EQ(three.size(), four.size());
    EXPECT_TRUE(std::equal(three.begin() + 44, three.end(), four.begin() + 44));
}

// ---------------------------------------------------------------------------------------------
// The free-spin loop is played end to start over and over: the join must not click.

class FreeSpinLoop : public ::testing::Test {
protected:
    void SetUp() override {
        x = samplesOf(embeddedSound(Sound::freespinloopsound));
        ASSERT_GT(x.size(), 1000u);
    }
    // x[i] with the loop's wrap-around.
    double at(long long i) const {
        const auto n = static_cast<long long>(x.size());
        return x[static_cast<std::size_t>(((i % n) + n) % n)];
    }
    std::vector<double> x;
};

TEST_F(FreeSpinLoop, JoinIsNoRougherThanTheEndOfTheLoop) {
    // The first sample must follow the last one as the loop's own samples follow each other:
    // a step or a kink at the join is a click every time the loop comes round.
    const long long n = static_cast<long long>(x.size());
    const long long window = formatOf(Sound::freespinloopsound).sampleRate / 200;  // its last 5 ms
    const double jump = std::abs(at(n) - at(n - 1));
    const double bend = std::max(std::abs(at(n + 1) - 2 * at(n) + at(n - 1)), std::abs(at(n) - 2 * at(n - 1) + at(n - 2)));
    double endJump = 0.0, endBend = 0.0;
    for (long long i = n - window; i < n - 1; ++i) {
        endJump = std::max(endJump, std::abs(at(i) - at(i - 1)));
        endBend = std::max(endBend, std::abs(at(i + 1) - 2 * at(i) + at(i - 1)));
    }
    EXPECT_LE(jump, endJump);
    EXPECT_LE(bend, endBend);
}

TEST_F(FreeSpinLoop, KeepsItsLevelAcrossTheJoin) {
    // A loop faded out and in at its ends would dip every 7.8 s.
    auto rms = [&](long long from, long long count) {
        double s = 0.0;
        for (long long i = from; i < from + count; ++i) s += at(i) * at(i);
        return std::sqrt(s / static_cast<double>(count));
    };
    const long long n = static_cast<long long>(x.size());
    const long long tenth = formatOf(Sound::freespinloopsound).sampleRate / 10;
    const double whole = rms(0, n);
    EXPECT_GT(rms(0, tenth), 0.5 * whole);
    EXPECT_GT(rms(n - tenth, tenth), 0.5 * whole);
}

// ---------------------------------------------------------------------------------------------
// Scatter chimes climb from reel 1 to reel 5; the die's tone climbs from face 1 to face 6.

// The strongest frequency between loHz and hiHz in the stretch [t0, t1) seconds.
double strongestFrequency(const std::vector<double>& x, int rate, double t0, double t1, double loHz, double hiHz) {
    const auto a = static_cast<std::size_t>(t0 * rate), b = std::min(x.size(), static_cast<std::size_t>(t1 * rate));
    std::vector<double> w(x.begin() + static_cast<long>(a), x.begin() + static_cast<long>(b));
    for (std::size_t i = 0; i < w.size(); ++i) w[i] *= 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (w.size() - 1));
    double best = 0.0, bestHz = 0.0;
    for (double f = loHz; f < hiHz; f *= 1.005) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * f / rate);
        std::complex<double> phasor = 1.0, sum = 0.0;
        for (double v : w) {
            sum += v * phasor;
            phasor *= step;
        }
        if (std::abs(sum) > best) {
            best = std::abs(sum);
            bestHz = f;
        }
    }
    return bestHz;
}

struct PitchLadder {
    const char* name;
    std::vector<Sound> steps;
    double t0, t1;  // where the tone rings, after the tick or the clatter
};

class PitchLadders : public ::testing::TestWithParam<PitchLadder> {};

TEST_P(PitchLadders, EachStepSoundsHigherThanTheLast) {
    const PitchLadder& ladder = GetParam();
    double previous = 0.0;
    for (Sound s : ladder.steps) {
        const SoundFormat& f = formatOf(s);
        const double hz = strongestFrequency(samplesOf(embeddedSound(s)), f.sampleRate, ladder.t0, ladder.t1, 200.0, 4000.0);
        EXPECT_GT(hz, previous * 1.04) << f.name << " is not at least a semitone above the step before";
        previous = hz;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, PitchLadders,
    ::testing::Values(
        PitchLadder{"scatter",
                    {Sound::scattersound1, Sound::scattersound2, Sound::scattersound3, Sound::scattersound4, Sound::scattersound5},
                    0.1, 0.4},
        PitchLadder{"die",
                    {Sound::diesound1, Sound::diesound2, Sound::diesound3, Sound::diesound4, Sound::diesound5, Sound::diesound6},
                    0.22, 0.45}),
    [](const ::testing::TestParamInfo<PitchLadder>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kivra
