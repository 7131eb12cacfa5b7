// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "dsp.h"

namespace soundgen {

std::size_t frameCount(int rate, int bitsPerSample, int lengthMs) {
    // Example: 22050 Hz and 250 ms give 5512.5, which llround turns into 5513; at 8 bits that odd
    // count becomes 5514, while 16-bit keeps 5513, since two bytes per sample are always even.
    auto n = static_cast<std::size_t>(std::llround(static_cast<double>(rate) * lengthMs / 1000.0));
    if (bitsPerSample == 8 && n % 2 == 1) ++n;
    return n;
}

namespace {

// Loudest magnitude within ±window samples of each sample (circularly for a loop).
std::vector<double> localPeak(const std::vector<double>& s, std::size_t window, bool circular) {
    const std::size_t n = s.size();
    std::vector<double> out(n, 0.0);
    if (n == 0) return out;
    // Block maxima keep this linear in the length.
    const std::size_t block = std::max<std::size_t>(1, window);
    const std::size_t blocks = (n + block - 1) / block;
    std::vector<double> blockMax(blocks, 0.0);
    for (std::size_t i = 0; i < n; ++i) blockMax[i / block] = std::max(blockMax[i / block], std::abs(s[i]));
    for (std::size_t i = 0; i < n; ++i) {
        const long long b = static_cast<long long>(i / block);
        double m = 0.0;
        for (long long d = -1; d <= 1; ++d) {
            long long k = b + d;
            if (circular) {
                // The double modulo turns a negative index into a wrapped one, for example k = −1
                // with 5 blocks gives 4.
                k = (k % static_cast<long long>(blocks) + static_cast<long long>(blocks)) % static_cast<long long>(blocks);
            } else if (k < 0 || k >= static_cast<long long>(blocks)) {
                continue;
            }
            m = std::max(m, blockMax[static_cast<std::size_t>(k)]);
        }
        out[i] = m;
    }
    return out;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Least significant byte first, as WAVE requires.
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> quantise(const std::vector<double>& samples, int rate, int bitsPerSample,
                                   bool circular, std::uint64_t seed) {
    // Any other depth is rejected before any byte is produced.
    if (bitsPerSample != 8 && bitsPerSample != 16) throw std::invalid_argument("8 or 16 bits only");
    const double fullScale = bitsPerSample == 8 ? 128.0 : 32768.0;
    // The range is asymmetric: −128…127 for 8 bits and −32768…32767 for 16.
    const double lo = -fullScale, hi = fullScale - 1.0;
    const bool shaped = bitsPerSample == 8 && rate >= 22050;
    // The window is rate / 100, about 10 ms, for example 220 samples at 22050 Hz.
    const std::vector<double> envelope = localPeak(samples, static_cast<std::size_t>(rate / 100), circular);

    Rng rng(seed);
    std::vector<std::uint8_t> out;
    out.reserve(samples.size() * static_cast<std::size_t>(bitsPerSample / 8));
    double error = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = samples[i] * fullScale;
        // Full dither while the sound is more than about one step loud, none in its silence.
        const double level = envelope[i] * fullScale;
        // The gain ramps from 0 at half a step to 1 at 1.5 steps of local peak; a peak of exactly
        // one step gives 0.5.
        const double ditherGain = std::clamp(level - 0.5, 0.0, 1.0);
        // Clearing the carried error in silence keeps the shaping from pushing old error into the
        // quiet stretch.
        if (ditherGain == 0.0) error = 0.0;
        // Subtracting the previous sample's quantisation error feeds it back (first-order error
        // feedback), which moves the error's energy towards high frequencies.
        const double target = shaped ? x - error : x;
        // Subtracting one uniform draw from another gives triangular dither; two draws are taken
        // every sample even at zero gain, so the random sequence stays tied to the sample index.
        const double dither = ditherGain * (rng.uniform() - rng.uniform());
        const double q = std::clamp(std::round(target + dither), lo, hi);
        error = q - target;
        if (bitsPerSample == 8) {
            // Unsigned 8-bit stores silence at 128.
            out.push_back(static_cast<std::uint8_t>(static_cast<int>(q) + 128));
        } else {
            // The value is stored as two's complement, least significant byte first.
            const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(q));
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    return out;
}

std::vector<std::uint8_t> wavImage(const std::vector<std::uint8_t>& data, int rate, int bitsPerSample) {
    const auto blockAlign = static_cast<std::uint32_t>(bitsPerSample / 8);
    const auto dataBytes = static_cast<std::uint32_t>(data.size());
    std::vector<std::uint8_t> out;
    out.reserve(44 + data.size() + 1);
    putTag(out, "RIFF");
    // The RIFF size counts everything after its own field: 36 header bytes, the data and the pad
    // byte if there is one.
    put32(out, 36 + dataBytes + (dataBytes & 1));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(rate));
    // The byte rate is samples per second times bytes per sample, since the file is mono.
    put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
    put16(out, blockAlign);
    put16(out, static_cast<std::uint32_t>(bitsPerSample));
    putTag(out, "data");
    put32(out, dataBytes);
    out.insert(out.end(), data.begin(), data.end());
    // An odd data chunk gets one pad byte holding the silence value of its depth; the data chunk's
    // own size leaves the pad byte out.
    if (dataBytes & 1) out.push_back(bitsPerSample == 8 ? 128 : 0);
    return out;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked once, after the write, so an open failure and a write failure
    // both end here.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace soundgen
