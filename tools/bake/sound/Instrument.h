#pragma once

#include <map>
#include <string>

#include "tools/bake/core/Problems.h"
#include "tools/bake/sound/Signal.h"

namespace bake {

// A timbre: sine waves and bands of noise that follow the note's pitch, under one envelope.
// Times are in seconds. Pitches are in semitones, with middle C at 60.
struct Instrument {
    struct Layer {
        // Its frequency as a multiple of the note's.
        double ratio = 1;
        double level = 1;
        // The time in which it falls by 60 dB at C5; lower notes ring longer. Zero holds it for the whole note.
        double decay = 0;
        // Zero for a sine wave; for noise, how narrow its band is.
        double sharpness = 0;
    };
    // A resonance that stays where it is, as those of a mouth do.
    struct Formant {
        double hertz = 0;
        double sharpness = 0;
        double level = 0;
    };
    struct Wobble {
        double hertz = 0;
        double depth = 0;
    };

    // One note that slides evenly through `pitches` while it is held, and then dies away.
    Samples play(const std::vector<double>& pitches, double heldSeconds) const;

    std::vector<Layer> layers;
    std::vector<Formant> formants;
    double attack = 0.002;
    double release = 0.1;
    // A note starts this far off its pitch, and has nearly reached it after `bendTime`.
    double bend = 0;
    double bendTime = 1;
    // How far off, in semitones, a second and weaker copy sounds.
    double chorus = 0;
    Wobble vibrato;
    Wobble tremolo;
    // The pitch of a stroke that names none.
    double pitch = 72;
};

using Instruments = std::map<std::string, Instrument>;

Instruments parseInstruments(std::string_view text, Problems& problems);

}  // namespace bake
