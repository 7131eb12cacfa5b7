// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesises the game's sounds. Usage: kivra-soundgen OUTDIR
//
// Writes OUTDIR/RESOURCE_ID_<n>.wav for every sound of the catalogue, each in the catalogue's
// own rate, sample size and length, and OUTDIR/sounds.qrc listing them for embedding.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "dsp.h"
#include "core/sound_catalogue.h"
#include "sounds.h"
#include "wav_file.h"

namespace {

using namespace soundgen;

// The name comes from the catalogue's resource number of the sound itself, so a copy and its
// source are written to different files even when they share the same bytes.
std::string fileName(const kivra::SoundFormat& f) {
    return "RESOURCE_ID_" + std::to_string(kivra::resourceNumber(f.sound)) + ".wav";
}

// Finds `other` in the catalogue and compares only rate, sample size and length with `format`; a
// sound missing from the catalogue gives false.
bool sameFormat(const kivra::SoundFormat& format, kivra::Sound other) {
    for (const kivra::SoundFormat& f : kivra::kSoundCatalogue) {
        if (f.sound == other)
            return f.sampleRate == format.sampleRate && f.bitsPerSample == format.bitsPerSample &&
                   f.lengthMs == format.lengthMs;
    }
    return false;
}

std::vector<std::uint8_t> render(const kivra::SoundFormat& format) {
    const Recipe recipe = recipeFor(format.sound);
    const std::size_t frames = frameCount(format.sampleRate, format.bitsPerSample, format.lengthMs);
    // The track is composed at kWorkRate, with frames times kWorkRate / sampleRate samples
    // (truncated to a whole count); toRate later brings it down to exactly `frames` samples at the
    // output rate.
    Track track(frames * static_cast<std::size_t>(kWorkRate / format.sampleRate), recipe.loop);
    compose(recipe.source, track);
    if (recipe.limiterDrive > 0.0) {
        // Scaling to a peak of 1 first means the drive acts on the same level whatever the mix's
        // loudness.
        track.scale(1.0 / track.peak());
        softLimit(track, recipe.limiterDrive);
    }
    std::vector<double> samples = toRate(track, format.sampleRate, frames);
    removeDc(samples, format.sampleRate, recipe.loop);
    // A loop gets no fades, so its end still joins its start; one-shots fade in over 0.5 ms and
    // out over the recipe's length.
    if (!recipe.loop) fadeEdges(samples, format.sampleRate, 0.0005, recipe.fadeOutSeconds);
    normalise(samples, -3.0);
    // Seeding the dither from the source's resource number makes every run produce identical
    // bytes.
    const auto seed = static_cast<std::uint64_t>(kivra::resourceNumber(recipe.source));
    return wavImage(quantise(samples, format.sampleRate, format.bitsPerSample, recipe.loop, seed),
                    format.sampleRate, format.bitsPerSample);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir(argv[1]);
        std::filesystem::create_directories(dir);
        // A sound that copies another (same format, same music) reuses its bytes outright.
        std::map<kivra::Sound, std::vector<std::uint8_t>> rendered;
        std::string qrc = "<RCC>\n  <qresource prefix=\"/sounds\">\n";
        for (const kivra::SoundFormat& format : kivra::kSoundCatalogue) {
            const kivra::Sound source = recipeFor(format.sound).source;
            // Reused bytes carry their rate, depth and length, so a copy must match its source's
            // format exactly.
            if (source != format.sound && !sameFormat(format, source))
                throw std::logic_error(std::string(format.name) + " copies a sound of another format");
            auto found = rendered.find(source);
            // The render is stored under format.sound, which equals the source for every sound
            // that is not a copy.
            if (found == rendered.end()) found = rendered.emplace(format.sound, render(format)).first;
            writeFile(dir / fileName(format), found->second);
            qrc += "    <file>" + fileName(format) + "</file>\n";
        }
        qrc += "  </qresource>\n</RCC>\n";
        // sounds.qrc is written only after every WAVE file succeeded; a write failure shows in the
        // stream state and is thrown.
        std::ofstream out(dir / "sounds.qrc", std::ios::trunc);
        out << qrc;
        if (!out) throw std::runtime_error("cannot write sounds.qrc");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kivra-soundgen: %s\n", e.what());
        // Exit status 1 for any failure, 2 for wrong usage.
        return 1;
    }
    return 0;
}
