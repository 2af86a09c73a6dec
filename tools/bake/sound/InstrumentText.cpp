/*
 * Reads instruments from text, statement by statement. An "instrument" statement opens an entry in
 * the map, and the statements after it fill that entry in, each keyword taking its numbers in the
 * order in which they are read. Mistakes are noted in `problems` and reading goes on, so a result
 * comes back even then, and the caller has to look at `problems` before using it.
 */
#include "tools/bake/sound/Instrument.h"
#include "tools/bake/sound/Notes.h"
#include "tools/bake/sound/Statement.h"

namespace bake {
namespace {

// Above zero, since a decay of zero means a held layer, which "plucked" must not ask for by
// accident.
constexpr double kShortestTime = 0.0005;
constexpr double kLongestTime = 10;

// Higher harmonics die sooner, as those of a string do.
void readHarmonics(Statement& statement, Instrument& instrument, double decay) {
    for (double n = 1; !statement.atEnd(); ++n) {
        // A decay of zero stays zero, which is how "blown" holds its harmonics. With 1 s, the
        // second harmonic gets 1 / 2^0.7 = 0.62 s.
        instrument.layers.push_back({n, statement.number(0, 10), decay / std::pow(n, 0.7)});
    }
}

void readLayer(Statement& statement, Instrument& instrument, bool isNoise) {
    Instrument::Layer& layer = instrument.layers.emplace_back();
    layer.ratio = statement.number(0.1, 100);
    if (isNoise) layer.sharpness = statement.number(0.2, 100);
    layer.level = statement.number(0, 10);
    layer.decay = statement.numberOrZero(kLongestTime);
}

void readProperty(const std::string& keyword, Statement& statement, Instrument& instrument) {
    if (keyword == "sine" || keyword == "noise") {
        readLayer(statement, instrument, keyword == "noise");
    } else if (keyword == "blown") {
        readHarmonics(statement, instrument, 0);
    } else if (keyword == "plucked") {
        // The argument is read before the call begins, so the decay stands ahead of the levels in
        // the text.
        readHarmonics(statement, instrument, statement.number(kShortestTime, kLongestTime));
    } else if (keyword == "formant") {
        // Braces evaluate from left to right, which fixes the order of the words; the arguments of
        // a plain call have no such order.
        instrument.formants.push_back(
            {statement.number(50, 10'000), statement.number(0.2, 50), statement.number(0, 50)});
    } else if (keyword == "envelope") {
        instrument.attack = statement.number(kShortestTime, kLongestTime);
        instrument.release = statement.number(kShortestTime, kLongestTime);
    } else if (keyword == "bend") {
        instrument.bend = statement.number(-48, 48);
        instrument.bendTime = statement.number(kShortestTime, kLongestTime);
    } else if (keyword == "chorus") {
        instrument.chorus = statement.number(-1, 1);
    } else if (keyword == "vibrato") {
        instrument.vibrato = {statement.number(0, 100), statement.number(0, 12)};
    } else if (keyword == "tremolo") {
        instrument.tremolo = {statement.number(0, 100), statement.number(0, 1)};
    } else if (keyword == "pitch") {
        instrument.pitch = readPitch(statement);
    } else {
        statement.complain(fmt::format("an instrument has no \"{}\"", keyword));
    }
}

}  // namespace

Instruments parseInstruments(std::string_view text, Problems& problems) {
    Instruments instruments;
    // Points into the map, whose entries stay in place as others are added.
    Instrument* current = nullptr;
    for (Statement& statement : Statement::allOf(text, problems)) {
        const std::string keyword = statement.word();
        if (keyword == "instrument") {
            const auto [entry, isNew] = instruments.try_emplace(statement.word());
            if (!isNew) statement.complain("that name is taken");
            current = &entry->second;
        } else if (current) {
            readProperty(keyword, statement, *current);
        } else {
            statement.complain("an \"instrument\" line must come first");
        }
        statement.finish();
    }
    return instruments;
}

}  // namespace bake
