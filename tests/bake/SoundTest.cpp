#include "tools/bake/sound/Sound.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "engine/core/Handle.h"
#include "tests/bake/BakerTest.h"

using namespace bake;
using namespace testing;

namespace {

constexpr std::string_view kInstruments = R"(
    instrument tone
        sine 1 1
        envelope 0.005 0.3
    instrument hiss
        noise 1 1 1 0.2)";

Stereo decodeOgg(const std::string& bytes) {
    int channels = 0;
    int rate = 0;
    short* data = nullptr;
    const int length = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()), std::ssize(bytes),
                                                &channels, &rate, &data);
    const engine::Handle<short, std::free> owner(data);
    EXPECT_EQ(rate, kSampleRate);
    EXPECT_EQ(channels, 2);
    Stereo sound;
    for (int i = 0; i < length; ++i) {
        sound.left.push_back(data[i * channels] / 32768.f);
        sound.right.push_back(data[i * channels + channels - 1] / 32768.f);
    }
    return sound;
}

// A tone on both sides, of `seconds` at each amplitude in turn.
Stereo tones(double hertz, double seconds, std::initializer_list<double> amplitudes) {
    Samples side;
    for (const double amplitude : amplitudes) {
        for (size_t i = 0; i < toSamples(seconds); ++i) {
            side.push_back(
                float(amplitude * std::sin(2 * std::numbers::pi * hertz * double(side.size()) / kSampleRate)));
        }
    }
    return {side, side};
}

class Sounds : public BakerTest {
protected:
    Sounds() { write("sounds/instruments.txt", kInstruments); }

    static Sound parse(std::string_view score) {
        Problems problems("score");
        const auto sounds = parseScore(score, parseInstruments(kInstruments, problems), problems);
        EXPECT_THAT(problems.messages(), IsEmpty());
        return sounds.at(0);
    }

    // As "start length pitches…", for each note of a track.
    static std::vector<std::string> notesOf(const Track& track) {
        std::vector<std::string> notes;
        for (const Note& note : track.notes) {
            notes.push_back(fmt::format("{:g} {:g}", note.start, note.length));
            for (const double pitch : note.pitches) notes.back() += fmt::format(" {:g}", pitch);
        }
        return notes;
    }

    // The left side of a baked sound.
    Samples decode(const std::string& name) const { return decodeOgg(baked("sounds_ogg/" + name + ".ogg")).left; }
};

TEST_F(Sounds, TheSignsOfATune) {
    const Sound sound = parse("sound a bar 4\n tone C4+F#4 - . Bb2,x | # a comment\n tone A4>A5!:3 - |");
    EXPECT_THAT(notesOf(sound.tracks.at(0)), ElementsAre("0 2 60", "0 2 66", "3 0.5 46", "3.5 0.5", "4 4 69 81"));
    EXPECT_EQ(sound.length, 8);
}

TEST_F(Sounds, PatternsFollowTheChordsOfTheSectionThatTheyAreJoinedTo) {
    const Sound sound = parse(R"(
        set bar 2
        voice low tone from E2
        section ground
            chords C | Am G7
            low r f
        section top
            tone 1+4 .
        sound a
            play ground ground+top)");
    EXPECT_THAT(notesOf(sound.tracks.at(0)),
                ElementsAre("0 1 48", "1 1 43", "2 1 45", "3 1 50", "4 1 48", "5 1 43", "6 1 45", "7 1 50"));
    EXPECT_THAT(notesOf(sound.tracks.at(1)), ElementsAre("4 1 60", "4 1 72", "6 1 60", "6 1 72"));
}

TEST_F(Sounds, AnEffectIsInTuneAtItsLevelAndEndsInSilence) {
    write("sounds/a.txt", "set room 0 step 1 level -20\nsound one\n tone A4\nsound many\n tone A4+C5+E5\n hiss:-12 x");
    ASSERT_THAT(run().problems, IsEmpty());
    const Samples one = decode("one");
    int cycles = 0;
    for (size_t i = toSamples(0.25); i < toSamples(0.75); ++i) cycles += one.at(i) < 0 && one.at(i + 1) >= 0;
    EXPECT_NEAR(cycles, 220, 1);
    EXPECT_THAT(one.size(), AllOf(Gt(toSamples(1)), Lt(toSamples(1.3))));
    for (const Samples& side : {one, decode("many")}) {
        EXPECT_NEAR(loudness(side) * std::numbers::sqrt2, 0.1, 0.005);
        EXPECT_NEAR(side.back(), 0, 0.001);
    }
}

TEST_F(Sounds, ALoopHasItsWrittenLengthAndNoSeamAndBakesAlikeEveryTime) {
    write("sounds/a.txt", "sound ring loop step 0.25 room 0.4\n tone . C3 . G3\n hiss:-20 . x");
    ASSERT_THAT(run().problems, IsEmpty());
    const Samples loop = decode("ring");
    ASSERT_EQ(loop.size(), toSamples(1));
    EXPECT_GT(loudness({loop.begin(), loop.begin() + toSamples(0.05)}), 0.01) << "the last note rings on at the start";
    EXPECT_NEAR(loop.front(), loop.back(), 0.006);

    const std::string first = baked("sounds_ogg/ring.ogg");
    fs::remove_all(m_baked);
    fs::remove_all(m_cache);
    run();
    EXPECT_TRUE(baked("sounds_ogg/ring.ogg") == first);
}

TEST(Loudness, OfAWholePieceIsWeightedAndLeavesOutWhatIsNearlySilent) {
    EXPECT_NEAR(integratedLoudness(tones(1000, 5, {1})), 0, 0.1);
    EXPECT_NEAR(integratedLoudness(tones(1000, 5, {0.1})), -20, 0.1);
    EXPECT_NEAR(integratedLoudness(tones(1000, 5, {0.1, 0, 0.1})), -20, 0.2) << "a pause is left out";
    EXPECT_NEAR(integratedLoudness(tones(1000, 5, {0.1, 0.01})), -20, 0.2) << "so is a hush 20 dB below the rest";
    EXPECT_NEAR(integratedLoudness(tones(1000, 5, {0.1, 0.05})), -22, 0.1) << "a quieter part counts";
    EXPECT_NEAR(integratedLoudness(tones(4000, 5, {0.1})), -20 + 3.3, 0.2) << "treble counts for more";
    EXPECT_LT(integratedLoudness(tones(30, 5, {0.1})), -20 - 3) << "and rumble for less";
    EXPECT_EQ(integratedLoudness(tones(1000, 5, {0})), -70);
}

TEST_F(Sounds, APieceIsSetToItsIntegratedLoudness) {
    write("sounds/a.txt", "sound piece lufs -30 step 0.25 bar 4 room 0.3\n tone C4 E4 G4 C5 | G4 E4 C4:2 |");
    ASSERT_THAT(run().problems, IsEmpty());
    EXPECT_NEAR(integratedLoudness(decodeOgg(baked("sounds_ogg/piece.ogg"))), -30, 0.2);
}

// The game's own sounds, as baked.
Stereo bakedSound(const std::string& name) {
    return decodeOgg(bake::readFile(fs::path(ZANTOVI_BAKED_SOUNDS) / (name + ".ogg")).value_or(""));
}

TEST(GameSounds, NoChangeOfMusicStepsInLoudness) {
    for (const char* piece : {"VezazezMainTheme110514", "ThemeNoMelody", "VezazezLevelNoMelody110514",
                              "TimeLevel110514", "TutorialBackground", "ComicsBackground", "Win", "Lost"}) {
        EXPECT_NEAR(integratedLoudness(bakedSound(piece)), -27, 1) << piece;
    }
}

// A group's pops are timed as they pop. A sound of its own that waits would come late behind a fireball's burst.
TEST(GameSounds, APopSoundsAtOnce) {
    for (int i = 0; i <= 6; ++i) {
        const Samples pop = bakedSound(fmt::format("pop{}", i)).left;
        float peak = 0;
        for (const float sample : pop) peak = std::max(peak, std::abs(sample));
        const auto onset = std::ranges::find_if(pop, [peak](float sample) { return std::abs(sample) > peak / 4; });
        EXPECT_LT(onset - pop.begin(), toSamples(0.01)) << i;
    }
}

TEST_F(Sounds, AMistakeIsReportedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"sound a\n tuba C4", "2: \"tuba\" is no voice"},
        {"sound a\n tone H4", "2: \"H4\" is no note"},
        {"sound a\n tone r", "2: \"r\" is no note"},
        {"sound a\n tone C4:0", "2: \"C4:0\" has a bad length"},
        {"sound a bar 3\n tone C4 C4 |", "2: a bar line after 2 steps"},
        {"sound a\n chords C | Cx", "2: \"Cx\" is no chord"},
        {"sound a\n chords C\n tone r r r", "3: a tune of 3 steps does not fill 8"},
        {"sound a\n play verse", "2: \"verse\" is no section"},
        {"sound a step", "1: the line ends too soon"},
        {"sound a\n tone . .", "1: \"a\" is silent"},
        {"sound a level -3\n tone C4", "1: \"a\" leaves no headroom"},
    };
    for (const auto& [score, problem] : cases) {
        write("sounds/bad.txt", score);
        EXPECT_THAT(run().problems, ElementsAre(HasSubstr(std::string("bad.txt:") + problem)));
    }
    write("sounds/instruments.txt", "instrument tone\n sine 1 loud");
    EXPECT_THAT(run().problems, ElementsAre(HasSubstr("instruments.txt:2: \"loud\" is no number")));
}

}  // namespace
