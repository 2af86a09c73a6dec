#pragma once

#include <map>

#include "tools/bake/sound/Notes.h"
#include "tools/bake/sound/Sound.h"

namespace bake {

// A stretch of a sound: a tune for each of some voices, and perhaps the chords under them.
class Section {
public:
    // Bars are parted by "|", and the chords of a bar share it evenly.
    void addChords(Statement& statement, int bar);
    // Goes on where the voice's tune has got to.
    void addTune(const std::string& voice, Statement& statement, int bar) { m_tunes[voice].append(statement, bar); }

    // Adds the notes of sections that sound at once, `start` steps late, and answers the steps that they take.
    // All follow the chords of the first, under which a short tune is repeated until they end. Without chords, the
    // longest tune counts.
    static double playTogether(const std::vector<const Section*>& sections, std::map<std::string, Track>& tracks,
                               double start, Problems& problems);

private:
    void accompany(const Tune& tune, Track& track, double start, Problems& problems) const;
    std::vector<double> pitchesOf(const Stroke& stroke, double at, const Voice& voice, Problems& problems) const;

    std::map<std::string, Tune> m_tunes;
    // By the step at which each begins.
    std::map<double, Chord> m_chords;
    double m_chordsLength = 0;
};

}  // namespace bake
