// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks of the sound generator: a mixing track at the working rate, filters,
// resonators, reverb and the final resampling to a sound's own rate.
//
// Every sound is mixed at kWorkRate (88.2 kHz, a whole multiple of each rate the game uses) so
// oscillators and FM bells can be drawn naively without audible aliasing, and only the finished
// mix is filtered and decimated to 11025, 22050 or 44100 Hz.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kWorkRate = 88200;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Small deterministic generator for noise and humanised timing; every sound seeds its own.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint64_t next() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return 2.0 * uniform() - 1.0; }  // [-1,1)

private:
    std::uint64_t state_;
};

// A mono mixing buffer at kWorkRate. A circular track wraps every write around its end, so a
// note that rings past the end carries on at the start: that is how the looped groove is made.
class Track {
public:
    Track(std::size_t frames, bool circular = false) : samples_(frames, 0.0), circular_(circular) {}
    static Track seconds(double s) { return Track(static_cast<std::size_t>(std::lround(s * kWorkRate))); }

    std::size_t size() const { return samples_.size(); }
    bool circular() const { return circular_; }
    double duration() const { return static_cast<double>(samples_.size()) / kWorkRate; }
    std::vector<double>& samples() { return samples_; }
    const std::vector<double>& samples() const { return samples_; }
    double operator[](std::size_t i) const { return samples_[i]; }
    double& operator[](std::size_t i) { return samples_[i]; }

    // Adds v at frame index i (wrapping on a circular track, dropped outside a linear one).
    void add(long long i, double v) {
        const long long n = static_cast<long long>(samples_.size());
        if (circular_) {
            i %= n;
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        samples_[static_cast<std::size_t>(i)] += v;
    }
    static long long frameAt(double t) { return std::llround(t * kWorkRate); }

    // Mixes another track of the same kind into this one with a gain and a time offset.
    void mix(const Track& other, double gain = 1.0, double offsetSeconds = 0.0);
    void scale(double gain);
    double peak() const;

private:
    std::vector<double> samples_;
    bool circular_;
};

// Biquad filter from the usual audio cookbook formulas, direct form I.
class Biquad {
public:
    static Biquad lowPass(double hz, double q = 0.7071);
    static Biquad highPass(double hz, double q = 0.7071);
    static Biquad bandPass(double hz, double q);  // 0 dB peak gain
    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    void reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// State-variable low-pass whose cut-off may change every sample (for the brass voices).
class SweepLowPass {
public:
    explicit SweepLowPass(double resonance = 0.6) : k_(2.0 - 2.0 * resonance) {}
    double process(double x, double cutoffHz);

private:
    double k_;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// A decaying sinusoidal mode: a unit impulse in gives a sine of amplitude 1 that decays by
// 60 dB in t60 seconds. Banks of these make struck metal, wood and plastic.
class Resonator {
public:
    Resonator(double hz, double t60);
    double process(double x) {
        const double y = c1_ * y1_ - c2_ * y2_ + gain_ * x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double c1_, c2_, gain_;
    double y1_ = 0.0, y2_ = 0.0;
};

struct Mode {
    double ratio;  // frequency relative to the fundamental
    double level;
    double t60;    // seconds to fall by 60 dB
};

// Runs a whole track through a filter-like callable, in place. A circular track is run twice
// so the filter's state at the start is what the end of the loop left in it.
template <typename Filter>
void filterTrack(Track& track, Filter& filter) {
    auto& s = track.samples();
    if (track.circular()) {
        for (double x : s) filter.process(x);
    }
    for (double& x : s) x = filter.process(x);
}

// A small room reverb (eight damped combs into four all-passes). Returns the wet signal only.
Track reverb(const Track& dry, double roomSize, double damping);

// Feedback echo with a darkening repeat. Returns the wet signal only.
Track echo(const Track& dry, double delaySeconds, double feedback, double toneHz);

// Gentle saturation that rounds off the loudest peaks of a busy mix (unity gain at low level).
void softLimit(Track& track, double drive);

// Low-pass filters and decimates the finished mix to `rate` (a divisor of kWorkRate), giving
// exactly `frames` samples. A circular track is treated as one period of an endless loop.
std::vector<double> toRate(const Track& track, int rate, std::size_t frames);

// Scales so the highest peak sits at `peakDb` dBFS.
void normalise(std::vector<double>& samples, double peakDb);

// Removes any DC offset with a 15 Hz high-pass (circular: as one period of a loop).
void removeDc(std::vector<double>& samples, int rate, bool circular);

// Raised-cosine fades so a one-shot sound starts and ends on silence.
void fadeEdges(std::vector<double>& samples, int rate, double inSeconds, double outSeconds);

}  // namespace soundgen
