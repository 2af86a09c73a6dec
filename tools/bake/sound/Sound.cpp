/*
 * Turns a written sound into finished stereo samples. Sound::render plays each track into its own
 * mono buffer, mixes it in at its level and place, and adds the room to the sum. A loop then has
 * its tail folded onto its start, the whole is brought to its level, and any other sound loses its
 * silent end. Each step works on what the last one left, so their order matters.
 */
#include "tools/bake/sound/Sound.h"

#include <algorithm>
#include <random>

namespace bake {
namespace {

// What is left for notes and echoes to ring out in.
constexpr double kTailSeconds = 4;
// Several sounds play at once, and their sum must not clip.
constexpr double kHighestPeak = 0.5;
constexpr double kInaudible = 0.0015;
// No player strikes twice alike.
constexpr double kUnevenness = 0.12;

// Lateness rises from 0 on even steps to 1 on odd ones and falls back in between. With a swing of
// 0.2, step 1 falls at 1.2 steps, step 1.5 at 1.6 and step 2 at 2.
double secondsAt(double steps, const Manner& manner) {
    const double lateness = std::abs(std::remainder(steps, 2));
    return (steps + manner.swing * lateness) * manner.stepSeconds;
}

Samples renderTrack(const Track& track, const Manner& manner, size_t length) {
    const Voice& voice = track.voice;
    Samples samples(length);
    // Music repeats itself, so each distinct note is worked out once.
    std::map<std::pair<std::vector<double>, size_t>, Samples> played;
    // Seeded by the note count alone, so the same score bakes to the same samples.
    std::minstd_rand generator(track.notes.size());
    for (const Note& note : track.notes) {
        const double start = secondsAt(note.start, manner);
        const double held = secondsAt(note.start + note.length, manner) - start;
        const std::vector<double> pitches = note.pitches.empty() ? std::vector{voice.instrument.pitch} : note.pitches;
        // Swing makes notes of equal written length differ, so the key holds the length as heard,
        // in samples. An empty entry has not been played yet.
        Samples& sound = played[{pitches, toSamples(held)}];
        if (sound.empty()) sound = voice.instrument.play(pitches, held);

        const auto strength = float(note.strength * (1 - kUnevenness * generator() / std::minstd_rand::max()));
        const size_t first = toSamples(start + note.order * voice.strum);
        for (size_t i = 0; i < sound.size() && first + i < length; ++i) samples[first + i] += strength * sound[i];
    }
    return samples;
}

void mixIn(Stereo& mix, const Samples& samples, const Voice& voice) {
    // The floor keeps a silent track from a division by zero.
    const double gain = fromDecibels(voice.level) / std::max(loudness(samples), kInaudible);
    // The squares of the two gains have the same sum at any pan: -1 is left alone, and 0 gives
    // each side 0.707 of the gain.
    const double angle = (voice.pan + 1) * std::numbers::pi / 4;
    const auto left = float(gain * std::cos(angle));
    const auto right = float(gain * std::sin(angle));
    for (size_t i = 0; i < samples.size(); ++i) {
        mix.left[i] += left * samples[i];
        mix.right[i] += right * samples[i];
    }
}

// A tail longer than the loop goes round more than once: at length 3, sample 7 lands on 1.
void wrapAround(Samples& samples, size_t length) {
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

// Answers the peak.
double setLevel(Stereo& mix, const Manner& manner) {
    const auto gain = manner.lufs ? float(fromDecibels(*manner.lufs - integratedLoudness(mix)))
                                  : float(fromDecibels(manner.level) /
                                          std::max(std::hypot(loudness(mix.left), loudness(mix.right)), kInaudible));
    float peak = 0;
    for (Samples* side : {&mix.left, &mix.right}) {
        for (float& sample : *side) peak = std::max(peak, std::abs(sample *= gain));
    }
    return peak;
}

// A sound takes up one of the game's voices for as long as it lasts, so its silent end is cut off.
void trimTail(Stereo& mix) {
    size_t length = mix.left.size();
    while (length > 1 && std::abs(mix.left[length - 1]) + std::abs(mix.right[length - 1]) < 2 * kInaudible) --length;
    const size_t fade = std::min(toSamples(0.06), length / 2);
    for (Samples* side : {&mix.left, &mix.right}) {
        side->resize(length);
        // The very last sample becomes 0, so the cut makes no click.
        for (size_t i = 0; i < fade; ++i) (*side)[length - 1 - i] *= 1.f * i / fade;
    }
}

}  // namespace

Stereo Sound::render(Problems& problems) const {
    // At least one sample, since wrapAround divides by this length.
    const size_t written = std::max<size_t>(toSamples(secondsAt(length, manner)), 1);
    const size_t withTail = written + toSamples(kTailSeconds);
    Stereo mix{Samples(withTail), Samples(withTail)};
    for (const Track& track : tracks) mixIn(mix, renderTrack(track, manner, withTail), track.voice);
    addRoom(mix, manner.room);
    if (manner.loops) {
        wrapAround(mix.left, written);
        wrapAround(mix.right, written);
    }
    const double peak = setLevel(mix, manner);
    if (!manner.loops) trimTail(mix);

    if (peak < kInaudible) problems.add(line, "\"{}\" is silent", name);
    if (peak > kHighestPeak) {
        problems.add(line, "\"{}\" leaves no headroom: lower its level by {:.1f}", name,
                     20 * std::log10(peak / kHighestPeak));
    }
    return mix;
}

}  // namespace bake
