// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound output: one SDL audio device with a single voice. Starting a sound cuts off
// whatever was playing, as the game never layers its sounds.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kivra {

// The parts of a WAVE image that play() uses. `data` points into the image and `dataBytes`
// covers whole sample frames only.
struct WavSound {
    int sampleRate = 0;
    int channels = 0;       // 1 or 2
    int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed little-endian)
    const std::uint8_t* data = nullptr;
    std::size_t dataBytes = 0;
};

// Reads a RIFF/WAVE image holding uncompressed PCM (plain or in the extensible header), skipping
// any chunks it does not need. Gives nothing for anything it cannot play in full: not RIFF/WAVE,
// another encoding, no "fmt " or "data" chunk, a data chunk running past the end of the image,
// or nonsense in the format (no channels, odd sample sizes, absurd rates).
std::optional<WavSound> parseWav(const std::uint8_t* wav, std::size_t size);

// The sound's samples as the device plays them: one channel, signed 16-bit, at the device's rate
// (SdlSoundOutput::kDeviceRate), resampled by SDL's converter where the sound has another rate.
std::vector<std::int16_t> deviceSamples(const WavSound& wav);

// True when the sound is stored as the device plays it, so that it needs no conversion.
bool inDeviceFormat(const WavSound& wav);

class SdlSoundOutput {
public:
    // The device always runs in this format; SDL adapts it to the hardware.
    static constexpr int kDeviceRate = 44100;  // Hz, signed 16-bit, one channel

    // Opens the default audio device. Without one the object stays silent: available() is
    // false and play() does nothing.
    SdlSoundOutput();
    ~SdlSoundOutput();
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    bool available() const;

    // Starts the WAVE image at once in place of whatever is playing; `loop` repeats it without a
    // gap until the next play(). An image that cannot be read stops the voice and plays nothing.
    // Returns straight away. The converted audio is kept per image (address, size and content),
    // so replaying the same sound costs no conversion; the image need not outlive the call.
    void play(const std::uint8_t* wav, std::size_t size, bool loop);

    // As play(), for an image embedded in the program, which lasts as long as the program. One in
    // the device's format is played where it lies, neither copied nor converted, and the embedded
    // files' pages are handed back once it has been heard (releaseEmbeddedPages).
    void playLasting(const std::uint8_t* wav, std::size_t size, bool loop);

    // Waits until the sound playing has reached the device in full and the device has had time to
    // play its last buffer, for at most `limit`; a looping sound never ends, so it is not waited
    // for. Used as the program ends, so that its last sound is heard whole.
    void finish(std::chrono::milliseconds limit);

    // When the device last took the first samples of a sound started by play(): the moment its
    // buffer was filled with them (what a benchmark of the delay reads).
    std::chrono::steady_clock::time_point lastStartHeard() const;


private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kivra
