// SPDX-License-Identifier: GPL-3.0-or-later
#include "instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

namespace {

// Used both by fall and by the per-sample decay factor in addModes, so every envelope here reaches
// one thousandth of its level at its t60.
constexpr double kLn1000 = 6.907755278982137;  // ln(1000): a fall of 60 dB

// Level of an exponential fall that reaches -60 dB after t60 seconds.
double fall(double seconds, double t60) { return std::exp(-kLn1000 * seconds / t60); }

// Smooth 0..1 rise over `length` seconds.
double rise(double seconds, double length) {
    // A zero or negative length means no ramp at all. Inside the ramp the curve is a half cosine,
    // so rise(0.5, 1.0) = 0.5 - 0.5 * cos(pi / 2) = 0.5.
    if (length <= 0.0 || seconds >= length) return 1.0;
    // Negative times give 0. brass passes s - 0.18, so its vibrato stays off until 0.18 s.
    if (seconds <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(kPi * seconds / length);
}

// Correction that band-limits the jump of a naive saw (polynomial BLEP).
double polyBlep(double phase, double step) {
    // In the first step after the wrap, x runs over 0..1 and the result goes from -1 up to 0.
    // Because next subtracts it, the naive value near -1 is lifted toward the middle of the jump.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    // In the last step before the wrap, x runs over -1..0 and the result goes from 0 up to 1,
    // pulling the naive value near +1 down toward the same middle.
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// A saw oscillator whose frequency may change every sample.
class Saw {
public:
    // Phase is kept in [0, 1). Starting several saws at different phases keeps their waveforms out
    // of step.
    explicit Saw(double phase = 0.0) : phase_(phase) {}
    double next(double hz) {
        // The step is capped at half a cycle per sample. This keeps the two polyBlep windows from
        // overlapping, and it means a single subtraction always brings the phase back below 1.
        const double step = std::min(hz / kWorkRate, 0.5);
        const double v = 2.0 * phase_ - 1.0 - polyBlep(phase_, step);
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return v;
    }

private:
    double phase_;
};

// The seed comes only from the time in microseconds and the pitch in millihertz. The same note
// therefore gets the same noise on every render, and two notes with equal time and pitch get
// identical noise.
std::uint64_t seedOf(double t, double hz) {
    return static_cast<std::uint64_t>(std::llround(t * 1e6)) * 1315423911ull ^
           static_cast<std::uint64_t>(std::llround(hz * 1e3));
}

// Rounds up, so a duration never gets fewer frames than it covers; zero seconds gives zero frames.
long long framesFor(double seconds) { return static_cast<long long>(std::ceil(seconds * kWorkRate)); }

}  // namespace

void addModes(Track& track, double t, double hz, const std::vector<Mode>& modes, double amp,
              double attackSeconds) {
    double longest = 0.0;
    for (const Mode& m : modes) longest = std::max(longest, m.t60);
    // Rendering runs 15% past the longest t60, so that mode has fallen to about -69 dB (10^(-3 *
    // 1.15)) before it is cut.
    const long long start = Track::frameAt(t), n = framesFor(longest * 1.15);
    // Each partial is a complex rotation: cheap and exact for long rings.
    struct Osc {
        // c and s rotate the phasor by one sample's angle. The phasor starts at (1, 0), so the
        // output (im) starts from sin 0 = 0 without a click.
        double c, s, re, im, decay, level;
    };
    std::vector<Osc> oscs;
    for (const Mode& m : modes) {
        const double f = hz * m.ratio;
        // Partials at or above 0.45 of the work rate are dropped, as are partials of zero level.
        if (f >= 0.45 * kWorkRate || m.level == 0.0) continue;
        const double w = kTwoPi * f / kWorkRate;
        // The per-sample decay is exp(-ln1000 / (t60 * rate)). Multiplied t60 * rate times, it
        // gives 1/1000; with t60 = 0.5 s, the partial is at 0.001 after half a second.
        oscs.push_back({std::cos(w), std::sin(w), 1.0, 0.0, std::exp(-kLn1000 / (m.t60 * kWorkRate)), m.level});
    }
    for (long long i = 0; i < n; ++i) {
        double v = 0.0;
        for (Osc& o : oscs) {
            // The value is read before the rotation, so the first sample is the phasor's starting
            // point.
            v += o.level * o.im;
            const double re = (o.re * o.c - o.im * o.s) * o.decay;
            const double im = (o.re * o.s + o.im * o.c) * o.decay;
            o.re = re;
            o.im = im;
        }
        // One attack ramp scales the sum of all partials, so upper and lower modes start together.
        track.add(start + i, amp * v * rise(static_cast<double>(i) / kWorkRate, attackSeconds));
    }
}

void addNoise(Track& track, double t, double amp, double attackSeconds, double t60, Biquad filter,
              Rng& rng) {
    // The fall is measured from the end of the attack, so the burst peaks at attackSeconds and
    // lasts t60 after it.
    const long long start = Track::frameAt(t), n = framesFor(t60 + attackSeconds);
    for (long long i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / kWorkRate;
        const double env = rise(s, attackSeconds) * fall(std::max(0.0, s - attackSeconds), t60);
        // Draws come from the caller's generator, so the order of calls decides which noise each
        // burst gets.
        track.add(start + i, amp * env * filter.process(rng.bipolar()));
    }
}

void glock(Track& track, double t, double hz, double amp, double ring) {
    // The overtones sit at inharmonic ratios and ring for shorter fractions of `ring` (0.4, 0.18,
    // 0.09), so the tail thins to the fundamental.
    addModes(track, t, hz,
             {{1.0, 1.0, ring}, {2.756, 0.28, ring * 0.4}, {5.404, 0.11, ring * 0.18}, {8.933, 0.05, ring * 0.09}},
             amp, 0.0004);
    Rng rng(seedOf(t, hz));
    // The strike noise is high-passed at twice the pitch, capped at 9 kHz: 1 kHz gives a 2 kHz
    // cutoff, and 6 kHz gives 9 kHz.
    addNoise(track, t, amp * 0.12, 0.0002, 0.004, Biquad::highPass(std::min(hz * 2.0, 9000.0)), rng);
}

void fmBell(Track& track, double t, double hz, double amp, double ring, double ratio, double index) {
    const long long start = Track::frameAt(t), n = framesFor(ring);
    const double wc = kTwoPi * hz / kWorkRate, wm = kTwoPi * hz * ratio / kWorkRate;
    for (long long i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / kWorkRate;
        // The index has its own t60 of 0.35 * ring. With ring 1 s and index 3.5, it is down to
        // 0.0035 by 0.35 s, leaving a near-pure sine tail.
        const double mod = index * fall(s, ring * 0.35) * std::sin(wm * static_cast<double>(i));
        const double env = rise(s, 0.0008) * fall(s, ring);
        // The phase is computed from i rather than accumulated, so long bells do not drift in
        // pitch.
        track.add(start + i, amp * env * std::sin(wc * static_cast<double>(i) + mod));
    }
}

void castBell(Track& track, double t, double hz, double amp, double ring) {
    // The 0.5 partial is the hum below the nominal and rings longest (1.2 * ring). The ten
    // partials are halved overall, since their levels add up.
    addModes(track, t, hz,
             {{0.5, 0.35, ring * 1.2},
              {1.0, 0.7, ring},
              {1.183, 0.45, ring * 0.8},
              {1.506, 0.3, ring * 0.6},
              {2.0, 1.0, ring * 0.55},
              {2.514, 0.3, ring * 0.35},
              {2.662, 0.25, ring * 0.3},
              {3.011, 0.25, ring * 0.25},
              {4.166, 0.15, ring * 0.15},
              {5.433, 0.08, ring * 0.1}},
             amp * 0.5, 0.001);
    Rng rng(seedOf(t, hz));
    addNoise(track, t, amp * 0.1, 0.0003, 0.01, Biquad::bandPass(hz * 4.0, 1.0), rng);
}

void marimba(Track& track, double t, double hz, double amp, double ring) {
    addModes(track, t, hz, {{1.0, 1.0, ring}, {3.93, 0.22, ring * 0.22}, {9.54, 0.06, ring * 0.07}}, amp, 0.0012);
    Rng rng(seedOf(t, hz));
    // The mallet thump is low-passed at 1.5 times the pitch, keeping it woody rather than hissy.
    addNoise(track, t, amp * 0.15, 0.0005, 0.012, Biquad::lowPass(hz * 1.5), rng);
}

void brass(Track& track, double t, double hz, double length, double amp, double brightness) {
    const double attack = 0.022, release = 0.09;
    // The tail runs 2.5 times the release, because the release uses that same value as its t60.
    const long long start = Track::frameAt(t), n = framesFor(length + release * 2.5);
    Rng rng(seedOf(t, hz));
    std::array<Saw, 3> saws{Saw(rng.uniform()), Saw(rng.uniform()), Saw(rng.uniform())};
    // The three saws sit at -7, 0 and +5 cents.
    const std::array<double, 3> detune{std::pow(2.0, -7.0 / 1200.0), 1.0, std::pow(2.0, 5.0 / 1200.0)};
    SweepLowPass filter(0.55);
    for (long long i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / kWorkRate;
        // The note starts 1.8% flat and comes up to pitch with a 0.09 s t60.
        const double scoop = 1.0 - 0.018 * fall(s, 0.09);
        // The vibrato fades in from 0.18 s over 0.25 s, at 5.4 Hz with a depth of 0.35%.
        const double vibrato = 1.0 + 0.0035 * rise(s - 0.18, 0.25) * std::sin(kTwoPi * 5.4 * s);
        const double f = hz * scoop * vibrato;
        double v = 0.0;
        for (int k = 0; k < 3; ++k) v += saws[static_cast<std::size_t>(k)].next(f * detune[static_cast<std::size_t>(k)]);
        v /= 3.0;
        // The filter ramps open from 0 to 1 over 1.5 attacks (33 ms). It then relaxes toward 0.45
        // with a 0.14 s time constant; both branches equal 1 at the seam.
        const double open = s < attack * 1.5 ? s / (attack * 1.5) : 0.45 + 0.55 * std::exp(-(s - attack * 1.5) / 0.14);
        // With brightness 1, the cutoff peaks at 7.6 times the pitch and settles near 4 times it.
        const double cutoff = hz * (1.1 + brightness * 6.5 * open);
        // The level overshoots to 1.0 on the attack, then sinks to 0.82 for the held part.
        double env = rise(s, attack) * (0.82 + 0.18 * std::exp(-s / 0.08));
        if (s > length) env *= fall(s - length, release * 2.5);
        track.add(start + i, amp * env * filter.process(v, cutoff));
    }
}

void pad(Track& track, double t, double hz, double length, double amp, double attack, double release) {
    const long long start = Track::frameAt(t), n = framesFor(length + release);
    Rng rng(seedOf(t, hz));
    Saw a(rng.uniform()), b(rng.uniform());
    SweepLowPass filter(0.3);
    // The two saws sit 8 cents either side of the pitch, which gives a slow beating chorus.
    const double up = std::pow(2.0, 8.0 / 1200.0), down = std::pow(2.0, -8.0 / 1200.0);
    for (long long i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / kWorkRate;
        double env = rise(s, attack);
        // After `length`, 1 - rise fades the note to exactly zero by the end of the release, which
        // is also where the frames stop.
        if (s > length) env *= 1.0 - rise(s - length, release);
        const double v = 0.5 * (a.next(hz * up) + b.next(hz * down));
        track.add(start + i, amp * env * filter.process(v, hz * 2.6 + 500.0));
    }
}

void buzzer(Track& track, double t, double hz, double length, double amp, double droop) {
    const double attack = 0.008, release = 0.045;
    const long long start = Track::frameAt(t), n = framesFor(length + release);
    const double semitone = std::pow(2.0, 1.0 / 12.0);
    // The second saw starts at phase 0.37 so the two edges do not coincide.
    Saw low(0.0), high(0.37);
    SweepLowPass filter(0.5);
    double sub = 0.0;
    for (long long i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / kWorkRate;
        // The sag starts at 55% of the length and completes at the end. With hz 98 and droop 0.05,
        // the pitch ends near 93.1 Hz.
        const double f = hz * (1.0 - droop * rise(s - length * 0.55, length * 0.45));
        // The sub oscillator is accumulated at half of f, so it stays an octave down and smooth
        // through the sag.
        sub += kTwoPi * 0.5 * f / kWorkRate;
        const double v = 0.45 * low.next(f) + 0.4 * high.next(f * semitone) + 0.35 * std::sin(sub);
        double env = rise(s, attack);
        if (s > length) env *= 1.0 - rise(s - length, release);
        track.add(start + i, amp * env * filter.process(v, 1150.0));
    }
}

void pluckBass(Track& track, double t, double hz, double length, double amp) {
    const double release = 0.04;
    const long long start = Track::frameAt(t), n = framesFor(length + release);
    double phase = 0.0;
    const double norm = std::tanh(1.6);
    for (long long i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / kWorkRate;
        // The pitch starts 4% sharp and settles with a 12 ms time constant, giving the pluck its
        // snap.
        const double f = hz * (1.0 + 0.04 * std::exp(-s / 0.012));
        phase += kTwoPi * f / kWorkRate;
        const double raw = std::sin(phase) + 0.3 * std::sin(2.0 * phase) * std::exp(-s / 0.15);
        double env = rise(s, 0.003) * fall(s, 1.6);
        if (s > length) env *= 1.0 - rise(s - length, release);
        // Dividing by tanh(1.6) maps a raw value of 1 back to 1 after the soft clip.
        track.add(start + i, amp * env * std::tanh(1.6 * raw) / norm);
    }
}

void kick(Track& track, double t, double amp) {
    const long long start = Track::frameAt(t), n = framesFor(0.45);
    double phase = 0.0;
    Rng rng(seedOf(t, 55.0));
    Biquad click = Biquad::lowPass(3500.0);
    for (long long i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / kWorkRate;
        // The pitch sweeps from 151 Hz down to 46 Hz with a 28 ms time constant.
        phase += kTwoPi * (46.0 + 105.0 * std::exp(-s / 0.028)) / kWorkRate;
        const double body = std::sin(phase) * rise(s, 0.0015) * fall(s, 0.42);
        const double tick = click.process(rng.bipolar()) * std::exp(-s / 0.0025);
        track.add(start + i, amp * (body + 0.35 * tick));
    }
}

void snare(Track& track, double t, double amp, Rng& rng) {
    addModes(track, t, 190.0, {{1.0, 0.55, 0.12}, {1.74, 0.25, 0.08}}, amp, 0.0008);
    addNoise(track, t, amp * 0.9, 0.0008, 0.2, Biquad::bandPass(2600.0, 0.6), rng);
}

void hat(Track& track, double t, double amp, double t60, Rng& rng) {
    addNoise(track, t, amp, 0.0004, t60, Biquad::highPass(7200.0, 0.8), rng);
}

void shaker(Track& track, double t, double amp, Rng& rng) {
    addNoise(track, t, amp, 0.012, 0.06, Biquad::bandPass(6200.0, 1.2), rng);
}

void clap(Track& track, double t, double amp, Rng& rng) {
    // A few hands a few milliseconds apart, then the room.
    for (int k = 0; k < 3; ++k) addNoise(track, t + 0.009 * k, amp * (0.6 + 0.2 * k), 0.0005, 0.03, Biquad::bandPass(1400.0, 1.1), rng);
    addNoise(track, t + 0.027, amp * 0.5, 0.002, 0.22, Biquad::bandPass(1300.0, 0.9), rng);
}

void timpani(Track& track, double t, double hz, double amp, Rng& rng) {
    addModes(track, t, hz, {{1.0, 1.0, 1.4}, {1.504, 0.55, 0.9}, {1.742, 0.3, 0.7}, {2.0, 0.25, 0.6}, {2.245, 0.12, 0.45}},
             amp, 0.002);
    addNoise(track, t, amp * 0.4, 0.001, 0.06, Biquad::lowPass(900.0), rng);
}

void cymbal(Track& track, double t, double amp, double ring, Rng& rng) {
    addNoise(track, t, amp * 0.7, 0.002, ring, Biquad::highPass(4200.0, 0.7), rng);
    addNoise(track, t, amp * 0.45, 0.001, ring * 0.5, Biquad::bandPass(3100.0, 1.4), rng);
    std::vector<Mode> shimmer;
    // The shimmer's levels and ring times are drawn from rng, so each cymbal differs with the
    // generator's state.
    for (double r : {1.0, 1.37, 1.71, 2.13, 2.62, 3.07}) shimmer.push_back({r, rng.range(0.1, 0.2), ring * rng.range(0.3, 0.6)});
    addModes(track, t, 2900.0, shimmer, amp * 0.25, 0.002);
}

void drumRoll(Track& track, double t0, double t1, double amp0, double amp1, Rng& rng) {
    const double step = 1.0 / 30.0;
    int k = 0;
    // Strokes fall 30 times a second, and every second stroke is at 78%. If t1 <= t0, there are no
    // strokes.
    for (double t = t0; t < t1; t += step, ++k) {
        // The 1e-9 floor guards the division when t1 equals t0.
        const double x = (t - t0) / std::max(1e-9, t1 - t0);
        const double a = (amp0 + (amp1 - amp0) * x) * (k % 2 == 0 ? 1.0 : 0.78) * rng.range(0.88, 1.0);
        const double when = t + rng.range(-0.002, 0.002);
        addNoise(track, when, a, 0.0008, 0.09, Biquad::bandPass(2400.0, 0.7), rng);
        addModes(track, when, 200.0, {{1.0, 0.3, 0.06}}, a, 0.0008);
    }
}

void coin(Track& track, double t, double amp, double pitch, Rng& rng) {
    // The partial set is drawn once and reused by the bounces below, so the bounces sound like the
    // same coin.
    const double f0 = 1900.0 * pitch * rng.range(0.85, 1.18);
    std::vector<Mode> modes;
    const std::array<double, 6> ratios{1.0, 1.47, 2.09, 2.38, 2.83, 3.42};
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        const double level = rng.range(0.35, 1.0) / (1.0 + 0.3 * static_cast<double>(k));
        const double ring = rng.range(0.12, 0.35) / (1.0 + 0.5 * static_cast<double>(k));
        modes.push_back({ratios[k], level, ring});
    }
    addModes(track, t, f0, modes, amp * 0.45, 0.0002);
    addNoise(track, t, amp * 0.25, 0.0001, 0.003, Biquad::highPass(3000.0), rng);
    // Sometimes the coin bounces once or twice before it settles.
    double when = t, a = amp;
    // Each bounce continues with a 55% chance and scales the level by 0.3..0.5. Bounces stop once
    // the level is under 10% of amp, so a coin gets between zero and four bounces.
    while (rng.uniform() < 0.55 && a > amp * 0.1) {
        when += rng.range(0.025, 0.07);
        a *= rng.range(0.3, 0.5);
        addModes(track, when, f0, modes, a * 0.45, 0.0002);
    }
}

void coinShower(Track& track, double t0, double t1, double perSecond, double amp0, double amp1,
                double pitch, Rng& rng) {
    double t = t0;
    while (true) {
        // Exponential gaps with mean 1 / perSecond; 1 - u keeps the logarithm's argument above
        // zero.
        t += -std::log(1.0 - rng.uniform()) / perSecond;  // Poisson arrivals
        if (t >= t1) break;
        const double x = (t - t0) / (t1 - t0);
        coin(track, t, (amp0 + (amp1 - amp0) * x) * rng.range(0.4, 1.0), pitch * rng.range(0.85, 1.2), rng);
    }
}

void alarmBell(Track& track, double t0, double t1, double hz, double amp, Rng& rng) {
    // A resonator bank struck by the clapper: the strikes pile up into a continuous ring. Each
    // blow is a short rounded pulse rather than a single sample, so the clicks stay soft.
    const std::array<Mode, 5> gong{{{1.0, 1.0, 1.1}, {2.76, 0.6, 0.7}, {4.12, 0.35, 0.45}, {5.4, 0.2, 0.3}, {6.9, 0.1, 0.2}}};
    std::vector<Resonator> bank;
    for (const Mode& m : gong) bank.emplace_back(hz * m.ratio, m.t60);
    // The buffer covers the strikes plus 1.3 s for the ring to die away.
    const long long strikeEnd = Track::frameAt(t1 - t0), n = strikeEnd + framesFor(1.3);
    const long long pulse = framesFor(0.00025);
    std::vector<double> ring(static_cast<std::size_t>(n), 0.0);
    long long strike = 0, nextStrike = 0;
    double strength = 0.0;
    for (long long i = 0; i < n; ++i) {
        // Strikes come only before strikeEnd, each 1/22 to 1/19 s after the last.
        if (i == nextStrike && i < strikeEnd) {
            strike = i;
            strength = rng.range(0.8, 1.0);
            nextStrike += static_cast<long long>(kWorkRate / rng.range(19.0, 22.0));
        }
        double x = 0.0;
        // Each blow is a half-sine pulse 0.25 ms long.
        if (i - strike < pulse) x = strength * std::sin(kPi * static_cast<double>(i - strike) / static_cast<double>(pulse));
        double y = 0.0;
        for (std::size_t k = 0; k < bank.size(); ++k) y += gong[k].level * bank[k].process(x);
        ring[static_cast<std::size_t>(i)] = y;
    }
    double peak = 0.0;
    for (double y : ring) peak = std::max(peak, std::abs(y));
    // A silent ring returns early instead of dividing by zero.
    if (peak == 0.0) return;
    const long long start = Track::frameAt(t0);
    // The ring is scaled so its peak equals amp.
    for (long long i = 0; i < n; ++i) track.add(start + i, amp * ring[static_cast<std::size_t>(i)] / peak);
}

}  // namespace soundgen
