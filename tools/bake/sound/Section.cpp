/*
 * Gathers the tunes and chords of a section and turns them into timed notes. `addChords` files
 * chords by the step at which they begin; `playTogether` then sends each tune through `accompany`,
 * which repeats it to fill the chords and asks `pitchesOf` for the pitches of each stroke.
 */
#include "tools/bake/sound/Section.h"

#include "tools/bake/core/Text.h"

namespace bake {

void Section::addChords(Statement& statement, int bar) {
    std::string text;
    while (!statement.atEnd()) text += statement.word() + ' ';
    for (const std::string& names : split(text, "|")) {
        const auto chords = split(names);
        for (size_t i = 0; i < chords.size(); ++i) {
            const auto chord = Chord::parse(chords[i]);
            if (!chord) return statement.complain(fmt::format("\"{}\" is no chord", chords[i]));
            // The factor 1.0 keeps the division from being one of integers: the second of three
            // chords in a bar of 16 begins at 5.33, not 5.
            m_chords[m_chordsLength + 1.0 * bar * i / chords.size()] = *chord;
        }
        m_chordsLength += bar;
    }
}

std::vector<double> Section::pitchesOf(const Stroke& stroke, double at, const Voice& voice, Problems& problems) const {
    std::vector<double> pitches;
    for (const std::string& sign : stroke.signs) {
        // Adds no pitch, so a stroke of "x" alone yields an empty list.
        if (sign == "x") continue;
        auto pitch = parsePitch(sign);
        if (!pitch && !m_chords.empty()) {
            // Finds the last chord that has begun by now. The slack lets a stroke that rounding
            // puts just before a change have the new chord.
            pitch = std::prev(m_chords.upper_bound(at + kStepSlack))->second.tone(sign, voice.lowest);
        }
        if (pitch) pitches.push_back(*pitch);
        // Reported only while there are no other problems, or a repeated tune would report the
        // same sign in each round.
        if (!pitch && !problems.any()) problems.add(stroke.line, "\"{}\" is no note", sign);
    }
    return pitches;
}

void Section::accompany(const Tune& tune, Track& track, double start, Problems& problems) const {
    if (tune.strokes.empty()) return;
    // A tune with strokes is longer than zero, so the division is sound. Against 64 steps of
    // chords, 16 steps give 4 rounds, while 24 give 2.67 and are refused.
    const double rounds = m_chords.empty() ? 1 : m_chordsLength / tune.length;
    if (std::abs(rounds - std::round(rounds)) > kStepSlack) {
        problems.add(tune.strokes.back().line, "a tune of {:g} steps does not fill {:g} steps of chords", tune.length,
                     m_chordsLength);
        return;
    }
    for (int round = 0; round < std::lround(rounds); ++round) {
        for (const Stroke& stroke : tune.strokes) {
            // Counted from the start of the section, as the chords are; `start` is added only to
            // the note.
            const double at = round * tune.length + stroke.start;
            track.notes.push_back({start + at, stroke.length, pitchesOf(stroke, at, track.voice, problems),
                                   stroke.strength, stroke.order});
        }
    }
}

double Section::playTogether(const std::vector<const Section*>& sections, std::map<std::string, Track>& tracks,
                             double start, Problems& problems) {
    double length = 0;
    for (const Section* section : sections) {
        length = std::max(length, sections.front()->m_chordsLength);
        for (const auto& [voice, tune] : section->m_tunes) {
            sections.front()->accompany(tune, tracks.at(voice), start, problems);
            length = std::max(length, tune.length);
        }
    }
    return length;
}

}  // namespace bake
