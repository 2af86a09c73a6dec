#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace bake {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

struct Stereo {
    Samples left;
    Samples right;
};

inline size_t toSamples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

inline double fromDecibels(double decibels) {
    return std::pow(10, decibels / 20);
}

// What to multiply by at each sample so as to fall by 60 dB in `seconds`. Zero seconds stands for no decay.
inline double decayPerSample(double seconds) {
    return seconds > 0 ? fromDecibels(-60 / (seconds * kSampleRate)) : 1;
}

// A two-pole filter that stays well-behaved while it is being tuned.
class Filter {
public:
    Filter(double hertz, double sharpness) : m_damping(1 / sharpness) { tune(hertz); }

    void tune(double hertz) { m_gain = std::tan(std::numbers::pi * std::fmin(hertz / kSampleRate, 0.45)); }

    double highPass(double input) { return step(input).high; }
    // The centre frequency passes at its own strength.
    double bandPass(double input) { return step(input).band * m_damping; }

private:
    struct Outputs {
        double high;
        double band;
    };

    Outputs step(double input) {
        const double high = (input - (m_damping + m_gain) * m_band - m_low) / (1 + m_gain * (m_damping + m_gain));
        const double band = m_gain * high + m_band;
        m_band = band + m_gain * high;
        m_low += 2 * m_gain * band;
        return {high, band};
    }

    double m_damping;
    double m_gain = 0;
    double m_band = 0;
    double m_low = 0;
};

// How loud the loudest fifth of a second seems, as the amplitude of steady noise that would seem as loud.
// Deep rumble counts for less than its strength, and treble for more.
double loudness(const Samples& samples);

// How loud a whole piece is, in LUFS: the mean strength of its 0.4 s moments, weighted as the ear hears them, leaving
// out near silence and the moments 10 dB quieter than the rest. A steady tone at 1 kHz that peaks at full scale on one
// side reads -3, on both 0. Answers -70 for silence.
double integratedLoudness(const Stereo& sound);

// Adds the echoes of a small, warm hall, `amount` as strong as the sound itself. They end where the samples end.
void addRoom(Stereo& sound, double amount);

}  // namespace bake
