// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a finished mix into the bytes of a WAVE file in one of the game's formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

// Number of samples for a sound of `lengthMs` at `rate`. 8-bit sounds get an even count so the
// data chunk needs no pad byte and the file keeps the plain 44-byte header layout.
std::size_t frameCount(int rate, int bitsPerSample, int lengthMs);

// Quantises samples in [-1, 1] to unsigned 8-bit (128 = silence) or signed 16-bit little-endian.
// Triangular dither hides the quantisation; at 22.05 and 44.1 kHz the 8-bit error is also pushed
// up towards the top of the band, where the ear is least sensitive. The dither fades out where
// the sound has fallen silent, so tails end on true digital silence rather than hiss.
// `circular` treats the samples as one period of a loop when judging silence.
std::vector<std::uint8_t> quantise(const std::vector<double>& samples, int rate, int bitsPerSample,
                                   bool circular, std::uint64_t seed);

// A canonical 44-byte-header PCM WAVE image around the sample bytes.
std::vector<std::uint8_t> wavImage(const std::vector<std::uint8_t>& data, int rate, int bitsPerSample);

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace soundgen
