// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sounds once more, in the sound device's own format (one channel, signed 16-bit, at
// the device's rate), converted by the very converter the game would use while playing. The game
// plays these where they lie in the program, so a sound starts without a conversion and nothing
// of it is held in memory twice.
//
//   kivra-devicesounds SOUND_DIR OUT_DIR
//
// Reads SOUND_DIR/RESOURCE_ID_<n>.wav for every sound of the catalogue and writes OUT_DIR/
// RESOURCE_ID_<n>.wav and OUT_DIR/device_sounds.qrc (prefix /sounds/device).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/sound_catalogue.h"
#include "platform/sdl_sound.h"
#include "sound/wav_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kivra-devicesounds SOUND_DIR OUT_DIR\n", stderr);
        return 2;
    }
    try {
        const std::filesystem::path in = argv[1], out = argv[2];
        std::filesystem::create_directories(out);
        std::string qrc = "<RCC>\n  <qresource prefix=\"/sounds/device\">\n";
        for (const kivra::SoundFormat& f : kivra::kSoundCatalogue) {
            const std::string name = "RESOURCE_ID_" + std::to_string(kivra::resourceNumber(f.sound)) + ".wav";
            std::ifstream file(in / name, std::ios::binary);
            const std::vector<std::uint8_t> image{std::istreambuf_iterator<char>(file), {}};
            const auto wav = kivra::parseWav(image.data(), image.size());
            if (!wav) {
                std::fprintf(stderr, "kivra-devicesounds: cannot read %s\n", (in / name).c_str());
                return 1;
            }
            const std::vector<std::int16_t> samples = kivra::deviceSamples(*wav);
            if (samples.empty()) {
                std::fprintf(stderr, "kivra-devicesounds: %s converts to nothing\n", name.c_str());
                return 1;
            }
            std::vector<std::uint8_t> bytes;
            bytes.reserve(samples.size() * 2);
            for (const std::int16_t s : samples) {
                const auto u = static_cast<std::uint16_t>(s);
                bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>(u >> 8));
            }
            soundgen::writeFile(out / name, soundgen::wavImage(bytes, kivra::SdlSoundOutput::kDeviceRate, 16));
            qrc += "    <file>" + name + "</file>\n";
        }
        qrc += "  </qresource>\n</RCC>\n";
        std::ofstream(out / "device_sounds.qrc") << qrc;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kivra-devicesounds: %s\n", e.what());
        return 1;
    }
}
