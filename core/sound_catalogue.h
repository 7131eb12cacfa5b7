// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sounds: their names, resource numbers and audio formats.
#pragma once

#include <array>
#include <string_view>

namespace kivra {

// Each enumerator's value is its resource number. 105 and 118 are not used, so the values are not
// contiguous and cannot index kSoundCatalogue as value - 101.
enum class Sound : int {
    winsound1 = 101,
    winsound2 = 102,
    winsound3 = 103,
    winsound4 = 104,
    winsound6 = 106,
    winsound7 = 107,
    winsound8 = 108,
    winsound9 = 109,
    winsound10 = 110,
    winsound11 = 111,
    winsound12 = 112,
    winsound13 = 113,
    winsound14 = 114,
    winsound15 = 115,
    reelstopsound = 116,
    freespinloopsound = 117,
    scattersound1 = 119,
    scattersound2 = 120,
    scattersound3 = 121,
    scattersound4 = 122,
    scattersound5 = 123,
    clicksound = 124,
    buzzsound = 125,
    diesound1 = 126,
    diesound2 = 127,
    diesound3 = 128,
    diesound4 = 129,
    diesound5 = 130,
    diesound6 = 131,
    featuresound = 132,
};

// kSoundCatalogue holds one entry for each enumerator, 30 in all, in increasing number, and each
// name is spelt as its enumerator. Formats differ from sound to sound: winsound15 is 44100 Hz with
// 8 bits, while the scatter sounds are 44100 Hz with 16 bits.
struct SoundFormat {
    Sound sound;
    std::string_view name;
    int sampleRate;      // Hz
    int bitsPerSample;   // 8 or 16, one channel, uncompressed PCM
    // With one channel, the data holds about sampleRate × bitsPerSample / 8 × lengthMs / 1000
    // bytes. winsound1, at 11025 Hz with 8 bits for 240 ms, comes to about 2646 bytes.
    int lengthMs;        // playing time of the data
};

// Every sound the game loads at start-up, in the order of the resource numbers.
inline constexpr std::array<SoundFormat, 30> kSoundCatalogue = {{
    {Sound::winsound1, "winsound1", 11025, 8, 240},
    {Sound::winsound2, "winsound2", 11025, 8, 550},
    {Sound::winsound3, "winsound3", 11025, 8, 710},
    {Sound::winsound4, "winsound4", 11025, 8, 710},
    {Sound::winsound6, "winsound6", 11025, 8, 1760},
    {Sound::winsound7, "winsound7", 11025, 8, 1950},
    {Sound::winsound8, "winsound8", 11025, 8, 1950},
    {Sound::winsound9, "winsound9", 11025, 8, 2360},
    {Sound::winsound10, "winsound10", 11025, 8, 2410},
    {Sound::winsound11, "winsound11", 11025, 8, 2930},
    {Sound::winsound12, "winsound12", 11025, 16, 1620},
    {Sound::winsound13, "winsound13", 11025, 8, 4920},
    {Sound::winsound14, "winsound14", 11025, 8, 13950},
    {Sound::winsound15, "winsound15", 44100, 8, 14500},
    {Sound::reelstopsound, "reelstopsound", 44100, 8, 280},
    {Sound::freespinloopsound, "freespinloopsound", 22050, 8, 7820},
    {Sound::scattersound1, "scattersound1", 44100, 16, 510},
    {Sound::scattersound2, "scattersound2", 44100, 16, 490},
    {Sound::scattersound3, "scattersound3", 44100, 16, 500},
    {Sound::scattersound4, "scattersound4", 44100, 16, 490},
    {Sound::scattersound5, "scattersound5", 44100, 16, 490},
    {Sound::clicksound, "clicksound", 22050, 16, 60},
    {Sound::buzzsound, "buzzsound", 11025, 8, 510},
    {Sound::diesound1, "diesound1", 44100, 16, 510},
    {Sound::diesound2, "diesound2", 44100, 16, 500},
    {Sound::diesound3, "diesound3", 44100, 16, 490},
    {Sound::diesound4, "diesound4", 44100, 16, 500},
    {Sound::diesound5, "diesound5", 44100, 16, 510},
    {Sound::diesound6, "diesound6", 44100, 16, 490},
    {Sound::featuresound, "featuresound", 11025, 8, 3020},
}};

// Gives the number that SoundBuffer::resource carries: clicksound gives 124, as in
// RESOURCE_ID_124.
constexpr int resourceNumber(Sound s) { return static_cast<int>(s); }

}  // namespace kivra
