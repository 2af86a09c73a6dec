#pragma once

#include <optional>

#include "tools/bake/sound/Instrument.h"

namespace bake {

// How one sound is timed and finished.
struct Manner {
    double stepSeconds = 0.05;
    // In steps.
    int bar = 8;
    // The share of a step by which every second step comes late.
    double swing = 0;
    double room = 0.15;
    // The loudness of its loudest moment, in dB below full scale.
    double level = -20;
    // When set, the loudness of the whole in LUFS, in place of `level`: pieces of music are matched by it.
    std::optional<double> lufs;
    bool loops = false;
};

// An instrument with its place in the mix.
struct Voice {
    Instrument instrument;
    // The loudness of its loudest moment, in dB against the other voices.
    double level = 0;
    // From -1 (left) to 1 (right).
    double pan = 0;
    // The pitch from which it plays the notes of chords.
    int lowest = 60;
    // The seconds between notes that are struck together.
    double strum = 0;
};

struct Note {
    // In steps.
    double start = 0;
    double length = 0;
    // Empty for the instrument's own pitch.
    std::vector<double> pitches;
    double strength = 1;
    int order = 0;
};

struct Track {
    Voice voice;
    std::vector<Note> notes;
};

// An effect or a piece of music, ready to be played.
struct Sound {
    std::string name;
    int line = 0;
    Manner manner;
    // In steps.
    double length = 0;
    std::vector<Track> tracks;

    // A loop is exactly as long as it is written, and what rings on past its end is heard at its start. Any other sound
    // lasts until it has died away. It is a problem when it is silent or leaves no headroom.
    Stereo render(Problems& problems) const;
};

// The sounds of one source file.
std::vector<Sound> parseScore(std::string_view text, const Instruments& instruments, Problems& problems);

}  // namespace bake
