// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl_sound.h"

#include "platform/resident_pages.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace kivra {

namespace {

std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// KSDATAFORMAT_SUBTYPE_PCM, as stored in an extensible format chunk.
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct Format {
    int sampleRate, channels, bitsPerSample;
};

std::optional<Format> readFormat(const std::uint8_t* p, std::uint32_t size) {
    if (size < 16) return std::nullopt;
    std::uint16_t tag = le16(p);
    const int channels = le16(p + 2);
    const std::uint32_t rate = le32(p + 4);
    const int blockAlign = le16(p + 12);
    int bits = le16(p + 14);
    if (tag == kFormatExtensible) {
        if (size < 40 || le16(p + 16) < 22) return std::nullopt;
        if (std::memcmp(p + 24, kPcmSubFormat, sizeof kPcmSubFormat) != 0) return std::nullopt;
        // Samples are stored in containers of `bits`; only full-width samples are read.
        if (le16(p + 18) != bits) return std::nullopt;
        tag = kFormatPcm;
    }
    if (tag != kFormatPcm) return std::nullopt;
    if (channels < 1 || channels > 2) return std::nullopt;
    if (bits != 8 && bits != 16) return std::nullopt;
    if (rate < 1000 || rate > 384000) return std::nullopt;
    if (blockAlign != channels * bits / 8) return std::nullopt;
    return Format{static_cast<int>(rate), channels, bits};
}

// Mono signed 16-bit samples of a parsed sound at its own rate.
std::vector<std::int16_t> toMono16(const WavSound& wav) {
    const std::size_t frameBytes = static_cast<std::size_t>(wav.channels * wav.bitsPerSample / 8);
    const std::size_t frames = wav.dataBytes / frameBytes;
    std::vector<std::int16_t> out(frames);
    const std::uint8_t* p = wav.data;
    for (std::size_t i = 0; i < frames; ++i, p += frameBytes) {
        int sum = 0;
        for (int c = 0; c < wav.channels; ++c) {
            if (wav.bitsPerSample == 8) sum += (static_cast<int>(p[c]) - 128) * 256;
            else sum += static_cast<std::int16_t>(le16(p + 2 * c));
        }
        out[i] = static_cast<std::int16_t>(sum / wav.channels);
    }
    return out;
}

// Resamples to the device rate with SDL's own converter. SDL's stream keeps back the last few
// milliseconds even when flushed, so a stretch of silence is fed after the sound to push all of
// it through, and the result is cut back to the sound's own length.
std::vector<std::int16_t> resample(const std::vector<std::int16_t>& in, int fromRate) {
    if (fromRate == SdlSoundOutput::kDeviceRate || in.empty()) return in;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, 1, fromRate, AUDIO_S16SYS, 1, SdlSoundOutput::kDeviceRate);
    if (!stream) return {};
    std::vector<std::int16_t> padded(in);
    padded.resize(in.size() + static_cast<std::size_t>(fromRate / 5), 0);
    const auto length = static_cast<std::size_t>(
        static_cast<double>(in.size()) * SdlSoundOutput::kDeviceRate / fromRate + 0.5);
    std::vector<std::int16_t> out;
    if (SDL_AudioStreamPut(stream, padded.data(), static_cast<int>(padded.size() * sizeof(std::int16_t))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(std::int16_t));
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(std::int16_t)));
        out.resize(std::min(length, got > 0 ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0));
    }
    SDL_FreeAudioStream(stream);
    return out;
}

// Samples ready for the device: either converted and held here, or an image's own samples where
// they lie (bytes, as they need not be aligned for 16-bit reads).
struct Clip {
    std::vector<std::int16_t> converted;
    const std::uint8_t* inPlace = nullptr;
    std::size_t samples = 0;

    explicit Clip(std::vector<std::int16_t> c) : converted(std::move(c)), samples(converted.size()) {}
    Clip(const std::uint8_t* data, std::size_t n) : inPlace(data), samples(n) {}
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    // A sound played in place has been heard: its pages go back to the system.
    ~Clip() {
        if (inPlace) releaseEmbeddedPages();
    }
    bool empty() const { return samples == 0; }
    std::size_t size() const { return samples; }
    const std::uint8_t* bytes() const {
        return inPlace ? inPlace : reinterpret_cast<const std::uint8_t*>(converted.data());
    }
};

// The last converted images, most recently played first.
class ClipCache {
public:
    std::shared_ptr<const Clip> find(const std::uint8_t* wav, std::size_t size) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->address == wav && it->image.size() == size && std::memcmp(it->image.data(), wav, size) == 0) {
                entries_.splice(entries_.begin(), entries_, it);
                return entries_.front().clip;
            }
        }
        return nullptr;
    }
    void add(const std::uint8_t* wav, std::size_t size, std::shared_ptr<const Clip> clip) {
        entries_.push_front({wav, std::vector<std::uint8_t>(wav, wav + size), std::move(clip)});
        if (entries_.size() > kMaxEntries) entries_.pop_back();
    }

private:
    // More than the game has sounds, so its own sounds are converted once each.
    static constexpr std::size_t kMaxEntries = 48;
    struct Entry {
        const std::uint8_t* address;
        std::vector<std::uint8_t> image;
        std::shared_ptr<const Clip> clip;
    };
    std::list<Entry> entries_;
};

// libasound reports every step of a failed device search on stderr (five or more "ALSA lib ..."
// lines on a machine without sound). A missing device is no error for the game, which plays
// silently then and says so once itself: the library's own reports are silenced. SDL loads the
// library at run time, so it is looked up the same way, and left loaded for SDL to use.
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaErrors() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&quietAlsaError);
}

}  // namespace

bool inDeviceFormat(const WavSound& wav) {
    return wav.sampleRate == SdlSoundOutput::kDeviceRate && wav.channels == 1 && wav.bitsPerSample == 16;
}

std::vector<std::int16_t> deviceSamples(const WavSound& wav) { return resample(toMono16(wav), wav.sampleRate); }

std::optional<WavSound> parseWav(const std::uint8_t* wav, std::size_t size) {
    if (wav == nullptr || size < 12 || !tagIs(wav, "RIFF") || !tagIs(wav + 8, "WAVE")) return std::nullopt;
    std::optional<Format> format;
    const std::uint8_t* data = nullptr;
    std::size_t dataBytes = 0;
    bool haveFormatChunk = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= size && !(haveFormatChunk && haveData)) {
        const std::uint8_t* chunk = wav + at;
        const std::uint32_t chunkSize = le32(chunk + 4);
        const std::size_t room = size - at - 8;
        if (tagIs(chunk, "data")) {
            if (chunkSize > room) return std::nullopt;  // cut short: play none of it
            if (!haveData) {
                data = chunk + 8;
                dataBytes = chunkSize;
                haveData = true;
            }
        } else if (chunkSize > room) {
            break;  // a broken chunk we do not need: nothing after it can be trusted
        } else if (tagIs(chunk, "fmt ") && !haveFormatChunk) {
            format = readFormat(chunk + 8, chunkSize);
            haveFormatChunk = true;
            if (!format) return std::nullopt;
        }
        // Chunks are padded to an even length.
        at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
    }
    if (!format || !haveData) return std::nullopt;
    const std::size_t frameBytes = static_cast<std::size_t>(format->channels * format->bitsPerSample / 8);
    return WavSound{format->sampleRate, format->channels, format->bitsPerSample, data,
                    dataBytes - dataBytes % frameBytes};
}

// ---------------------------------------------------------------------------------------------

struct SdlSoundOutput::Impl {
    SDL_AudioDeviceID device = 0;
    std::chrono::microseconds bufferTime{0};  // what one buffer of the device holds

    // The voice, shared with SDL's audio thread: only touched with the device locked.
    std::shared_ptr<const Clip> clip;
    std::size_t position = 0;
    bool loop = false;
    std::atomic<std::chrono::steady_clock::time_point> startHeard{};

    std::mutex cacheMutex;
    ClipCache cache;

    static void SDLCALL fill(void* user, Uint8* stream, int len) {
        auto* self = static_cast<Impl*>(user);
        auto* out = reinterpret_cast<std::int16_t*>(stream);
        const std::size_t wanted = static_cast<std::size_t>(len) / sizeof(std::int16_t);
        std::size_t done = 0;
        const Clip* clip = self->clip.get();
        if (clip && !clip->empty()) {
            if (self->position == 0) self->startHeard = std::chrono::steady_clock::now();
            while (done < wanted) {
                if (self->position >= clip->size()) {
                    if (!self->loop) break;
                    self->position = 0;
                }
                const std::size_t n = std::min(wanted - done, clip->size() - self->position);
                std::memcpy(out + done, clip->bytes() + self->position * sizeof(std::int16_t), n * sizeof(std::int16_t));
                done += n;
                self->position += n;
            }
        }
        std::memset(out + done, 0, (wanted - done) * sizeof(std::int16_t));
    }

    std::shared_ptr<const Clip> clipFor(const std::uint8_t* wav, std::size_t size) {
        const std::optional<WavSound> parsed = parseWav(wav, size);
        if (!parsed || parsed->dataBytes == 0) return nullptr;
        std::lock_guard<std::mutex> lock(cacheMutex);
        if (auto cached = cache.find(wav, size)) return cached;
        auto converted = std::make_shared<const Clip>(deviceSamples(*parsed));
        cache.add(wav, size, converted);
        return converted;
    }

    void start(std::shared_ptr<const Clip> next, bool repeat) {
        SDL_LockAudioDevice(device);
        next.swap(clip);
        position = 0;
        loop = repeat;
        SDL_UnlockAudioDevice(device);
        // `next` now holds the sound that was playing; it is released here, off the audio thread.
    }
};

SdlSoundOutput::SdlSoundOutput() : impl_(std::make_unique<Impl>()) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Kivra", SDL_HINT_DEFAULT);
    silenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // 11.6 ms: a sound reaches the device well within 20 ms of its call
    want.callback = &Impl::fill;
    want.userdata = impl_.get();
    SDL_AudioSpec have{};
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (impl_->device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if (have.freq > 0) impl_->bufferTime = std::chrono::microseconds(1000000LL * have.samples / have.freq);
    SDL_PauseAudioDevice(impl_->device, 0);
}

SdlSoundOutput::~SdlSoundOutput() {
    if (impl_->device != 0) {
        SDL_CloseAudioDevice(impl_->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlSoundOutput::available() const { return impl_->device != 0; }

std::chrono::steady_clock::time_point SdlSoundOutput::lastStartHeard() const { return impl_->startHeard; }

void SdlSoundOutput::finish(std::chrono::milliseconds limit) {
    if (impl_->device == 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limit;
    bool ends = false, taken = false;
    auto look = [&] {
        SDL_LockAudioDevice(impl_->device);
        ends = impl_->clip && !impl_->loop;
        taken = !ends || impl_->position >= impl_->clip->size();
        SDL_UnlockAudioDevice(impl_->device);
    };
    look();
    if (!ends) return;  // nothing, or a loop
    while (!taken && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        look();
    }
    // The last samples taken are still in the device's buffer, and one more may wait behind it in
    // the system's sound server.
    std::this_thread::sleep_until(std::min(deadline, Clock::now() + 2 * impl_->bufferTime));
}

void SdlSoundOutput::play(const std::uint8_t* wav, std::size_t size, bool loop) {
    if (impl_->device == 0) return;
    impl_->start(impl_->clipFor(wav, size), loop);
}

void SdlSoundOutput::playLasting(const std::uint8_t* wav, std::size_t size, bool loop) {
    if (impl_->device == 0) return;
    const std::optional<WavSound> parsed = parseWav(wav, size);
    // The samples are stored little-endian, as the device takes them on this kind of machine.
    if (parsed && inDeviceFormat(*parsed) && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        const std::size_t samples = parsed->dataBytes / sizeof(std::int16_t);
        impl_->start(samples ? std::make_shared<const Clip>(parsed->data, samples) : nullptr, loop);
        return;
    }
    play(wav, size, loop);
}

}  // namespace kivra
