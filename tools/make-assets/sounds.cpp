// Synthesis of the game's sounds. Each sound is built as a signal of doubles, scaled
// to its own peak and quantised to 8 bits.
#include "tools/make-assets/sounds.h"

#include "tools/make-assets/maths.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * kPi;
constexpr double kLn2 = 0.69314718055994530942;

// e^x by reduction to |r| <= ln2/2 and its Taylor series to r^13.
double Exp(double x) {
    if (x < -700) return 0;
    const double k = std::floor(x / kLn2 + 0.5);
    const double r = x - k * kLn2;
    double s = 1;
    for (int i = 13; i >= 1; --i) s = 1 + s * r / i;
    return std::ldexp(s, int(k));
}

// A smooth rise from 0 to 1 over [0, width] (half a cosine), 1 after.
double Rise(double t, double width) {
    if (t <= 0) return 0;
    if (t >= width) return 1;
    return 0.5 - 0.5 * Cosine(kPi * t / width);
}

// A struck envelope: smooth attack, then exponential decay with time constant tau.
double Strike(double t, double attack, double tau) {
    if (t <= 0) return 0;
    return t < attack ? Rise(t, attack) : Exp(-(t - attack) / tau);
}

// Fixed-seed white noise in [-1, 1).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(int32_t(state_)) / 2147483648.0;
    }

private:
    uint32_t state_;
};

// Band-pass biquad with 0 dB at its centre; the centre may move from sample to sample.
class BandPass {
public:
    double Step(double in, double centre, double q, double rate) {
        const double w = kTwoPi * centre / rate;
        const double alpha = Sine(w) / (2 * q);
        const double a0 = 1 + alpha;
        const double out = (alpha * in - alpha * x2_ + 2 * Cosine(w) * y1_ - (1 - alpha) * y2_) / a0;
        x2_ = x1_;
        x1_ = in;
        y2_ = y1_;
        y1_ = out;
        return out;
    }

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// An oscillator whose frequency may change from sample to sample.
class Phase {
public:
    double Step(double frequency, double rate) {
        const double now = phase_;
        phase_ += kTwoPi * frequency / rate;
        if (phase_ >= kTwoPi) phase_ -= kTwoPi;
        return now;
    }

private:
    double phase_ = 0;
};

// A signal being built: n samples at a rate, time of sample i is i / rate.
struct Signal {
    int rate;
    std::vector<double> v;
    Signal(int r, int n) : rate(r), v(size_t(n), 0.0) {}
    int Size() const { return int(v.size()); }
    double T(int i) const { return double(i) / rate; }
};

// A decaying sine with a pitch that falls (or rises) exponentially from `from` to `to`.
void AddPing(Signal& s, double start, double from, double to, double glide, double attack, double tau,
             double amplitude) {
    Phase p;
    for (int i = 0; i < s.Size(); ++i) {
        const double t = s.T(i) - start;
        if (t < 0) continue;
        const double f = to + (from - to) * Exp(-t / glide);
        s.v[size_t(i)] += amplitude * Strike(t, attack, tau) * Sine(p.Step(f, s.rate));
    }
}

// A burst of band-passed noise.
void AddNoiseBurst(Signal& s, uint32_t seed, double start, double centre, double q, double attack, double tau,
                   double amplitude) {
    Noise noise(seed);
    BandPass filter;
    for (int i = 0; i < s.Size(); ++i) {
        const double t = s.T(i) - start;
        const double x = filter.Step(noise.Next(), centre, q, s.rate);
        if (t >= 0) s.v[size_t(i)] += amplitude * Strike(t, attack, tau) * x;
    }
}

// A two-operator FM tone (modulator at `ratio` times the carrier) with an index that
// decays from `index` to `indexEnd`: bright at the strike, mellow as it rings.
void AddBell(Signal& s, double start, double f, double ratio, double index, double indexEnd, double indexTau,
             double attack, double fastTau, double slowTau, double slowShare, double amplitude) {
    Phase carrier, modulator;
    for (int i = 0; i < s.Size(); ++i) {
        const double t = s.T(i) - start;
        if (t < 0) continue;
        const double env =
            Rise(t, attack) * ((1 - slowShare) * Exp(-t / fastTau) + slowShare * Exp(-t / slowTau));
        const double beta = indexEnd + (index - indexEnd) * Exp(-t / indexTau);
        const double m = Sine(modulator.Step(f * ratio, s.rate));
        s.v[size_t(i)] += amplitude * env * Sine(carrier.Step(f, s.rate) + beta * m);
    }
}

// Brings the last `width` seconds down to silence along half a cosine.
void FadeOut(Signal& s, double width) {
    const int n = std::max(1, int(width * s.rate));
    for (int k = 0; k < n && k < s.Size(); ++k) s.v[size_t(s.Size() - 1 - k)] *= Rise(double(k) / n, 1.0);
}

// Scales the signal so that its largest excursion is `peak` steps, then quantises.
Bytes Quantise(const Signal& s, int peak) {
    double largest = 0;
    for (double x : s.v) largest = std::max(largest, std::fabs(x));
    const double scale = largest > 0 ? peak / largest : 0;
    Bytes out(s.v.size());
    for (size_t i = 0; i < s.v.size(); ++i) {
        const double q = std::floor(s.v[i] * scale + 0.5);
        out[i] = uint8_t(kSilence + std::clamp(int(q), -kPeakLimit, kPeakLimit));
    }
    return out;
}

constexpr double ms = 0.001;

// 1: a command button pressed: a soft, rounded click with a little body.
Signal ButtonClick(Signal s) {
    AddPing(s, 0, 1500, 1050, 12 * ms, 1.5 * ms, 14 * ms, 1.0);
    AddPing(s, 0, 470, 420, 20 * ms, 2.5 * ms, 32 * ms, 0.55);
    AddNoiseBurst(s, 0x1A2B3C4D, 0, 3200, 1.2, 0.6 * ms, 3 * ms, 0.5);
    FadeOut(s, 30 * ms);
    return s;
}

// 2: one slider step: a light, high tick that does not tire when repeated.
Signal SliderTick(Signal s) {
    AddPing(s, 0, 2700, 2500, 5 * ms, 0.8 * ms, 5 * ms, 1.0);
    AddPing(s, 0, 1300, 1250, 10 * ms, 1.2 * ms, 9 * ms, 0.35);
    AddNoiseBurst(s, 0x5EED0002, 0, 4200, 1.5, 0.4 * ms, 1.5 * ms, 0.35);
    FadeOut(s, 15 * ms);
    return s;
}

// 3: a switch flipped: the light snap of the lever, then the lower knock as it lands.
Signal SwitchToggle(Signal s) {
    AddNoiseBurst(s, 0x5EED0003, 4 * ms, 2400, 1.4, 0.5 * ms, 2.5 * ms, 0.6);
    AddPing(s, 4 * ms, 1900, 1700, 6 * ms, 0.8 * ms, 7 * ms, 0.7);
    AddNoiseBurst(s, 0x5EED0013, 70 * ms, 1500, 1.4, 0.6 * ms, 3.5 * ms, 0.55);
    AddPing(s, 70 * ms, 1250, 1100, 8 * ms, 1.0 * ms, 12 * ms, 0.9);
    AddPing(s, 70 * ms, 620, 580, 15 * ms, 2.0 * ms, 24 * ms, 0.45);
    FadeOut(s, 30 * ms);
    return s;
}

// 4: a window accepted or closed: a short rounded blip sliding down a fifth.
Signal CloseBlip(Signal s) {
    Phase p;
    for (int i = 0; i < s.Size(); ++i) {
        const double t = s.T(i);
        const double f = 880 + (1320 - 880) * Exp(-t / (22 * ms));
        const double ph = p.Step(f, s.rate);
        s.v[size_t(i)] = Strike(t, 6 * ms, 32 * ms) * (Sine(ph) + 0.18 * Sine(2 * ph));
    }
    FadeOut(s, 20 * ms);
    return s;
}

// 5: a piece picked up: a light pluck whose pitch rises, as if lifted.
Signal PickUp(Signal s) {
    Phase carrier, modulator;
    for (int i = 0; i < s.Size(); ++i) {
        const double t = s.T(i);
        const double f = 900 + (520 - 900) * Exp(-t / (28 * ms));
        const double beta = 1.4 * Exp(-t / (25 * ms));
        const double m = Sine(modulator.Step(2 * f, s.rate));
        s.v[size_t(i)] = Strike(t, 2.5 * ms, 42 * ms) * Sine(carrier.Step(f, s.rate) + beta * m);
    }
    AddNoiseBurst(s, 0x5EED0005, 0, 2600, 1.5, 0.5 * ms, 2 * ms, 0.25);
    FadeOut(s, 25 * ms);
    return s;
}

// 6: a piece snapping into place: a short wooden "clack", a few damped modes of a block
// struck by a hard edge.
Signal SnapClack(Signal s) {
    AddPing(s, 0, 880, 780, 4 * ms, 0.6 * ms, 14 * ms, 1.0);
    AddPing(s, 0, 2050, 1980, 3 * ms, 0.5 * ms, 6.5 * ms, 0.55);
    AddPing(s, 0, 3150, 3150, 1 * ms, 0.4 * ms, 3.2 * ms, 0.3);
    AddNoiseBurst(s, 0x5EED0006, 0, 1900, 2.0, 0.4 * ms, 1.6 * ms, 0.7);
    FadeOut(s, 15 * ms);
    return s;
}

// 7: a page turned: a swish of noise whose band sweeps upward.
Signal PageSwish(Signal s) {
    Noise noise(0x5EED0007);
    BandPass band, body;
    const double length = s.T(s.Size());
    for (int i = 0; i < s.Size(); ++i) {
        const double t = s.T(i);
        const double x = noise.Next();
        const double centre = 1200 + 3000 * t / length;
        const double env = Rise(t, 0.35 * length) * (1 - Rise(t - 0.35 * length, 0.65 * length));
        s.v[size_t(i)] = env * (band.Step(x, centre, 0.9, s.rate) + 0.5 * body.Step(x, 600, 0.7, s.rate));
    }
    return s;
}

// 8: start-up: a bell arpeggio up a major ninth chord over a soft low root, left to ring.
Signal StartChime(Signal s) {
    const double c4 = 261.63, g4 = 392.00, c5 = 523.25, e5 = 659.26, g5 = 783.99, b5 = 987.77, d6 = 1174.66,
                 e6 = 1318.51;
    struct Note {
        double start, f, amplitude;
    };
    const Note notes[] = {
        {0.00, c5, 1.0},  {0.17, e5, 0.9},  {0.34, g5, 0.85}, {0.51, b5, 0.75},
        {0.68, d6, 0.7},  {1.05, g5, 0.55}, {1.05, e6, 0.5},  {1.05, c5, 0.55},
    };
    for (const Note& n : notes) {
        // High notes get a smaller index so that their sidebands stay below half the rate.
        const double index = 1.3 * std::min(1.0, 650 / n.f);
        AddBell(s, n.start, n.f, 1.0, index, 0.15, 0.22, 6 * ms, 0.18, 1.5, 0.55, n.amplitude);
        AddBell(s, n.start + 2 * ms, n.f * 1.0025, 1.0, index * 0.5, 0.0, 0.15, 8 * ms, 0.25, 1.3, 0.5,
                0.3 * n.amplitude);
    }
    // The warm floor under the chord.
    Phase low, fifth;
    for (int i = 0; i < s.Size(); ++i) {
        const double t = s.T(i);
        const double env = Rise(t, 0.25) * Exp(-t / 2.2);
        s.v[size_t(i)] += 0.45 * env * Sine(low.Step(c4, s.rate)) + 0.2 * env * Sine(fifth.Step(g4, s.rate));
    }
    FadeOut(s, 0.6);
    return s;
}

// 9: an image refused: a gentle, low "uh-oh", a soft voiced tone falling a minor third.
Signal Refusal(Signal s) {
    struct Tone {
        double start, end, f;
    };
    const Tone tones[] = {{0.03, 0.47, 293.66}, {0.55, 1.84, 246.94}};
    const double harmonics[] = {1.0, 0.45, 0.25, 0.12, 0.06, 0.03};
    for (const Tone& tone : tones) {
        Phase p;
        const double length = tone.end - tone.start;
        for (int i = 0; i < s.Size(); ++i) {
            const double t = s.T(i) - tone.start;
            if (t < 0 || t > length) continue;
            // The second tone scoops down onto its pitch and gets a slow, slight vibrato.
            const double scoop = tone.start > 0.5 ? 1 + 0.035 * Exp(-t / 0.05) : 1.0;
            const double vibrato = 1 + 0.006 * Rise(t - 0.25, 0.3) * Sine(kTwoPi * 5.2 * t);
            const double ph = p.Step(tone.f * scoop * vibrato, s.rate);
            const double release = tone.start > 0.5 ? 0.45 : 0.07;
            const double env = Rise(t, 0.04) * (1 - Rise(t - (length - release), release)) *
                               (tone.start > 0.5 ? 0.35 + 0.65 * Exp(-t / 0.9) : 1.0);
            double voice = 0;
            for (int h = 0; h < 6; ++h) voice += harmonics[h] * Sine((h + 1) * ph);
            s.v[size_t(i)] += env * voice;
        }
    }
    FadeOut(s, 40 * ms);
    return s;
}

// 10, 11, 12: a small crisp click for choices, drops and the chronometer's buttons.
Signal Click(Signal s) {
    AddPing(s, 0, 2000, 1850, 3 * ms, 0.4 * ms, 4 * ms, 1.0);
    AddPing(s, 0, 980, 940, 5 * ms, 0.6 * ms, 7 * ms, 0.45);
    AddNoiseBurst(s, 0x5EED0010, 0, 3600, 1.4, 0.3 * ms, 1.0 * ms, 0.45);
    FadeOut(s, 6 * ms);
    return s;
}

struct SoundRecipe {
    int milliseconds;
    int rate;
    int peak;  // steps from silence of the loudest sample
    Signal (*make)(Signal);
};

const SoundRecipe& Recipe(int n) {
    static const SoundRecipe recipes[kSoundCount] = {
        {210, 11025, 72, ButtonClick}, {90, 11025, 56, SliderTick}, {230, 11025, 70, SwitchToggle},
        {120, 11025, 64, CloseBlip},   {150, 11025, 70, PickUp},    {80, 11025, 92, SnapClack},
        {60, 11025, 60, PageSwish},    {5230, 11025, 86, StartChime}, {1900, 8000, 80, Refusal},
        {31, 11025, 70, Click},        {31, 11025, 70, Click},      {31, 11025, 70, Click},
    };
    if (n < 1 || n > kSoundCount) throw std::out_of_range("sound number");
    return recipes[n - 1];
}

}  // namespace

int SoundRate(int n) { return Recipe(n).rate; }
int SoundMilliseconds(int n) { return Recipe(n).milliseconds; }

int SoundSampleCount(int n) {
    const int product = Recipe(n).milliseconds * Recipe(n).rate;
    const int whole = product / 1000, rest = product % 1000;
    return whole + ((rest > 500 || (rest == 500 && whole % 2 == 1)) ? 1 : 0);
}

Bytes MakeSound(int n) {
    const SoundRecipe& recipe = Recipe(n);
    return Quantise(recipe.make(Signal(recipe.rate, SoundSampleCount(n))), recipe.peak);
}

}  // namespace assetgen
