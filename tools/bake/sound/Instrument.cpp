/*
 * Synthesizes a note by adding layers of sine waves and filtered noise into one buffer, all
 * following the same curve of frequencies. The formants then work on the sum of the layers, and
 * the envelope comes last so that it shapes everything, the ringing of the filters included.
 */
#include "tools/bake/sound/Instrument.h"

#include <algorithm>
#include <random>

namespace bake {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kC5 = 72;
// Partials fade out on their way up to this, so that nothing is shrill and nothing folds back.
constexpr double kHighestHertz = 15'000;
constexpr double kChorusLevel = 0.45;
constexpr double kVibratoOnset = 0.3;

// Pitches count semitones, with 69 at 440 hertz: 81 gives 880 and 72 about 523.
double toHertz(double pitch) {
    return 440 * std::exp2((pitch - 69) / 12);
}

double smoothStep(double share) {
    share = std::clamp(share, 0.0, 1.0);
    return share * share * (3 - 2 * share);
}

double along(const std::vector<double>& pitches, double share) {
    const double place = std::min(share, 1.0) * (pitches.size() - 1);
    const auto from = static_cast<size_t>(place);
    return std::lerp(pitches[from], pitches[std::min(from + 1, pitches.size() - 1)], place - from);
}

// The note's frequency at each sample.
std::vector<double> frequencies(const Instrument& instrument, const std::vector<double>& pitches, double held,
                                size_t length) {
    std::vector<double> hertz(length);
    for (size_t i = 0; i < length; ++i) {
        const double time = 1.0 * i / kSampleRate;
        // The bend has shrunk to about a twentieth once bendTime has passed. Like the vibrato it
        // is added to the pitch, so it spans the same interval on high and low notes.
        const double bend = instrument.bend * std::exp(-3 * time / instrument.bendTime);
        const double vibrato = instrument.vibrato.depth * smoothStep(time / kVibratoOnset) *
                               std::sin(kTurn * instrument.vibrato.hertz * time);
        hertz[i] = toHertz(along(pitches, time / held) + bend + vibrato);
    }
    return hertz;
}

// The samples for which a layer can be heard.
size_t audibleLength(const Instrument::Layer& layer, size_t noteLength) {
    constexpr double kUntilInaudible = 1.4;
    // A decay of 0.5 seconds is computed for 0.7 seconds at most. Without a decay the layer lasts
    // for the whole note.
    return layer.decay > 0 ? std::min(toSamples(layer.decay * kUntilInaudible), noteLength) : noteLength;
}

void addSine(Samples& note, const std::vector<double>& hertz, const Instrument::Layer& layer) {
    const double decay = decayPerSample(layer.decay);
    double level = layer.level;
    double phase = 0;
    for (size_t i = 0, end = audibleLength(layer, note.size()); i < end; ++i, level *= decay) {
        const double frequency = hertz[i] * layer.ratio;
        // Full strength holds up to 7500 hertz, half is left at 11250 and nothing from 15000 on.
        note[i] += level * smoothStep(2 - 2 * frequency / kHighestHertz) * std::sin(phase);
        // The phase is summed up step by step because the frequency changes from sample to sample;
        // working it out from the time alone would make the wave jump.
        phase += kTurn * frequency / kSampleRate;
    }
}

void addNoise(Samples& note, const std::vector<double>& hertz, const Instrument::Layer& layer,
              std::minstd_rand& generator) {
    const double decay = decayPerSample(layer.decay);
    double level = layer.level;
    // Two filters in a row narrow the band further. Their frequency of 0 is never heard, as each
    // is tuned before every sample.
    std::vector<Filter> filters(2, Filter(0, layer.sharpness));
    for (size_t i = 0, end = audibleLength(layer, note.size()); i < end; ++i, level *= decay) {
        const double frequency = hertz[i] * layer.ratio;
        double sample = 2.0 * generator() / std::minstd_rand::max() - 1;
        for (Filter& filter : filters) {
            filter.tune(frequency);
            sample = filter.bandPass(sample);
        }
        // A narrow band holds little of the noise; this makes it about as strong as a sine wave of the same level.
        note[i] += level * sample * std::sqrt(kSampleRate * layer.sharpness / frequency);
    }
}

void addFormants(Samples& note, const std::vector<Instrument::Formant>& formants) {
    // Each formant filters this copy, so none of them colours the output of another and their
    // order does not matter.
    const Samples plain = note;
    for (const Instrument::Formant& formant : formants) {
        Filter filter(formant.hertz, formant.sharpness);
        for (size_t i = 0; i < note.size(); ++i) note[i] += formant.level * filter.bandPass(plain[i]);
    }
}

void applyEnvelope(Samples& note, const Instrument& instrument, double held) {
    const double release = decayPerSample(instrument.release);
    double remaining = 1;
    for (size_t i = 0; i < note.size(); ++i) {
        const double time = 1.0 * i / kSampleRate;
        if (time > held) remaining *= release;
        // The dip swings between 0 and the depth, so tremolo only ever lowers the level: a depth
        // of 0.4 moves it between 1 and 0.6.
        const double dip = instrument.tremolo.depth * (1 - std::cos(kTurn * instrument.tremolo.hertz * time)) / 2;
        note[i] *= smoothStep(time / instrument.attack) * remaining * (1 - dip);
    }
}

}  // namespace

Samples Instrument::play(const std::vector<double>& pitches, double heldSeconds) const {
    constexpr double kSemitonesToHalveTheRing = 30;
    // Low notes ring longer: the factor is 1 at pitch 72, 2 at 42 and 0.5 at 102.
    const double ring = std::exp2((kC5 - pitches.front()) / kSemitonesToHalveTheRing);
    Samples note(toSamples(heldSeconds + release));
    const std::vector<double> hertz = frequencies(*this, pitches, heldSeconds, note.size());
    // The seed depends only on the note's length and first pitch, so the same note gets the same
    // noise each time. Layers share the generator and so differ from one another.
    std::minstd_rand generator(note.size() + toSamples(pitches.front()));
    // Each layer is a copy, because its decay is changed for this note alone. A decay of 0 stays
    // 0.
    for (Layer layer : layers) {
        layer.decay *= ring;
        if (layer.sharpness > 0) {
            addNoise(note, hertz, layer, generator);
            continue;
        }
        addSine(note, hertz, layer);
        if (chorus == 0) continue;
        // The second sine lies chorus semitones away from the first, so the two drift in and out
        // of step.
        addSine(note, hertz, {layer.ratio * std::exp2(chorus / 12), layer.level * kChorusLevel, layer.decay});
    }
    addFormants(note, formants);
    applyEnvelope(note, *this, heldSeconds);
    return note;
}

}  // namespace bake
