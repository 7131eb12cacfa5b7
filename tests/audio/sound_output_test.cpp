// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL output layer: reading WAVE images, and what reaches the device, recorded through SDL's
// disk driver (which writes the device's 44.1 kHz signed 16-bit mono stream to a file, in real
// time).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/wav_bytes.h"
#include "platform/sdl_sound.h"
#include "core/sound_catalogue.h"

#include <QResource>

namespace kivra {
namespace {

using audiotest::embeddedSound;
using audiotest::WavBuilder;
using Samples = std::vector<std::int16_t>;

// A recognisable run of non-zero samples.
Samples pattern(std::size_t n, std::uint32_t seed) {
    // Every sample comes out non-zero, so find() can tell the pattern from the device's silence;
    // the magnitude is 500 plus (seed >> 8) % 20000, giving 500 to 20499, and the sign alternates,
    // negative at even indexes and positive at odd ones.
    Samples out(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A linear congruential step in unsigned arithmetic, which wraps modulo 2^32; the same
        // seed always yields the same run, so a test can rebuild what it expects to hear.
        seed = seed * 1664525u + 1013904223u;
        const int v = 500 + static_cast<int>((seed >> 8) % 20000);
        out[i] = static_cast<std::int16_t>(i % 2 ? v : -v);
    }
    return out;
}

// At the default device rate, a 16-bit mono image needs no conversion, so the samples that reach
// the device can be compared one for one with those written.
std::vector<std::uint8_t> mono16(const Samples& s, int rate = SdlSoundOutput::kDeviceRate) {
    return WavBuilder().fmt(rate, 1, 16).data16(s).build();
}

// Index of the first place `needle` occurs in `hay` at or after `from`, or -1.
long long find(const Samples& hay, const Samples& needle, std::size_t from = 0) {
    // A start past the end returns -1 instead of forming an iterator beyond hay.end(); an empty
    // needle is found at from itself unless from equals the size.
    if (from > hay.size()) return -1;
    const auto it = std::search(hay.begin() + static_cast<long>(from), hay.end(), needle.begin(), needle.end());
    return it == hay.end() ? -1 : static_cast<long long>(it - hay.begin());
}

// The disk driver writes in real time, so these sleeps are what lets a sound actually reach the
// recording.
void wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// ---------------------------------------------------------------------------------------------

struct WavCase {
    const char* name;
    // Builds the image when the test runs, so cases that edit bytes of a built image can do it
    // inside the lambda.
    std::function<std::vector<std::uint8_t>()> make;
    // Expected reading; nothing for an image that must be refused.
    std::optional<WavSound> expected;
    // The parser must return a pointer into the image at this offset instead of a copy of the
    // samples.
    std::size_t dataOffset = 0;  // where the samples start inside the image
};

void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

class WavReading : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavReading, FindsTheFormatAndTheSamplesOrRefuses) {
    const WavCase& c = GetParam();
    const std::vector<std::uint8_t> image = c.make();
    // An empty image is passed as a null pointer with size 0, because data() of an empty vector is
    // not guaranteed to be null.
    const std::optional<WavSound> got = parseWav(image.empty() ? nullptr : image.data(), image.size());
    if (!c.expected) {
        EXPECT_FALSE(got.has_value());
        return;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->sampleRate, c.expected->sampleRate);
    EXPECT_EQ(got->channels, c.expected->channels);
    EXPECT_EQ(got->bitsPerSample, c.expected->bitsPerSample);
    EXPECT_EQ(got->dataBytes, c.expected->dataBytes);
    // Compares addresses, not contents: the reading has to point at the samples where they lie in
    // the image.
    EXPECT_EQ(got->data, image.data() + c.dataOffset);
}

// The data pointer is left null here, because the test checks it separately against the image's
// own address plus dataOffset.
WavSound reading(int rate, int channels, int bits, std::size_t bytes) { return WavSound{rate, channels, bits, nullptr, bytes}; }

// Four 16-bit samples, so a data chunk of 8 bytes.
const Samples kFour = {100, -200, 300, -400};

// Each offset adds up 12 bytes of RIFF header and, for every chunk before the samples, an 8-byte
// header and its body padded to even length; Canonical is 12 + 24 + 8 = 44. The accepted cases
// show that unknown chunks are skipped, the chunk order is free, trailing bytes are ignored and a
// part frame is dropped. The refused cases cover a broken structure and any format other than
// integer PCM with one or two channels at 8 or 16 bits and a non-zero rate.
INSTANTIATE_TEST_SUITE_P(
    Images, WavReading,
    ::testing::Values(
        WavCase{"Canonical", [] { return mono16(kFour, 22050); }, reading(22050, 1, 16, 8), 44},
        WavCase{"ExtendedFormatAndOddSizedListChunk",
                [] {
                    // The LIST body is five bytes, so its pad byte must be stepped over to find
                    // the data chunk; its 26 and 14 bytes appear in the expected offset.
                    return WavBuilder().fmt(11025, 1, 8, 1, 2).chunk("LIST", {'I', 'N', 'F', 'O', 'x'}).data8({1, 2, 3}).build();
                },
                reading(11025, 1, 8, 3), 12 + 26 + 14 + 8},
        WavCase{"ExtensibleStereo", [] { return WavBuilder().fmtExtensible(48000, 2, 16).data16(kFour).build(); },
                reading(48000, 2, 16, 8), 12 + 48 + 8},
        WavCase{"DataBeforeFormat", [] { return WavBuilder().data16(kFour).fmt(44100, 1, 16).build(); },
                reading(44100, 1, 16, 8), 20},
        WavCase{"PaddedOddDataThenMoreChunks",
                [] { return WavBuilder().fmt(44100, 1, 8).data8({7, 8, 9}).chunk("cue ", {0, 0, 0, 0}).build(); },
                reading(44100, 1, 8, 3), 44},
        WavCase{"PartFrameAtTheEndIsDropped",
                [] { return WavBuilder().fmt(44100, 1, 16).chunk("data", {1, 0, 2, 0, 3}).build(); },
                reading(44100, 1, 16, 4), 44},
        WavCase{"JunkAfterTheData", [] { return WavBuilder().fmt(44100, 1, 16).data16(kFour).raw({'j', 'u', 'n', 'k', 0xFF, 0xFF, 0xFF, 0xFF, 1}).build(); },
                reading(44100, 1, 16, 8), 44},
        WavCase{"Nothing", [] { return std::vector<std::uint8_t>{}; }, std::nullopt},
        WavCase{"HeaderOnly", [] { return WavBuilder().build(); }, std::nullopt},
        WavCase{"NotRiff",
                [] {
                    auto w = mono16(kFour);
                    // Byte 3 is the last letter of the RIFF tag, so the image no longer starts
                    // with RIFF.
                    w[3] = 'X';
                    return w;
                },
                std::nullopt},
        WavCase{"NotWave", [] { return WavBuilder().fmt(44100, 1, 16).data16(kFour).build("AVI "); }, std::nullopt},
        WavCase{"NoFormat", [] { return WavBuilder().data16(kFour).build(); }, std::nullopt},
        WavCase{"NoData", [] { return WavBuilder().fmt(44100, 1, 16).build(); }, std::nullopt},
        WavCase{"DataCutShort",
                [] {
                    auto w = mono16(pattern(100, 1));
                    // Cutting off the tail leaves a data chunk that declares more bytes than the
                    // image holds, and such an image is refused outright, not read short.
                    w.resize(w.size() - 10);
                    return w;
                },
                std::nullopt},
        WavCase{"BrokenChunkBeforeTheData",
                [] { return WavBuilder().fmt(44100, 1, 16).raw({'b', 'a', 'd', ' ', 0xF0, 0xFF, 0xFF, 0x7F}).data16(kFour).build(); },
                std::nullopt},
        WavCase{"FloatSamples", [] { return WavBuilder().fmt(44100, 1, 32, 3).data16(kFour).build(); }, std::nullopt},
        WavCase{"Adpcm", [] { return WavBuilder().fmt(44100, 1, 4, 2).data16(kFour).build(); }, std::nullopt},
        WavCase{"NoChannels", [] { return WavBuilder().fmt(44100, 0, 16).data16(kFour).build(); }, std::nullopt},
        WavCase{"ThreeChannels", [] { return WavBuilder().fmt(44100, 3, 16).data16(pattern(6, 2)).build(); }, std::nullopt},
        WavCase{"TwelveBits", [] { return WavBuilder().fmt(44100, 1, 12).data16(kFour).build(); }, std::nullopt},
        WavCase{"TwentyFourBits", [] { return WavBuilder().fmt(44100, 1, 24).data8({1, 2, 3, 4, 5, 6}).build(); }, std::nullopt},
        WavCase{"RateZero", [] { return WavBuilder().fmt(0, 1, 16).data16(kFour).build(); }, std::nullopt},
        WavCase{"ShortFormatChunk", [] { return WavBuilder().chunk("fmt ", {1, 0, 1, 0, 0x44, 0xAC, 0, 0}).data16(kFour).build(); },
                std::nullopt},
        WavCase{"BlockAlignDisagrees",
                [] {
                    auto w = mono16(kFour);
                    // Byte 32 holds the block alignment, which for mono 16-bit must be 2;
                    // declaring 4 contradicts the channels and bits.
                    w[32] = 4;
                    return w;
                },
                std::nullopt},
        WavCase{"RandomBytes",
                [] {
                    std::vector<std::uint8_t> w(4000);
                    std::uint32_t s = 7;
                    // Takes bits 16 to 23 of each generator state, so the bytes are reproducible
                    // noise.
                    for (auto& b : w) b = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 16);
                    return w;
                },
                std::nullopt},
        WavCase{"RandomBytesBehindARiffHeader",
                [] {
                    std::vector<std::uint8_t> body(4000);
                    std::uint32_t s = 11;
                    for (auto& b : body) b = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 16);
                    // The RIFF wrapper is well formed, but the chunks inside it are noise.
                    return WavBuilder().raw(body).build();
                },
                std::nullopt}),
    [](const ::testing::TestParamInfo<WavCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

// Each test gets its own recording file; the output must be gone before reading it.
class DiskAudio : public ::testing::Test {
protected:
    // Naming the file after the process and the test keeps parallel runs and separate tests from
    // sharing a recording, and any stale file is removed first.
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // parameterised names have slashes
        // The variables are set before any SdlSoundOutput is built, so the device each test opens
        // uses the disk driver and writes to this file.
        file_ = std::filesystem::temp_directory_path() / ("kivra-" + std::to_string(::getpid()) + "-" + name + ".raw");
        std::filesystem::remove(file_);
        // ctest runs the audio tests with the dummy driver; these need the recording one.
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(file_); }

    // Reads the file as little-endian signed 16-bit samples; a trailing odd byte is dropped by the
    // division by 2.
    Samples recorded() const {
        std::ifstream in(file_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Samples out(bytes.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                               static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
        return out;
    }

    std::filesystem::path file_;
};

TEST_F(DiskAudio, PlaysAGameSoundSampleForSample) {
    // scattersound1 is already in the device's format, so its samples reach the device unchanged.
    const std::vector<std::uint8_t> chime = embeddedSound(Sound::scattersound1);
    // Needs more than the 44-byte header plus 100 ms of samples, because the opening taken below
    // is read straight after a canonical header.
    ASSERT_GT(chime.size(), 44u + 2 * 4410);
    auto out = std::make_unique<SdlSoundOutput>();
    ASSERT_TRUE(out->available());
    out->play(chime.data(), chime.size(), false);
    wait(200);
    // Destroying the output closes the device, which finishes the recording before it is read.
    out.reset();

    const Samples heard = recorded();
    Samples opening(4410);  // its first 100 ms
    for (std::size_t i = 0; i < opening.size(); ++i)
        opening[i] = static_cast<std::int16_t>(audiotest::le16(chime.data() + 44 + 2 * i));
    const long long at = find(heard, opening);
    ASSERT_GE(at, 0) << "the chime never reached the device";
    // Only zeros may come before the chime: nothing was played ahead of it and no conversion added
    // a ramp.
    EXPECT_TRUE(std::all_of(heard.begin(), heard.begin() + at, [](std::int16_t v) { return v == 0; }))
        << "something other than silence came before it";
}

// The game plays its sounds from the copies in the device's format, where they lie in the
// program. A win jingle recorded at 11025 Hz in 8 bits must be heard exactly as converting the
// recording while playing gives it, and its pages, handed back after it was heard, still hold it
// when it plays again.
TEST_F(DiskAudio, PlaysAnEmbeddedSoundInPlaceAsItsConversion) {
    const std::vector<std::uint8_t> recording = embeddedSound(Sound::winsound1);
    const auto parsed = parseWav(recording.data(), recording.size());
    ASSERT_TRUE(parsed);
    const Samples converted = deviceSamples(*parsed);
    ASSERT_GT(converted.size(), 4410u);
    const Samples opening(converted.begin(), converted.begin() + 4410);  // its first 100 ms
    const QResource deviceCopy(QStringLiteral(":/sounds/device/RESOURCE_ID_%1.wav").arg(resourceNumber(Sound::winsound1)));
    ASSERT_EQ(deviceCopy.compressionAlgorithm(), QResource::NoCompression);
    auto out = std::make_unique<SdlSoundOutput>();
    ASSERT_TRUE(out->available());
    // Plays the same resource bytes twice, stopping in between, so the second hearing shows that
    // the embedded bytes still hold the sound after the first play let them go.
    for (int time = 1; time <= 2; ++time) {
        out->playLasting(deviceCopy.data(), static_cast<std::size_t>(deviceCopy.size()), false);
        wait(200);
        out->playLasting(nullptr, 0, false);  // stops it: the clip is let go
        wait(50);
    }
    out.reset();
    const Samples heard = recorded();
    const long long first = find(heard, opening);
    ASSERT_GE(first, 0) << "never heard";
    // Searching from first + 1 forces a second, separate occurrence rather than finding the first
    // again.
    EXPECT_GE(find(heard, opening, static_cast<std::size_t>(first) + 1), 0) << "not heard the second time";
}

struct Conversion {
    const char* name;
    std::vector<std::uint8_t> image;
    std::function<void(const Samples& heard)> check;
};

void PrintTo(const Conversion& c, std::ostream* os) { *os << c.name; }

// Takes DiskAudio's per-test recording file and driver settings and adds a parameter holding an
// image and its check.
class DiskAudioConversion : public DiskAudio, public ::testing::WithParamInterface<Conversion> {};

TEST_P(DiskAudioConversion, ReachesTheDeviceInItsFormat) {
    auto out = std::make_unique<SdlSoundOutput>();
    ASSERT_TRUE(out->available());
    out->play(GetParam().image.data(), GetParam().image.size(), false);
    // Long enough for each image, about 45 ms of 8-bit audio, 45 ms of stereo frames or 100 ms of
    // tone, to be heard in full.
    wait(170);
    out.reset();
    GetParam().check(recorded());
}

std::vector<std::uint8_t> eightBitRamp() {
    std::vector<std::uint8_t> s(2000);
    // Values run from 1 to 254 in steps of 7 that wrap round, so both ends of the 8-bit range are
    // exercised.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>(1 + (i * 7) % 254);
    return s;
}

// 4000 interleaved samples make 2000 stereo frames, left channel at even indexes and right at odd
// ones.
Samples stereoPattern() { return pattern(4000, 99); }

// 100 ms of a 1 kHz tone stored at 11025 Hz.
std::vector<std::uint8_t> lowRateTone() {
    // 1103 samples is 100 ms at 11025 Hz rounded up; the amplitude of 12000 stays well above the
    // 2000 threshold used to find the tone.
    Samples s(1103);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * 1000.0 * i / 11025.0));
    return mono16(s, 11025);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DiskAudioConversion,
    ::testing::Values(
        Conversion{"EightBitIsCentredAndScaled", WavBuilder().fmt(44100, 1, 8).data8(eightBitRamp()).build(),
                   [](const Samples& heard) {
                       Samples expected;
                       // Unsigned 8-bit samples are centred on 128 and scaled by 256; for example
                       // 1 becomes -32512 and 254 becomes 32256.
                       for (std::uint8_t b : eightBitRamp()) expected.push_back(static_cast<std::int16_t>((b - 128) * 256));
                       EXPECT_GE(find(heard, expected), 0);
                   }},
        Conversion{"StereoIsMixedToMono", WavBuilder().fmt(44100, 2, 16).data16(stereoPattern()).build(),
                   [](const Samples& heard) {
                       const Samples lr = stereoPattern();
                       Samples expected;
                       for (std::size_t i = 0; i + 1 < lr.size(); i += 2)
                           expected.push_back(static_cast<std::int16_t>((lr[i] + lr[i + 1]) / 2));
                       EXPECT_GE(find(heard, expected), 0);
                   }},
        Conversion{"LowRateIsResampledKeepingPitchAndLength", lowRateTone(),
                   [](const Samples& heard) {
                       const auto first = std::find_if(heard.begin(), heard.end(), [](std::int16_t v) { return std::abs(v) > 2000; });
                       const auto last = std::find_if(heard.rbegin(), heard.rend(), [](std::int16_t v) { return std::abs(v) > 2000; });
                       ASSERT_NE(first, heard.end()) << "the tone never reached the device";
                       // heard.rend() - last is one past the index of the last loud sample, so
                       // this spans from the first loud sample to the last; 1103 samples at 11025
                       // Hz should span about 4410 at 44100 Hz.
                       const long long length = (heard.rend() - last) - (first - heard.begin());
                       EXPECT_NEAR(length, 4410, 100) << "100 ms at 11025 Hz is 100 ms at the device's 44100 Hz";
                       int crossings = 0;
                       // Counts the sign changes up to last.base(), one past the last loud sample;
                       // 100 periods of a 1 kHz tone give 2 crossings each.
                       for (auto it = first; it + 1 < last.base(); ++it) crossings += (*it < 0) != (*(it + 1) < 0);
                       EXPECT_NEAR(crossings, 200, 6) << "a 1 kHz tone crosses zero 200 times in 100 ms";
                   }}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

TEST_F(DiskAudio, ASecondSoundCutsOffTheFirst) {
    // The first sound lasts 1 s, far longer than the 100 ms wait, so the second can only be heard
    // whole if it interrupts the first.
    const Samples first = pattern(44100, 1), second = pattern(2205, 2);  // 1 s, then 50 ms
    const auto a = mono16(first), b = mono16(second);
    auto out = std::make_unique<SdlSoundOutput>();
    ASSERT_TRUE(out->available());
    out->play(a.data(), a.size(), false);
    wait(100);
    out->play(b.data(), b.size(), false);
    wait(120);
    out.reset();

    const Samples heard = recorded();
    // The first 10 ms of the long sound are enough to locate where it started.
    const Samples firstOpening(first.begin(), first.begin() + 441);
    const long long aAt = find(heard, firstOpening), bAt = find(heard, second);
    ASSERT_GE(aAt, 0) << "the first sound never started";
    ASSERT_GT(bAt, aAt) << "the second sound never played in full after the first";
    const long long played = bAt - aAt;
    EXPECT_LT(played, static_cast<long long>(first.size())) << "the first sound was not cut off";
    // Whatever was heard of the first sound is its own opening, unbroken up to the cut.
    EXPECT_TRUE(std::equal(heard.begin() + aAt, heard.begin() + bAt, first.begin())) << "the first sound was not played straight";
    // Silence after the short sound shows that the first one did not resume when the second ended.
    EXPECT_TRUE(std::all_of(heard.begin() + bAt + static_cast<long>(second.size()), heard.end(), [](std::int16_t v) { return v == 0; }))
        << "something played after the second sound ended";
}

TEST_F(DiskAudio, ALoopRepeatsWithoutAGapUntilTheNextSound) {
    // A 10 ms loop over a 100 ms wait should come round about ten times; three is the minimum
    // accepted.
    const Samples loop = pattern(441, 3), next = pattern(882, 4);  // 10 ms and 20 ms
    const auto l = mono16(loop), n = mono16(next);
    auto out = std::make_unique<SdlSoundOutput>();
    ASSERT_TRUE(out->available());
    out->play(l.data(), l.size(), true);
    wait(100);
    out->play(n.data(), n.size(), false);
    wait(100);
    out.reset();

    const Samples heard = recorded();
    const long long start = find(heard, loop), nextAt = find(heard, next);
    ASSERT_GE(start, 0);
    ASSERT_GT(nextAt, start) << "the sound after the loop never played";
    const long long looped = nextAt - start;
    EXPECT_GE(looped, 3 * static_cast<long long>(loop.size())) << "the loop did not repeat";
    // Every sample between the loop's start and the next sound matches the loop at that phase, so
    // the loop left no gap or skip at its joins and ended exactly where the next sound began.
    for (long long i = start; i < nextAt; ++i)
        ASSERT_EQ(heard[static_cast<std::size_t>(i)], loop[static_cast<std::size_t>(i - start) % loop.size()])
            << "break in the loop " << (i - start) << " samples in";
    EXPECT_TRUE(std::all_of(heard.begin() + nextAt + static_cast<long>(next.size()), heard.end(), [](std::int16_t v) { return v == 0; }))
        << "the loop came back after the next sound";
}

TEST_F(DiskAudio, ABufferRewrittenInPlacePlaysItsNewSound) {
    // Same address, same size, new samples: the converted copy of the old sound must not be reused.
    const Samples before = pattern(2205, 6), after = pattern(2205, 7);
    std::vector<std::uint8_t> buffer = mono16(before);
    auto out = std::make_unique<SdlSoundOutput>();
    ASSERT_TRUE(out->available());
    out->play(buffer.data(), buffer.size(), false);
    wait(80);
    const std::vector<std::uint8_t> rewritten = mono16(after);
    // With an equal size and the same address, only the sample contents tell the two sounds apart.
    ASSERT_EQ(rewritten.size(), buffer.size());
    std::copy(rewritten.begin(), rewritten.end(), buffer.begin());
    out->play(buffer.data(), buffer.size(), false);
    wait(120);
    out.reset();

    const Samples heard = recorded();
    const long long first = find(heard, before);
    ASSERT_GE(first, 0);
    // The new sound must be heard after the old one; hearing the old samples again would not match
    // after.
    EXPECT_GT(find(heard, after), first);
}

TEST_F(DiskAudio, UnreadableImagesPlayNothingAndStopTheVoice) {
    const Samples loop = pattern(441, 5);
    const auto l = mono16(loop);
    std::vector<std::uint8_t> cut = embeddedSound(Sound::scattersound2);
    ASSERT_GT(cut.size(), 1000u);
    // Halving the image leaves a data chunk that claims more than remains, so the image cannot be
    // read.
    cut.resize(cut.size() / 2);
    std::vector<std::uint8_t> garbage(20000);
    std::uint32_t s = 3;
    for (auto& b : garbage) b = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 16);
    // A well-formed header with an empty data chunk has nothing to play.
    const std::vector<std::uint8_t> noSamples = WavBuilder().fmt(44100, 1, 16).data16({}).build();

    auto out = std::make_unique<SdlSoundOutput>();
    ASSERT_TRUE(out->available());
    // The loop plays first, then each unreadable input follows: noise, a cut image, a null
    // pointer, an image with no samples and a size of zero.
    out->play(l.data(), l.size(), true);
    wait(60);
    out->play(garbage.data(), garbage.size(), false);
    wait(30);
    out->play(cut.data(), cut.size(), true);
    wait(30);
    out->play(nullptr, 0, true);
    wait(30);
    out->play(noSamples.data(), noSamples.size(), true);
    wait(30);
    out->play(garbage.data(), 0, false);
    wait(60);
    out.reset();

    const Samples heard = recorded();
    const long long start = find(heard, loop);
    ASSERT_GE(start, 0) << "the loop never played, so the device recorded nothing";
    // Silence before the loop shows that nothing else came out of the device.
    EXPECT_TRUE(std::all_of(heard.begin(), heard.begin() + start, [](std::int16_t v) { return v == 0; }));
    const auto lastSound = std::find_if(heard.rbegin(), heard.rend(), [](std::int16_t v) { return v != 0; });
    // One past the index of the last non-zero sample heard.
    const long long end = heard.rend() - lastSound;
    // Everything heard is the loop, and it stopped with the first unreadable image.
    for (long long i = start; i < end; ++i)
        ASSERT_EQ(heard[static_cast<std::size_t>(i)], loop[static_cast<std::size_t>(i - start) % loop.size()]) << i - start;
    // About 180 ms pass after the noise arrives; requiring at least 100 ms of silence at the end
    // shows that the loop stopped then and nothing later restarted it.
    EXPECT_GE(static_cast<long long>(heard.size()) - end, 44100 / 10) << "the loop went on after the garbage";
}

TEST(NoAudioDevice, StaysSilentAndPlaysNothing) {
    // A file named after this process would appear only if some driver started writing to it.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("kivra-none-" + std::to_string(::getpid()) + ".raw");
    std::filesystem::remove(file);
    ::setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SdlSoundOutput out;
    // An unknown driver name leaves the output unavailable instead of opening some other device.
    EXPECT_FALSE(out.available());
    const std::vector<std::uint8_t> big = embeddedSound(Sound::winsound15);
    // Calls on an unavailable output must simply do nothing, with a looping sound and with a null
    // image alike.
    out.play(big.data(), big.size(), true);
    out.play(nullptr, 0, false);
    // It did not quietly fall back to another driver (the recording one, say).
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace kivra
