// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace soundgen {

// The offset is rounded to the nearest working frame and every sample goes through add, so on a
// circular destination the mixed track wraps round and on a linear one anything past either end is
// dropped.
void Track::mix(const Track& other, double gain, double offsetSeconds) {
    const long long offset = frameAt(offsetSeconds);
    for (std::size_t i = 0; i < other.size(); ++i) add(static_cast<long long>(i) + offset, gain * other[i]);
}

void Track::scale(double gain) {
    for (double& x : samples_) x *= gain;
}

// Largest absolute sample; an empty or silent track gives 0.
double Track::peak() const {
    double p = 0.0;
    for (double x : samples_) p = std::max(p, std::abs(x));
    return p;
}

// ---------------------------------------------------------------------------------------------

Biquad Biquad::lowPass(double hz, double q) {
    // w is the cut-off as an angle per working sample and alpha sets the resonance; the
    // constructor divides every coefficient by a0, so process needs no division.
    const double w = kTwoPi * hz / kWorkRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(double hz, double q) {
    const double w = kTwoPi * hz / kWorkRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandPass(double hz, double q) {
    const double w = kTwoPi * hz / kWorkRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    return Biquad(alpha, 0.0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Trapezoidal state-variable filter whose coefficients are rebuilt on each call. The clamp keeps
// tan away from its pole at half the working rate; at 0.45·kWorkRate its argument is 0.45π. k_ is
// the damping, e.g. resonance 0.6 gives k_ 0.8.
double SweepLowPass::process(double x, double cutoffHz) {
    cutoffHz = std::clamp(cutoffHz, 20.0, 0.45 * kWorkRate);
    const double g = std::tan(kPi * cutoffHz / kWorkRate);
    const double a1 = 1.0 / (1.0 + g * (g + k_)), a2 = g * a1, a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return v2;
}

// r is chosen so that r^(t60·kWorkRate) = 1/1000, i.e. −60 dB after t60 seconds (t60 = 1 gives r ≈
// 0.99992). The two poles sit at r·e^(±jw), and gain_ = sin w cancels the 1/sin w of their impulse
// response, giving amplitude 1.
Resonator::Resonator(double hz, double t60) {
    const double w = kTwoPi * hz / kWorkRate;
    const double r = std::exp(-std::log(1000.0) / (t60 * kWorkRate));
    c1_ = 2.0 * r * std::cos(w);
    c2_ = r * r;
    gain_ = std::sin(w);
}

// ---------------------------------------------------------------------------------------------

namespace {

// Feedback comb whose feedback path passes through a one-pole low-pass (store_), so high
// frequencies die away faster; damping 0 leaves the feedback unfiltered.
class Comb {
public:
    explicit Comb(std::size_t length) : buffer_(length, 0.0) {}
    double process(double x, double feedback, double damping) {
        const double out = buffer_[index_];
        store_ = out * (1.0 - damping) + store_ * damping;
        buffer_[index_] = x + store_ * feedback;
        if (++index_ == buffer_.size()) index_ = 0;
        return out;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
    double store_ = 0.0;
};

// Fixed-gain (0.5) all-pass stage that smears the comb echoes without colouring them much.
class AllPass {
public:
    explicit AllPass(std::size_t length) : buffer_(length, 0.0) {}
    double process(double x) {
        const double delayed = buffer_[index_];
        buffer_[index_] = x + delayed * 0.5;
        if (++index_ == buffer_.size()) index_ = 0;
        return delayed - x;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
};

class Room {
public:
    // roomSize 0..1 maps feedback to 0.7..0.98; for example 0.5 gives 0.84, which means longer
    // tails.
    Room(double roomSize, double damping) : feedback_(0.7 + 0.28 * roomSize), damping_(damping) {
        // Mutually prime delays (tuned for 44.1 kHz, doubled for the working rate).
        for (int d : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) combs_.emplace_back(2 * d);
        for (int d : {556, 441, 341, 225}) allPasses_.emplace_back(2 * d);
    }
    double process(double x) {
        // The input is scaled down before eight parallel combs so their summed build-up stays
        // small, then run through the all-passes in series and scaled back up.
        const double in = x * 0.015;
        double sum = 0.0;
        for (Comb& c : combs_) sum += c.process(in, feedback_, damping_);
        for (AllPass& a : allPasses_) sum = a.process(sum);
        return sum * 3.0;
    }

private:
    double feedback_, damping_;
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};

class Echo {
public:
    // tone_ is a one-pole low-pass coefficient; because each repeat passes through lp_ before it
    // is fed back, every echo is darker than the one before.
    Echo(double delaySeconds, double feedback, double toneHz)
        : buffer_(static_cast<std::size_t>(std::lround(delaySeconds * kWorkRate)), 0.0),
          feedback_(feedback),
          tone_(1.0 - std::exp(-kTwoPi * toneHz / kWorkRate)) {}
    double process(double x) {
        const double out = buffer_[index_];
        lp_ += tone_ * (out - lp_);
        buffer_[index_] = x + lp_ * feedback_;
        if (++index_ == buffer_.size()) index_ = 0;
        return out;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
    double feedback_, tone_, lp_ = 0.0;
};

// Power series Σ((x/2)^k/k!)², each term built from the previous one and stopped once it no longer
// changes the sum.
double besselI0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 60; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

// Kaiser-windowed sinc low-pass for decimating by `factor` down to `rate`: flat to 0.42·rate,
// at least 75 dB down from rate/2 (the new Nyquist frequency).
std::vector<double> decimationFilter(int rate) {
    const double attenuation = 75.0;
    // Kaiser's rule for attenuation above 50 dB: 75 dB gives beta ≈ 7.31.
    const double beta = 0.1102 * (attenuation - 8.7);
    const double cutoff = 0.46 * rate / kWorkRate;           // cycles per working sample
    const double transition = kTwoPi * 0.08 * rate / kWorkRate;  // radians per working sample
    // For rate 22050 the transition is 0.1257 rad, so taps = ceil(67 / 0.2872) = 234, which
    // becomes 235 once made odd.
    int taps = static_cast<int>(std::ceil((attenuation - 8.0) / (2.285 * transition)));
    // An odd length puts a tap on n = 0, so the symmetric filter delays by a whole number of
    // samples.
    taps |= 1;
    const int half = taps / 2;
    std::vector<double> h(static_cast<std::size_t>(taps));
    double sum = 0.0;
    for (int i = 0; i < taps; ++i) {
        const double n = i - half;
        // 2·cutoff is the limit of the sinc at n = 0.
        const double sinc = n == 0 ? 2.0 * cutoff : std::sin(kTwoPi * cutoff * n) / (kPi * n);
        const double r = n / half;
        const double window = besselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / besselI0(beta);
        h[static_cast<std::size_t>(i)] = sinc * window;
        sum += sinc * window;
    }
    // Dividing by the sum gives exactly unity gain at DC.
    for (double& c : h) c /= sum;
    return h;
}

}  // namespace

// The dry track is copied and then filtered in place; filterTrack primes a circular copy with a
// first pass.
Track reverb(const Track& dry, double roomSize, double damping) {
    Room room(roomSize, damping);
    Track wet(dry);
    filterTrack(wet, room);
    return wet;
}

Track echo(const Track& dry, double delaySeconds, double feedback, double toneHz) {
    Echo line(delaySeconds, feedback, toneHz);
    Track wet(dry);
    filterTrack(wet, line);
    return wet;
}

// For small x this gives about x, and the output never exceeds 1/drive in magnitude (drive 2 caps
// it at 0.5).
void softLimit(Track& track, double drive) {
    for (double& x : track.samples()) x = std::tanh(drive * x) / drive;
}

std::vector<double> toRate(const Track& track, int rate, std::size_t frames) {
    // For example 44100 gives factor 2 and 11025 gives factor 8; any rate that does not divide
    // 88200 is rejected.
    if (rate <= 0 || kWorkRate % rate != 0) throw std::invalid_argument("rate must divide the working rate");
    const long long factor = kWorkRate / rate;
    const long long n = static_cast<long long>(track.size());
    // Wrapping indices modulo n reads exactly one period only when the loop is frames·factor
    // working frames long.
    if (track.circular() && n != static_cast<long long>(frames) * factor)
        throw std::invalid_argument("a loop must be a whole number of output frames long");
    const std::vector<double> h = decimationFilter(rate);
    const long long half = static_cast<long long>(h.size()) / 2;
    std::vector<double> out(frames, 0.0);
    for (std::size_t j = 0; j < frames; ++j) {
        // Each output frame is the filter centred on working frame j·factor. Because the filter is
        // symmetric, no delay is introduced. On a linear track, taps outside it count as zero, so
        // frames past its end come out silent.
        const long long centre = static_cast<long long>(j) * factor;
        double acc = 0.0;
        for (long long k = -half; k <= half; ++k) {
            long long i = centre - k;
            if (track.circular()) {
                i %= n;
                if (i < 0) i += n;
            } else if (i < 0 || i >= n) {
                continue;
            }
            acc += h[static_cast<std::size_t>(k + half)] * track[static_cast<std::size_t>(i)];
        }
        out[j] = acc;
    }
    return out;
}

void normalise(std::vector<double>& samples, double peakDb) {
    double p = 0.0;
    for (double x : samples) p = std::max(p, std::abs(x));
    // Leaves empty or all-zero input alone, avoiding a division by zero.
    if (p <= 0.0) return;
    const double g = dbToGain(peakDb) / p;
    for (double& x : samples) x *= g;
}

void removeDc(std::vector<double>& samples, int rate, bool circular) {
    // One-pole DC blocker y = x − x1 + r·y1; at 22050 Hz, r ≈ 0.9957.
    const double r = std::exp(-kTwoPi * 15.0 / rate);
    double x1 = 0.0, y1 = 0.0;
    auto run = [&](bool write) {
        for (double& x : samples) {
            const double y = x - x1 + r * y1;
            x1 = x;
            y1 = y;
            if (write) x = y;
        }
    };
    if (circular) {
        // Three silent passes settle the filter on the loop's own periodic state.
        for (int i = 0; i < 3; ++i) run(false);
    }
    run(true);
}

void fadeEdges(std::vector<double>& samples, int rate, double inSeconds, double outSeconds) {
    const std::size_t n = samples.size();
    // Fade lengths are truncated to whole samples and capped at the sound's length; on a short
    // sound the two fades may overlap and both gains then apply.
    const std::size_t fadeIn = std::min(n, static_cast<std::size_t>(inSeconds * rate));
    const std::size_t fadeOut = std::min(n, static_cast<std::size_t>(outSeconds * rate));
    // At i = 0 the gain is 0, so the first and the last sample both become silent; a fade of zero
    // seconds leaves the samples unchanged.
    for (std::size_t i = 0; i < fadeIn; ++i)
        samples[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(fadeOut));
}

}  // namespace soundgen
