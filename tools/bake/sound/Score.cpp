/*
 * Reads a score and arranges it into sounds. ScoreReader first takes all statements in order,
 * collecting voices, sections and drafts of sounds; only then does `finish` lay out each draft's
 * notes. Tunes and chords go to the section or sound opened last, and "play" refers to sections by
 * pointer. Since arranging comes last, a sound is played with the voices as they stand at the end
 * of the text, while "set" affects only the sounds and sections that come after it.
 */
#include "tools/bake/core/Text.h"
#include "tools/bake/sound/Section.h"

namespace bake {
namespace {

// A "sound" block as it has been read so far.
struct Draft {
    Sound sound;
    // The sections that follow its own. Those of one entry sound together.
    std::vector<std::vector<const Section*>> form;
    // The tunes and chords written straight under the "sound" line, which come before the form.
    Section own;
};

// Changes just the options that are named, so a sound keeps the defaults for the rest. An unknown
// option ends the statement, as its values would otherwise be taken for options.
void readManner(Statement& statement, Manner& manner) {
    while (!statement.atEnd()) {
        const std::string option = statement.word();
        if (option == "loop")
            manner.loops = true;
        else if (option == "step")
            manner.stepSeconds = statement.number(0.001, 5);
        else if (option == "bar")
            manner.bar = static_cast<int>(statement.number(1, 64));
        else if (option == "swing")
            manner.swing = statement.number(0, 0.5);
        else if (option == "room")
            manner.room = statement.number(0, 1);
        else if (option == "level")
            manner.level = statement.number(-60, 0);
        else if (option == "lufs")
            manner.lufs = statement.number(-60, 0);
        else
            return statement.complain(fmt::format("a sound has no \"{}\"", option));
    }
}

void readVoiceOptions(Statement& statement, Voice& voice) {
    while (!statement.atEnd()) {
        const std::string option = statement.word();
        if (option == "level")
            voice.level = statement.number(-60, 20);
        else if (option == "pan")
            voice.pan = statement.number(-1, 1);
        else if (option == "from")
            voice.lowest = static_cast<int>(readPitch(statement));
        else if (option == "strum")
            voice.strum = statement.number(0, 1);
        else
            return statement.complain(fmt::format("a voice has no \"{}\"", option));
    }
}

class ScoreReader {
public:
    explicit ScoreReader(const Instruments& instruments) {
        // Each instrument is also a voice of the same name, playable without a "voice" line.
        for (const auto& [name, instrument] : instruments) m_tracks[name].voice.instrument = instrument;
    }

    void read(Statement& statement) {
        // Keywords are tried before voices, so a voice named "play" or "chords" could not be given
        // a tune.
        const std::string keyword = statement.word();
        if (keyword == "set")
            readManner(statement, m_manner);
        else if (keyword == "voice")
            readVoice(statement);
        else if (keyword == "section")
            beginSection(statement);
        else if (keyword == "sound")
            beginSound(statement);
        else if (!m_current)
            statement.complain("a \"sound\" or \"section\" line must come first");
        else if (keyword == "play")
            readForm(statement);
        else if (keyword == "chords")
            m_current->addChords(statement, m_bar);
        else if (findVoice(keyword, statement))
            m_current->addTune(keyword, statement, m_bar);
    }

    std::vector<Sound> finish(Problems& problems) const {
        std::vector<Sound> sounds;
        // Problems in the notes themselves come to light here, as signs get their pitches only
        // now.
        for (const Draft& draft : m_drafts) sounds.push_back(arrange(draft, problems));
        return sounds;
    }

private:
    // "harp:-6" is the voice or instrument "harp", 6 dB softer.
    const Voice* findVoice(const std::string& name, const Statement& statement) {
        if (m_tracks.contains(name)) return &m_tracks[name].voice;
        const size_t colon = name.find(':');
        const auto plain = m_tracks.find(name.substr(0, colon));
        // Without a colon, `colon + 1` wraps round to 0 and `substr` gives the whole name; `plain`
        // is not found then either, so the complaint below covers this case too.
        const auto change = toNumber(name.substr(colon + 1));
        if (plain == m_tracks.end() || !change) {
            statement.complain(fmt::format("\"{}\" is no voice or instrument", name));
            return nullptr;
        }
        // Stores the variant as a voice of its own under the full name, copied at its first use:
        // with "harp" at -3, "harp:-6" gets -9, and later changes to "harp" do not reach it.
        Voice& voice = m_tracks[name].voice = plain->second.voice;
        voice.level += *change;
        return &voice;
    }

    void readVoice(Statement& statement) {
        const std::string name = statement.word();
        const Voice* model = findVoice(statement.word(), statement);
        // The model may be the voice itself, which then is changed in place. An existing name is
        // overwritten without complaint.
        if (model) readVoiceOptions(statement, m_tracks[name].voice = *model);
    }

    void beginSection(Statement& statement) {
        const auto [entry, isNew] = m_sections.try_emplace(statement.word());
        if (!isNew) statement.complain("that name is taken");
        m_current = &entry->second;
        // Bar lines are checked while tunes are read, so the length of a bar is fixed when the
        // section opens.
        m_bar = m_manner.bar;
        statement.finish();
    }

    void beginSound(Statement& statement) {
        // Growing this vector can move the drafts and leave `m_current` dangling, so it is set
        // anew below before anything uses it.
        Draft& draft = m_drafts.emplace_back(Draft{{statement.word(), statement.line(), m_manner}});
        readManner(statement, draft.sound.manner);
        m_current = &draft.own;
        m_bar = draft.sound.manner.bar;
    }

    void readForm(Statement& statement) {
        // `back` needs a draft to exist, so the order of these tests matters. A section opened
        // since the last "sound" line is refused as well.
        if (m_drafts.empty() || m_current != &m_drafts.back().own) return statement.complain("only a sound can play");
        while (!statement.atEnd()) {
            // Names joined by "+" share an entry: "verse+drums chorus" makes two, the first with
            // two sections.
            auto& together = m_drafts.back().form.emplace_back();
            for (const std::string& name : split(statement.word(), "+")) {
                if (!m_sections.contains(name)) return statement.complain(fmt::format("\"{}\" is no section", name));
                // A section must stand above the line that plays it. Its address holds, as map
                // entries do not move.
                together.push_back(&m_sections[name]);
            }
        }
    }

    Sound arrange(const Draft& draft, Problems& problems) const {
        Sound sound = draft.sound;
        // A fresh copy for each sound, so that notes of one do not end up in the next.
        std::map<std::string, Track> tracks = m_tracks;
        sound.length = Section::playTogether({&draft.own}, tracks, 0, problems);
        for (const auto& together : draft.form) {
            // The old length is the start of the entry: after 16 steps, an entry of 32 starts at
            // 16 and brings the length to 48.
            sound.length += Section::playTogether(together, tracks, sound.length, problems);
        }
        for (auto& [name, track] : tracks) {
            if (!track.notes.empty()) sound.tracks.push_back(std::move(track));
        }
        return sound;
    }

    Manner m_manner;
    // Every voice, without notes.
    std::map<std::string, Track> m_tracks;
    std::map<std::string, Section> m_sections;
    std::vector<Draft> m_drafts;
    // Points into `m_sections` or to the `own` of the last draft; null until the first "sound" or
    // "section" line. `m_bar` is set along with it.
    Section* m_current = nullptr;
    int m_bar = 1;
};

}  // namespace

std::vector<Sound> parseScore(std::string_view text, const Instruments& instruments, Problems& problems) {
    ScoreReader reader(instruments);
    for (Statement& statement : Statement::allOf(text, problems)) reader.read(statement);
    // Problems found while arranging come after this test, so sounds can be returned together with
    // problems.
    return problems.any() ? std::vector<Sound>{} : reader.finish(problems);
}

}  // namespace bake
