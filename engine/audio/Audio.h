#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioDevice;

// Names one playing of an effect. No effect has the id 0, and an id is never used again.
using EffectId = unsigned;

// One piece of music at a time and up to `kVoices` effects, by asset name. A missing or damaged file is reported once
// and stays silent. Until a device is set nothing is heard, but sounds still take their time.
//
// Copies of one effect that start together add up wave for wave, so each is half as loud as the one before, and only
// the first `kAudibleCopies` take a voice: the rest would not be heard over them, and sound through them.
// A stop never cuts a sound off: it dies away within `kFadeSeconds`, and keeps its voice until then.
class Audio {
public:
    static constexpr int kVoices = 32;
    static constexpr int kAudibleCopies = 4;
    static constexpr double kFadeSeconds = 0.1;
    // Copies asked for within this long of the first start together: the sound card starts whatever was asked for in
    // the meantime at the start of its next buffer, which lasts about this long.
    static constexpr int kTogetherMilliseconds = 23;

    struct Played {
        std::string name;
        bool music = false;
        bool looping = false;
    };

    // What has become of the effects asked for since the device was set.
    struct Tally {
        unsigned played = 0;
        // Dropped because every voice was busy.
        unsigned refused = 0;
        // The most voices that sounded at once.
        int busiest = 0;
    };

    Audio();
    ~Audio();

    // Ends every sound and goes on with another device; null stands for the silent one.
    void setDevice(std::unique_ptr<AudioDevice> device);
    // The observer hears of every sound that starts, a copy that sounds through others included.
    void setObserver(std::function<void(const Played&)> observer);

    // Loads a sound ahead of its first use.
    void preloadMusic(std::string_view name);
    void preloadEffect(std::string_view name);

    // Starts from the beginning, in place of any other music.
    void playMusic(std::string_view name, bool looping = false);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // False when the music is stopped, paused or over.
    bool isMusicPlaying() const;
    // The name of the music that is playing, or an empty text.
    std::string_view playingMusic() const;

    // Answers 0, and drops the effect, when every voice is busy.
    EffectId playEffect(std::string_view name, bool looping = false);
    // Does nothing when that effect is already over.
    void stopEffect(EffectId id);
    void stopAllEffects();
    // Pausing concerns the effects that are sounding now; later ones play as usual.
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(EffectId id) const;

    const Tally& tally() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

Audio& audio();

}  // namespace engine
