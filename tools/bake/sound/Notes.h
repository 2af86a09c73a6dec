#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/bake/sound/Statement.h"

// The notation of tunes and chords. Time is counted in steps; docs/sound.md has the signs.
namespace bake {

// Thirds of a step do not add up exactly, so times this close are the same.
inline constexpr double kStepSlack = 1e-6;

// From a name such as "C4" (60), "F#5" or "Bb2".
std::optional<double> parsePitch(std::string_view name);
double readPitch(Statement& statement);

struct Chord {
    // From a name such as "C", "F#m" or "Bbmaj7".
    static std::optional<Chord> parse(std::string_view name);

    // The pitch that a sign stands for, at or above `lowest`: "r", "t" and "f" are the root, third and fifth, and
    // "1" to "9" count the chord's notes upwards.
    std::optional<double> tone(std::string_view sign, int lowest) const;

    // In semitones above C; the root, the third and the fifth come first.
    std::vector<int> notes;
};

// A note as it is written, before chords give its signs their pitches.
struct Stroke {
    double start = 0;
    double length = 0;
    // What it slides through; mostly a single sign.
    std::vector<std::string> signs;
    double strength = 1;
    // Its place among the notes that are struck together.
    int order = 0;
    int line = 0;
};

struct Tune {
    // Adds the rest of the statement. A bar line that does not fall on a multiple of `bar` steps is a problem.
    void append(Statement& statement, int bar);

    std::vector<Stroke> strokes;
    double length = 0;
};

}  // namespace bake
