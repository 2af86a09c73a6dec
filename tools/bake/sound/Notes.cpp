/*
 * Turns the written notation into numbers. Tune::append cuts words into signs and lays them end to
 * end as strokes, which keep their signs as text. Names are read later by parsePitch, or by
 * Chord::tone once the chord under a stroke is known. Both parsers of names rest on takeNote,
 * which shortens the view it is given and leaves the rest to its caller.
 */
#include "tools/bake/sound/Notes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/bake/core/Text.h"

namespace bake {
namespace {

constexpr int kOctave = 12;
constexpr double kAccented = 1.4;
constexpr double kSoft = 0.55;
constexpr double kLongestNote = 1000;

// Takes a letter and its sharp or flat off the front of a name.
std::optional<int> takeNote(std::string_view& name) {
    // A letter's place in this string is its distance from C in semitones: D is at 2, F at 5.
    constexpr std::string_view kKeyboard = "C D EF G A B";
    const size_t key = name.empty() ? std::string_view::npos : kKeyboard.find(name.front());
    if (key == std::string_view::npos) return std::nullopt;
    name.remove_prefix(1);
    // Cb gives -1 and B# gives 12, so a result can lie just outside the octave; "Cb4" is then 59.
    const int shift = name.starts_with('#') - name.starts_with('b');
    name.remove_prefix(shift != 0);
    return static_cast<int>(key) + shift;
}

int semitonesUp(int from, int toNote) {
    // In C++ the remainder of a negative number is not positive, hence the second turn: from 55 up
    // to 0 it is first -7, then 5.
    return ((toNote - from) % kOctave + kOctave) % kOctave;
}

// One sign of a tune, with its marks: "C4+E4!", "C5>G5:3", "-" or ".".
void appendSign(Tune& tune, std::string sign, double length, const Statement& statement) {
    if (const size_t colon = sign.find(':'); colon != std::string::npos) {
        // An unreadable length becomes zero and so fails the check below.
        const double steps = toNumber(sign.substr(colon + 1)).value_or(0);
        if (steps <= 0 || steps > kLongestNote) return statement.complain(fmt::format("\"{}\" has a bad length", sign));
        length *= steps;
        sign.erase(colon);
    }
    const double strength = sign.ends_with('!') ? kAccented : sign.ends_with('?') ? kSoft : 1;
    if (strength != 1) sign.pop_back();

    if (sign == "-") {
        for (Stroke& held : tune.strokes) {
            // Lengthens all notes that end right here, so a chord is held as a whole, while after
            // a rest "-" only lets time pass.
            if (std::abs(held.start + held.length - tune.length) < kStepSlack) held.length += length;
        }
    } else if (sign != ".") {
        int order = 0;
        for (const std::string& note : split(sign, "+")) {
            tune.strokes.push_back({tune.length, length, split(note, ">"), strength, order++, statement.line()});
        }
    }
    tune.length += length;
}

}  // namespace

std::optional<double> parsePitch(std::string_view name) {
    const auto note = takeNote(name);
    if (!note || name.size() != 1 || name[0] < '0' || name[0] > '9') return std::nullopt;
    return *note + kOctave * (name[0] - '0' + 1);
}

double readPitch(Statement& statement) {
    const std::string name = statement.word();
    const auto pitch = parsePitch(name);
    if (!pitch) statement.complain(fmt::format("\"{}\" is no pitch", name));
    return pitch.value_or(0);
}

std::optional<Chord> Chord::parse(std::string_view name) {
    static const std::map<std::string_view, std::vector<int>> kKinds{
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}}, {"sus", {0, 5, 7}},
    };
    const auto root = takeNote(name);
    // takeNote has left the kind: "Bbmaj7" has the root 10 and leaves "maj7", which gives 10, 14,
    // 17 and 21.
    const auto kind = kKinds.find(name);
    if (!root || kind == kKinds.end()) return std::nullopt;
    Chord chord{kind->second};
    for (int& note : chord.notes) note += *root;
    return chord;
}

std::optional<double> Chord::tone(std::string_view sign, int lowest) const {
    // An empty sign has to go here, as `find` would place it at 0 and take it for the root.
    if (sign.size() != 1) return std::nullopt;
    if (const size_t degree = std::string_view("rtf").find(sign); degree != std::string_view::npos) {
        return lowest + semitonesUp(lowest, notes[degree]);
    }
    if (sign[0] < '1' || sign[0] > '9') return std::nullopt;
    // The bass has the root of a four-note chord. Leaving it out here keeps neighbouring notes from rubbing.
    std::vector<int> above;
    for (size_t i = notes.size() - 3; i < notes.size(); ++i) above.push_back(semitonesUp(lowest, notes[i]));
    std::ranges::sort(above);
    const size_t count = sign[0] - '1';
    // Past the third note the count starts again an octave higher. For C major from 55, `above` is
    // 0, 5, 9, so "1" is 55, "2" is 60 and "4" is 67.
    return lowest + above[count % above.size()] + kOctave * (count / above.size());
}

void Tune::append(Statement& statement, int bar) {
    while (!statement.atEnd()) {
        const std::string word = statement.word();
        if (word == "|") {
            // This remainder is near zero on either side of a multiple, so 15.9999999 steps pass
            // for a bar of 16.
            if (std::abs(std::remainder(length, bar)) < kStepSlack) continue;
            return statement.complain(fmt::format("a bar line after {:g} steps, but a bar has {}", length, bar));
        }
        const auto signs = split(word, ",");
        // Signs joined by commas share a single step.
        for (const std::string& sign : signs) appendSign(*this, sign, 1.0 / signs.size(), statement);
    }
}

}  // namespace bake
