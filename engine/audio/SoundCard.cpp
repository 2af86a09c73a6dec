#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
// About 23 ms: soon enough for a pop to match its picture, long enough not to crackle on a busy machine.
constexpr int kBufferSamples = 1024;

// Effects are decoded when they are loaded; music is decoded as it plays.
class SoundCard : public AudioDevice {
public:
    SoundCard() { Mix_AllocateChannels(Audio::kVoices); }

    ~SoundCard() override {
        m_effects.clear();
        m_music.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool load(const std::string& path, bool music) override {
        if (music) return m_music.try_emplace(path, Mix_LoadMUS(path.c_str())).first->second != nullptr;
        return m_effects.try_emplace(path, Mix_LoadWAV(path.c_str())).first->second != nullptr;
    }

    void play(int channel, const std::string& path, bool looping) override {
        constexpr int kForEver = -1;
        if (channel == kMusicChannel) {
            Mix_PlayMusic(m_music[path].get(), looping ? kForEver : 1);
        } else {
            Mix_Volume(channel, volumeFor(path));
            Mix_PlayChannel(channel, m_effects[path].get(), looping ? kForEver : 0);
        }
    }

    void stop(int channel) override { channel == kMusicChannel ? Mix_HaltMusic() : Mix_HaltChannel(channel); }

    void setPaused(int channel, bool paused) override {
        if (channel == kMusicChannel) {
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else {
            paused ? Mix_Pause(channel) : Mix_Resume(channel);
        }
    }

    bool isBusy(int channel) const override {
        return (channel == kMusicChannel ? Mix_PlayingMusic() : Mix_Playing(channel)) != 0;
    }

private:
    struct Start {
        Uint64 milliseconds = 0;
        int volume = 0;
    };

    // Copies of one effect that start together add up wave for wave, and a dozen would clip. So each is half as loud as
    // the one before, and however many there are, they are never more than twice as strong as one.
    int volumeFor(const std::string& path) {
        constexpr Uint64 kTogetherMilliseconds = 1000 * kBufferSamples / kSampleRate;
        const Uint64 now = SDL_GetTicks64();
        const auto [entry, isFirst] = m_lastStarts.try_emplace(path);
        Start& last = entry->second;
        if (isFirst || now - last.milliseconds > kTogetherMilliseconds) {
            last = {now, MIX_MAX_VOLUME};
        } else {
            last.volume /= 2;
        }
        return last.volume;
    }

    std::map<std::string, Start> m_lastStarts;
    std::map<std::string, Handle<Mix_Chunk, Mix_FreeChunk>> m_effects;
    std::map<std::string, Handle<Mix_Music, Mix_FreeMusic>> m_music;
};

}  // namespace

std::unique_ptr<AudioDevice> openSoundCard() {
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started && Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0) {
        return std::make_unique<SoundCard>();
    }
    log::warning("no sound card, so the game is silent ({})", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

}  // namespace engine
