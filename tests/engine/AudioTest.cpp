#include "engine/audio/Audio.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Limiter.h"
#include "engine/core/Files.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace std::string_literals;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Ne;

namespace {

class AudioTest : public EngineTest {
protected:
    // As much of an Ogg file as tells its length: 16000 samples at 8000 a second.
    void useOwnFiles() {
        std::ofstream(m_temp.path() / "two seconds.ogg")
            << "OggS\0..\x01vorbis\0\0\0\0\1\x40\x1f\0\0..OggS\0\4\x80\x3e\0\0\0\0\0\0"s;
        std::ofstream(m_temp.path() / "junk.ogg") << "no sound";
        files::setRoot(m_temp.path());
    }

    TempFolder m_temp;
    Audio m_audio;
};

constexpr const char* kSound = "two seconds.ogg";

// What the sound card writes: 44,100 frames a second, each of two 16-bit samples.
constexpr int kCardFramesPerSecond = 44100;
constexpr std::uintmax_t kCardFrameBytes = 4;
// The recording's file may lag what the card has mixed by so much: a buffer of the card's and one of the file's.
constexpr std::uintmax_t kRecordingHeldBack = 16 * 1024;

std::uintmax_t sizeOf(const std::string& recording) {
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(recording, missing);
    return missing ? 0 : size;
}

// Lets a card that records to a file play on for so many seconds of its own output. A busy machine gives the card's
// thread less time, so that it writes fewer seconds of sound in a second of the clock: it is waited for by what it
// wrote, however long that takes.
void playOn(const std::string& recording, double seconds) {
    const std::uintmax_t frames = std::llround(seconds * kCardFramesPerSecond);
    const std::uintmax_t wanted = sizeOf(recording) + frames * kCardFrameBytes + kRecordingHeldBack;
    while (sizeOf(recording) < wanted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(AudioTest, SilentMusicLastsAsLongAsItsFileLeavingOutPauses) {
    useOwnFiles();
    m_audio.playMusic(kSound);
    wait(1);
    m_audio.pauseMusic();
    EXPECT_FALSE(m_audio.isMusicPlaying());
    wait(5);
    m_audio.resumeMusic();
    wait(0.9f);
    EXPECT_EQ(m_audio.playingMusic(), kSound);
    wait(0.2f);
    EXPECT_FALSE(m_audio.isMusicPlaying());

    m_audio.pauseMusic();
    m_audio.playMusic(kSound, true);
    wait(10);
    EXPECT_TRUE(m_audio.isMusicPlaying());
    m_audio.stopMusic();
    m_audio.resumeMusic();
    EXPECT_EQ(m_audio.playingMusic(), "");
}

TEST_F(AudioTest, DropsTheExcessOfEffectsAndNeverStopsAStranger) {
    useOwnFiles();
    int started = 0;
    m_audio.setObserver([&](const Audio::Played&) { ++started; });
    const EffectId first = m_audio.playEffect(kSound);
    const EffectId loop = m_audio.playEffect(kSound, true);
    // Copies a frame apart do not start together, so each takes a voice.
    for (int i = 2; i < Audio::kVoices; ++i) {
        wait(0.03f);
        m_audio.playEffect(kSound);
    }
    EXPECT_EQ(m_audio.playEffect(kSound), 0u);
    EXPECT_EQ(started, Audio::kVoices);
    EXPECT_EQ(m_audio.tally().refused, 1u);

    m_audio.pauseAllEffects();
    wait(3);
    EXPECT_TRUE(m_audio.isEffectPlaying(first));
    m_audio.resumeAllEffects();
    wait(1);
    const EffectId successor = m_audio.playEffect(kSound);
    m_audio.stopEffect(first);
    m_audio.stopEffect(0);
    EXPECT_TRUE(m_audio.isEffectPlaying(successor));
    EXPECT_TRUE(m_audio.isEffectPlaying(loop));
    m_audio.stopEffect(loop);
    EXPECT_FALSE(m_audio.isEffectPlaying(loop));
    m_audio.stopAllEffects();
    EXPECT_FALSE(m_audio.isEffectPlaying(successor));
}

// Records what the audio asks of it. Its sounds last until they are stopped.
class Recorder : public AudioDevice {
public:
    struct Start {
        int channel;
        std::string path;
        double volume;
    };

    explicit Recorder(std::vector<Start>& starts) : m_starts(starts) {}

    bool load(const std::string&, bool) override { return true; }
    void play(int channel, const std::string& path, bool, double volume) override {
        m_starts.push_back({channel, path, volume});
        m_busy.at(channel) = true;
    }
    void stop(int channel) override { m_busy.at(channel) = false; }
    void setPaused(int, bool) override {}
    bool isBusy(int channel) const override { return m_busy.at(channel); }

private:
    std::vector<Start>& m_starts;
    std::array<bool, kMusicChannel + 1> m_busy{};
};

TEST_F(AudioTest, CopiesThatStartTogetherSpendNoVoiceOnWhatIsNotHeard) {
    useOwnFiles();
    std::vector<Recorder::Start> starts;
    m_audio.setDevice(std::make_unique<Recorder>(starts));
    std::vector<EffectId> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(m_audio.playEffect(kSound));
    const EffectId loop = m_audio.playEffect(kSound, true);

    ASSERT_EQ(starts.size(), Audio::kAudibleCopies + 1u);
    for (int copy = 0; copy < Audio::kAudibleCopies; ++copy) EXPECT_EQ(starts[copy].volume, std::ldexp(1, -copy));
    EXPECT_EQ(starts.back().volume, 1) << "a loop stands alone";
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_THAT(ids, Each(Ne(0u)));
    for (const EffectId id : ids) EXPECT_TRUE(m_audio.isEffectPlaying(id));

    // Those that sound through the first copy end with it.
    m_audio.stopEffect(ids.back());
    EXPECT_TRUE(m_audio.isEffectPlaying(ids.front()));
    m_audio.stopEffect(ids.front());
    EXPECT_FALSE(m_audio.isEffectPlaying(ids[Audio::kAudibleCopies]));
    EXPECT_TRUE(m_audio.isEffectPlaying(loop));

    // A copy a moment later starts a burst of its own, and the busiest moment is remembered.
    wait(0.05f);
    m_audio.playEffect(kSound);
    EXPECT_EQ(starts.back().volume, 1);
    EXPECT_EQ(m_audio.tally().played, 42u);
    EXPECT_EQ(m_audio.tally().refused, 0u);
    EXPECT_EQ(m_audio.tally().busiest, Audio::kAudibleCopies + 1);
}

TEST_F(AudioTest, ReportsAMissingOrDamagedSoundOnce) {
    useOwnFiles();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(m_audio.playEffect("absent.ogg"), 0u);
        m_audio.playMusic("junk.ogg");
        EXPECT_FALSE(m_audio.isMusicPlaying());
    }
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("absent.ogg"), HasSubstr("junk.ogg")));
}

TEST_F(AudioTest, TheSoundCardPlaysBakedSoundsToTheirEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto card = openSoundCard();
    ASSERT_TRUE(card);
    m_audio.setDevice(std::move(card));

    const char* click = "sounds_ogg/button.ogg";
    const EffectId loop = m_audio.playEffect(click, true);
    m_audio.playMusic(click);
    const EffectId once = m_audio.playEffect(click);
    EXPECT_NE(once, 0u);
    // The dummy card plays in real time, a buffer at a time, and the sounds last half a second: a minute is far beyond
    // what a busy machine adds.
    for (int i = 0; i < 6000 && (m_audio.isEffectPlaying(once) || m_audio.isMusicPlaying()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(m_audio.isEffectPlaying(once));
    EXPECT_FALSE(m_audio.isMusicPlaying());
    EXPECT_TRUE(m_audio.isEffectPlaying(loop));
}

TEST_F(AudioTest, ABigGroupsPopsDoNotClip) {
    const std::string recording = m_temp.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    m_audio.setDevice(openSoundCard());
    EffectId last = 0;
    for (int i = 0; i < 16; ++i) last = m_audio.playEffect("sounds_ogg/pop6.ogg");
    while (m_audio.isEffectPlaying(last)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    m_audio.setDevice(nullptr);

    int peak = 0;
    std::ifstream samples(recording, std::ios::binary);
    for (std::int16_t sample; samples.read(reinterpret_cast<char*>(&sample), 2);) peak = std::max<int>(peak, sample);
    EXPECT_GT(peak, INT16_MAX / 10);
    EXPECT_LT(peak, INT16_MAX);
}

// Every voice at its full volume at once, over music at its own: the sum is many times what 16 bits hold, and the card
// must turn it down rather than clip it.
TEST_F(AudioTest, TheLoudestSumThatTheCardCanMakeStaysWithinTheCeiling) {
    const std::string recording = m_temp.path() / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    auto card = openSoundCard();
    ASSERT_TRUE(card);
    const char* loudest[] = {"pop6.ogg", "iceexplode.ogg", "Explosion.ogg", "AnnounceMagicTime.ogg"};
    std::vector<std::string> effects;
    for (const char* name : loudest) effects.push_back(*files::find("sounds_ogg/"s + name));
    for (const auto& effect : effects) ASSERT_TRUE(card->load(effect, false));
    card->play(AudioDevice::kMusicChannel, *files::find("sounds_ogg/Win.ogg"), false, 1);
    for (int voice = 0; voice < Audio::kVoices; ++voice) card->play(voice, effects[voice % effects.size()], false, 1);
    playOn(recording, 1);
    card.reset();

    int peak = 0;
    std::ifstream samples(recording, std::ios::binary);
    for (std::int16_t sample; samples.read(reinterpret_cast<char*>(&sample), 2);) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_EQ(peak, Limiter::kCeiling) << "-1 dBFS";
}

// The sound card's output, recorded.
class CardTest : public AudioTest {
protected:
    CardTest() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_recording.c_str(), 1);
        m_audio.setDevice(openSoundCard());
    }

    void play(double seconds) const { playOn(m_recording, seconds); }

    // One side, in full scale units, once the card is closed.
    std::vector<float> recorded() {
        m_audio.setDevice(nullptr);
        std::vector<float> left;
        std::ifstream samples(m_recording, std::ios::binary);
        for (std::int16_t frame[2]; samples.read(reinterpret_cast<char*>(frame), sizeof frame);) {
            left.push_back(frame[0] / 32768.f);
        }
        return left;
    }

    const std::string m_recording = m_temp.path() / "mix.raw";
};

struct Stretch {
    std::size_t first;
    std::size_t last;
};

// The parts that sound, between stretches of at least 50 ms of silence.
std::vector<Stretch> stretchesOf(const std::vector<float>& samples) {
    constexpr std::size_t kGap = 2205;
    std::vector<Stretch> stretches;
    std::size_t quiet = kGap;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0) {
            ++quiet;
            continue;
        }
        if (quiet >= kGap) stretches.push_back({i, i});
        stretches.back().last = i;
        quiet = 0;
    }
    return stretches;
}

// A halt leaves the sample that it reached as a step, heard as a click: every stretch of sound must begin and end below
// -50 dBFS.
TEST_F(CardTest, StopsAndPausesRampWithoutAStep) {
    constexpr float kStep = 0.00316f;  // -50 dBFS
    const EffectId spin = m_audio.playEffect("sounds_ogg/cotton_pot_spin.ogg", true);
    play(0.4);
    m_audio.stopEffect(spin);
    play(0.3);
    m_audio.playMusic("sounds_ogg/VezazezMainTheme110514.ogg", true);
    play(0.4);
    m_audio.pauseMusic();
    play(0.3);
    m_audio.resumeMusic();
    play(0.4);
    // The new piece starts as the old one fades.
    m_audio.playMusic("sounds_ogg/TimeLevel110514.ogg", true);
    play(0.4);
    m_audio.stopMusic();
    EXPECT_FALSE(m_audio.isMusicPlaying()) << "at once, while it fades";
    play(0.3);

    const std::vector<float> samples = recorded();
    const auto stretches = stretchesOf(samples);
    ASSERT_EQ(stretches.size(), 3u);
    for (const auto& [first, last] : stretches) {
        EXPECT_LT(std::abs(samples[first]), kStep) << first;
        EXPECT_LT(std::abs(samples[last]), kStep) << last;
        float loudest = 0;
        for (std::size_t i = first; i <= last; ++i) loudest = std::max(loudest, std::abs(samples[i]));
        EXPECT_GT(loudest, 0.05f);
    }
}

// A stopped effect plays silence for a while after its fade, and the sound that takes its voice then must not end with
// it.
TEST_F(CardTest, AVoiceFreedByAFadeServesTheNextSoundInFull) {
    const char* loop = "sounds_ogg/walk.ogg";
    m_audio.stopEffect(m_audio.playEffect(loop, true));
    play(3 * Audio::kFadeSeconds);
    const EffectId next = m_audio.playEffect(loop, true);
    play(1);
    EXPECT_TRUE(m_audio.isEffectPlaying(next));
    EXPECT_EQ(m_audio.tally().busiest, 1) << "it took the freed voice";
}

TEST_F(AudioTest, NoSoundCardIsOnlyAWarning) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    EXPECT_FALSE(openSoundCard());
    EXPECT_TRUE(logged("no sound card"));
}

}  // namespace
