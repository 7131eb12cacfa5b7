// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the audio tests: reading the embedded sounds and building small WAVE images.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/sound_catalogue.h"

namespace kivra::audiotest {

// Assembles four bytes at p as a little-endian value, least significant byte first; the caller
// must provide four readable bytes.
inline std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Copies exactly four bytes, so a chunk id needs no terminator and may hold any byte values.
inline std::string tag(const std::uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

// The embedded WAVE image of a sound (empty when it is missing): as recorded, or the copy in the
// device's format that the game plays.
inline std::vector<std::uint8_t> embeddedSound(Sound sound, bool deviceCopy = false) {
    const QString path = deviceCopy ? QStringLiteral(":/sounds/device/RESOURCE_ID_%1.wav")
                                    : QStringLiteral(":/sounds/RESOURCE_ID_%1.wav");
    // The sound's resource number fills the %1 in the chosen resource path.
    QFile file(path.arg(resourceNumber(sound)));
    // A sound with no embedded image gives an empty vector instead of failing.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Samples of a canonical 44-byte-header mono image, scaled to [-1, 1).
inline std::vector<double> samplesOf(const std::vector<std::uint8_t>& wav) {
    std::vector<double> out;
    // Anything shorter than the canonical header gives no samples.
    if (wav.size() < 44) return out;
    const int bits = le16(wav.data() + 34);
    // The declared data size at offset 40 is capped at the bytes actually present after the
    // header, so a truncated image never reads past its end.
    const std::size_t bytes = std::min<std::size_t>(le32(wav.data() + 40), wav.size() - 44);
    // The loop stops once a whole sample no longer fits, so a trailing partial sample is dropped.
    for (std::size_t i = 0; i + static_cast<std::size_t>(bits / 8) <= bytes; i += static_cast<std::size_t>(bits / 8)) {
        const std::uint8_t* p = wav.data() + 44 + i;
        // 8-bit samples are unsigned and centred on 128: 0 gives -1.0 and 255 gives 127/128.
        // 16-bit samples are signed: 0x8000 gives -1.0.
        out.push_back(bits == 8 ? (p[0] - 128) / 128.0 : static_cast<std::int16_t>(le16(p)) / 32768.0);
    }
    return out;
}

// Builds WAVE images chunk by chunk, so tests can make odd and broken ones too.
class WavBuilder {
public:
    // Writes the id, then the payload size, then the payload. The size never counts the pad byte.
    WavBuilder& chunk(const std::string& id, const std::vector<std::uint8_t>& payload, bool pad = true) {
        append(id);
        put32(static_cast<std::uint32_t>(payload.size()));
        body_.insert(body_.end(), payload.begin(), payload.end());
        // With pad set, an odd payload gets one zero byte so the next chunk starts on an even
        // offset. Passing false builds misaligned images.
        if (pad && payload.size() % 2) body_.push_back(0);
        return *this;
    }
    // A PCM format chunk; `extra` bytes are appended (an 18-byte chunk has a cbSize of 0).
    WavBuilder& fmt(int rate, int channels, int bits, std::uint16_t formatTag = 1, int extra = 0) {
        std::vector<std::uint8_t> p;
        add16(p, formatTag);
        add16(p, static_cast<std::uint16_t>(channels));
        add32(p, static_cast<std::uint32_t>(rate));
        // Byte rate is rate × channels × bits / 8. For example, 22050 Hz mono 16-bit gives 44100.
        add32(p, static_cast<std::uint32_t>(rate * channels * bits / 8));
        // Block align is the bytes of one sample frame across all channels, for example 2 × 16 / 8
        // = 4 for 16-bit stereo.
        add16(p, static_cast<std::uint16_t>(channels * bits / 8));
        add16(p, static_cast<std::uint16_t>(bits));
        for (int i = 0; i < extra; ++i) p.push_back(0);
        return chunk("fmt ", p);
    }
    // The extensible format chunk with the PCM sub-format.
    WavBuilder& fmtExtensible(int rate, int channels, int bits) {
        std::vector<std::uint8_t> p;
        add16(p, 0xFFFE);
        add16(p, static_cast<std::uint16_t>(channels));
        add32(p, static_cast<std::uint32_t>(rate));
        add32(p, static_cast<std::uint32_t>(rate * channels * bits / 8));
        add16(p, static_cast<std::uint16_t>(channels * bits / 8));
        add16(p, static_cast<std::uint16_t>(bits));
        // 22 counts the bytes that follow it: 2 from the next line, 4 from the mask and 16 from
        // the table.
        add16(p, 22);
        add16(p, static_cast<std::uint16_t>(bits));
        add32(p, channels == 1 ? 0x4 : 0x3);
        const std::uint8_t pcm[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                      0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        p.insert(p.end(), pcm, pcm + 16);
        return chunk("fmt ", p);
    }
    WavBuilder& data16(const std::vector<std::int16_t>& samples) {
        std::vector<std::uint8_t> p;
        for (std::int16_t s : samples) add16(p, static_cast<std::uint16_t>(s));
        return chunk("data", p);
    }
    WavBuilder& data8(const std::vector<std::uint8_t>& samples) { return chunk("data", samples); }
    // Appends bytes with no id or size, so tests can add stray or broken data. These bytes still
    // count in the RIFF size.
    WavBuilder& raw(const std::vector<std::uint8_t>& bytes) {
        body_.insert(body_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::vector<std::uint8_t> build(const std::string& form = "WAVE") const {
        std::vector<std::uint8_t> out;
        for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
        // The RIFF size covers the four-byte form tag plus every chunk, but not the eight bytes of
        // "RIFF" and the size itself.
        add32(out, static_cast<std::uint32_t>(4 + body_.size()));
        for (char c : form) out.push_back(static_cast<std::uint8_t>(c));
        out.insert(out.end(), body_.begin(), body_.end());
        return out;
    }

private:
    static void add16(std::vector<std::uint8_t>& v, std::uint16_t x) {
        v.push_back(static_cast<std::uint8_t>(x & 0xFF));
        v.push_back(static_cast<std::uint8_t>(x >> 8));
    }
    static void add32(std::vector<std::uint8_t>& v, std::uint32_t x) {
        add16(v, static_cast<std::uint16_t>(x & 0xFFFF));
        add16(v, static_cast<std::uint16_t>(x >> 16));
    }
    void append(const std::string& id) {
        for (char c : id) body_.push_back(static_cast<std::uint8_t>(c));
    }
    void put32(std::uint32_t x) { add32(body_, x); }
    // Holds every chunk after the form tag. build() reads it without clearing it, so one builder
    // can be built repeatedly.
    std::vector<std::uint8_t> body_;
};

}  // namespace kivra::audiotest
