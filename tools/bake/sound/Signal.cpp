/*
 * Measures how loud sound is and adds reverberation. `integratedLoudness` weights both sides,
 * takes the energy of overlapping blocks and averages those that pass two gates, while `loudness`
 * follows a sliding window over one signal. `addRoom` sends a mono mix through a chain of
 * diffusers into eight echo paths that feed one another. The filters and delays carry state from
 * sample to sample, so each signal needs its own and has to pass through in order.
 */
#include "tools/bake/sound/Signal.h"

#include <algorithm>
#include <array>

namespace bake {
namespace {

constexpr double kFlat = std::numbers::sqrt2 / 2;

class Delay {
public:
    explicit Delay(size_t length) : m_samples(length) {}

    // The oldest sample lies where the next will be written, so it has to be read before `push`.
    double oldest() const { return m_samples[m_next]; }
    void push(double sample) {
        m_samples[m_next] = sample;
        if (++m_next == m_samples.size()) m_next = 0;
    }

    // Smears a click into many, without colouring it.
    double diffuse(double input) {
        constexpr double kFeedback = 0.62;
        // An all-pass: the sample goes in with feedback and comes out with the opposite
        // feed-forward, which evens out the strength of all frequencies. A click of 1 gives -0.62
        // at once, 0.62 after one delay, then ever smaller ones.
        const double stored = input + kFeedback * oldest();
        const double output = oldest() - kFeedback * stored;
        push(stored);
        return output;
    }

private:
    std::vector<double> m_samples;
    size_t m_next = 0;
};

// One way round the hall: it takes time, and loses strength and treble.
struct EchoPath {
    static constexpr double kRingSeconds = 1.3;
    static constexpr double kTrebleKept = 0.55;

    // The loss grows with the length, so that all paths fade at the same rate: 3001 samples lose
    // 3.1 dB a round, 1049 lose 1.1 dB. Not explicit, so that a list of plain lengths can make an
    // array of paths.
    EchoPath(size_t length) : delay(length), kept(std::pow(decayPerSample(kRingSeconds), length)) {}

    // Moves `dulled` 55% of the way to the arriving sample, which softens treble. It changes
    // state, so it is called once per sample; the feedback then reads `dulled`.
    double arrive() { return dulled += kTrebleKept * (delay.oldest() * kept - dulled); }

    Delay delay;
    double kept;
    double dulled = 0;
};

// A filter of two poles and two zeros, run on one side.
class Biquad {
public:
    // Expects coefficients already divided by the first of the poles' side, which is therefore
    // left out.
    Biquad(std::array<double, 3> zeros, std::array<double, 2> poles) : m_b(zeros), m_a(poles) {}

    double operator()(double input) {
        const double output =
            m_b[0] * input + m_b[1] * m_in[0] + m_b[2] * m_in[1] - m_a[0] * m_out[0] - m_a[1] * m_out[1];
        m_in = {input, m_in[0]};
        m_out = {output, m_out[0]};
        return output;
    }

private:
    std::array<double, 3> m_b;
    std::array<double, 2> m_a;
    std::array<double, 2> m_in{};
    std::array<double, 2> m_out{};
};

// The ear's weighting: about 4 dB more for what lies above 2 kHz, the head's own effect, and less and less below 60 Hz.
Samples weighted(const Samples& side) {
    // The tangent makes up for the way a digital filter squeezes high frequencies, so that corners
    // fall at the hertz given.
    const auto warped = [](double hertz) { return std::tan(std::numbers::pi * hertz / kSampleRate); };
    constexpr double kShelfHertz = 1681.974450955533;
    constexpr double kShelfDecibels = 3.999843853973347;
    constexpr double kShelfQ = 0.7071752369554196;
    constexpr double kShelfBandExponent = 0.4996667741545416;
    constexpr double kLowCutHertz = 38.13547087602444;
    constexpr double kLowCutQ = 0.5003270373238773;

    double k = warped(kShelfHertz);
    const double high = fromDecibels(kShelfDecibels);
    const double band = std::pow(high, kShelfBandExponent);
    double scale = 1 + k / kShelfQ + k * k;
    Biquad shelf({(high + band * k / kShelfQ + k * k) / scale, 2 * (k * k - high) / scale,
                  (high - band * k / kShelfQ + k * k) / scale},
                 {2 * (k * k - 1) / scale, (1 - k / kShelfQ + k * k) / scale});
    k = warped(kLowCutHertz);
    scale = 1 + k / kLowCutQ + k * k;
    // The zeros add up to nothing, so a constant offset is removed. They are not divided by
    // `scale`, as in the standard definition of LUFS.
    Biquad lowCut({1, -2, 1}, {2 * (k * k - 1) / scale, (1 - k / kLowCutQ + k * k) / scale});

    Samples out(side.size());
    for (size_t i = 0; i < side.size(); ++i) out[i] = static_cast<float>(lowCut(shelf(side[i])));
    return out;
}

double toLufs(double meanSquare) {
    // Offsets what the weighting adds at 1 kHz, so that a tone there reads as its plain level.
    constexpr double kOffset = -0.691;
    return meanSquare > 0 ? kOffset + 10 * std::log10(meanSquare) : -HUGE_VAL;
}

}  // namespace

double integratedLoudness(const Stereo& sound) {
    constexpr double kSilence = -70;
    constexpr double kBelowTheRest = -10;
    const size_t block = toSamples(0.4);
    const size_t hop = toSamples(0.1);

    const Samples left = weighted(sound.left);
    const Samples right = weighted(sound.right);
    std::vector<double> blocks;
    // Blocks of 0.4 s start every 0.1 s and so overlap by three quarters. A sound shorter than one
    // block has none and reads as silence.
    for (size_t start = 0; start + block <= left.size(); start += hop) {
        double sum = 0;
        // The sides are added, not averaged, so the same tone on both reads 3 dB more than on one.
        for (size_t i = start; i < start + block; ++i) sum += double(left[i]) * left[i] + double(right[i]) * right[i];
        blocks.push_back(sum / block);
    }
    const auto gatedMean = [&blocks](double gate) {
        double sum = 0;
        int count = 0;
        for (const double energy : blocks) {
            if (toLufs(energy) <= gate) continue;
            sum += energy;
            ++count;
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double heard = gatedMean(kSilence);
    if (heard == 0) return kSilence;
    // The second gate lies 10 dB under the mean of what passed the first. The loudest block is at
    // least as strong as that mean, so something is always left to average.
    return toLufs(gatedMean(toLufs(heard) + kBelowTheRest));
}

double loudness(const Samples& samples) {
    constexpr double kTrebleBonus = 1.2;
    Filter rumble(70, 0.5);
    Filter treble(1500, 0.5);
    std::vector<double> window(toSamples(0.2));
    double energy = 0;
    double most = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double heard = rumble.highPass(samples[i]);
        const double bonus = kTrebleBonus * treble.highPass(heard);
        double& slot = window[i % window.size()];
        // Takes out the value from one window ago before its slot is reused, so the sum need not
        // be built anew for each sample.
        energy -= slot;
        slot = heard * heard + bonus * bonus;
        energy += slot;
        most = std::max(most, energy);
    }
    // Divides by the whole window even when the sound is shorter, so a brief sound counts for
    // less: steady noise of 0.1 s reads 0.71 of what it would over 0.2 s.
    return std::sqrt(most / window.size());
}

void addRoom(Stereo& sound, double amount) {
    // The lengths are primes, so that no two echoes keep falling together.
    std::array diffusers{Delay(131), Delay(239), Delay(397), Delay(571)};
    // From 24 to 68 ms, so the first echo follows the sound by 24 ms.
    std::array<EchoPath, 8> paths{1049, 1301, 1567, 1823, 2111, 2393, 2689, 3001};
    constexpr double kToEqualStrength = 0.45;
    Filter withoutBass(220, kFlat);
    for (size_t i = 0; i < sound.left.size(); ++i) {
        double input = withoutBass.highPass((sound.left[i] + sound.right[i]) / 2);
        for (Delay& diffuser : diffusers) input = diffuser.diffuse(input);

        std::array<double, 2> sides{};
        // Even paths are heard on the left, odd ones on the right. All must arrive before any is
        // fed, as `shared` needs their sum.
        for (size_t p = 0; p < paths.size(); ++p) sides[p % 2] += paths[p].arrive();
        // Each path feeds all the others in a way that neither adds nor loses energy.
        const double shared = (sides[0] + sides[1]) * 2 / paths.size();
        for (size_t p = 0; p < paths.size(); ++p) {
            // If one path alone brings 1, `shared` is 0.25: that path gets 0.75 and the other
            // seven -0.25, whose squares again add up to 1. The input enters half the paths
            // inverted, so its parts cancel in the sum.
            paths[p].delay.push(paths[p].dulled - shared + (p & 2 ? input : -input));
        }
        sound.left[i] += amount * kToEqualStrength * sides[0];
        sound.right[i] += amount * kToEqualStrength * sides[1];
    }
}

}  // namespace bake
