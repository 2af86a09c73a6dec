#pragma once

#include <memory>
#include <string>

#include "engine/audio/Audio.h"

namespace engine {

// What makes the sound. It has numbered channels: those below `kMusicChannel` play effects.
class AudioDevice {
public:
    static constexpr int kMusicChannel = Audio::kVoices;

    virtual ~AudioDevice() = default;

    // Gets a file ready, as music or as an effect. False when it holds no sound.
    virtual bool load(const std::string& path, bool music) = 0;
    // Plays a loaded file in place of whatever the channel held, at a share of its full loudness. The channel is free
    // for it: not busy.
    virtual void play(int channel, const std::string& path, bool looping, double volume) = 0;
    // Fades the sound out within `Audio::kFadeSeconds`. An effect's channel stays busy until it is silent; the music
    // channel is free at once for other music, which starts while the stopped one fades.
    virtual void stop(int channel) = 0;
    // The music fades out and in again as it pauses and resumes; effects hold and go on.
    virtual void setPaused(int channel, bool paused) = 0;
    // True from `play` until the sound is over or stopped: an effect once it has faded, the music at once. A paused one
    // is not over.
    virtual bool isBusy(int channel) const = 0;
};

// A device that is never heard. Its sounds last as long as their Ogg Vorbis files say, by the engine's clock.
std::unique_ptr<AudioDevice> makeSilentDevice();

// The sound card, or null (with a warning) when there is none. Give it to `audio().setDevice`.
std::unique_ptr<AudioDevice> openSoundCard();

}  // namespace engine
