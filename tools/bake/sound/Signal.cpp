#include "tools/bake/sound/Signal.h"

#include <algorithm>
#include <array>

namespace bake {
namespace {

constexpr double kFlat = std::numbers::sqrt2 / 2;

class Delay {
public:
    explicit Delay(size_t length) : m_samples(length) {}

    double oldest() const { return m_samples[m_next]; }
    void push(double sample) {
        m_samples[m_next] = sample;
        if (++m_next == m_samples.size()) m_next = 0;
    }

    // Smears a click into many, without colouring it.
    double diffuse(double input) {
        constexpr double kFeedback = 0.62;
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

    EchoPath(size_t length) : delay(length), kept(std::pow(decayPerSample(kRingSeconds), length)) {}

    double arrive() { return dulled += kTrebleKept * (delay.oldest() * kept - dulled); }

    Delay delay;
    double kept;
    double dulled = 0;
};

}  // namespace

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
        energy -= slot;
        slot = heard * heard + bonus * bonus;
        energy += slot;
        most = std::max(most, energy);
    }
    return std::sqrt(most / window.size());
}

void addRoom(Stereo& sound, double amount) {
    // The lengths are primes, so that no two echoes keep falling together.
    std::array diffusers{Delay(131), Delay(239), Delay(397), Delay(571)};
    std::array<EchoPath, 8> paths{1049, 1301, 1567, 1823, 2111, 2393, 2689, 3001};
    constexpr double kToEqualStrength = 0.45;
    Filter withoutBass(220, kFlat);
    for (size_t i = 0; i < sound.left.size(); ++i) {
        double input = withoutBass.highPass((sound.left[i] + sound.right[i]) / 2);
        for (Delay& diffuser : diffusers) input = diffuser.diffuse(input);

        std::array<double, 2> sides{};
        for (size_t p = 0; p < paths.size(); ++p) sides[p % 2] += paths[p].arrive();
        // Each path feeds all the others in a way that neither adds nor loses energy.
        const double shared = (sides[0] + sides[1]) * 2 / paths.size();
        for (size_t p = 0; p < paths.size(); ++p) {
            paths[p].delay.push(paths[p].dulled - shared + (p & 2 ? input : -input));
        }
        sound.left[i] += amount * kToEqualStrength * sides[0];
        sound.right[i] += amount * kToEqualStrength * sides[1];
    }
}

}  // namespace bake
