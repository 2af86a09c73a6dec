#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/Audio.h"
#include "engine/audio/Ramp.h"

namespace engine {

// The effects' voices of the sound card, which it adds up itself so that their sum never clips before the limiter
// sees it. Each plays 16-bit stereo frames that outlive it, at a volume in 128ths as the sound library counts it.
// Not thread-safe: the card guards it.
class Voices {
public:
    static constexpr int kFullVolume = 128;

    explicit Voices(int fadeSamples);

    // In place of whatever the voice held.
    void play(int voice, std::span<const std::int16_t> frames, bool looping, double volume);
    // Fades out, then frees the voice. A paused voice is silent already, and ends at once.
    void stop(int voice);
    void setPaused(int voice, bool paused);
    // From `play` until the sound is over or has faded out. A paused one is not over.
    bool isSounding(int voice) const;

    // Adds the next `frames` of every voice that is not paused to the interleaved stereo `mix`.
    void mixInto(std::int32_t* mix, int frames);

private:
    struct Voice {
        std::span<const std::int16_t> samples;
        std::size_t next = 0;
        bool looping = false;
        int volume = kFullVolume;
        bool paused = false;
        bool sounding = false;
        Ramp ramp{1, 1};
    };

    void mixVoice(Voice& voice, std::int32_t* mix, int frames) const;

    int m_fadeSamples;
    std::array<Voice, Audio::kVoices> m_voices;
};

}  // namespace engine
