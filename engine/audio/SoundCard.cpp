#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <future>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Files.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
// About 23 ms: soon enough for a pop to match its picture, long enough not to crackle on a busy machine.
constexpr int kBufferSamples = 1024;

// A longer sound file is taken for music.
constexpr std::uintmax_t kLargestEffectBytes = 200'000;

using Effects = std::map<std::string, Handle<Mix_Chunk, Mix_FreeChunk>>;

Effects decodeEffectsBelow(const std::string& folder) {
    namespace fs = std::filesystem;
    Effects effects;
    std::error_code failure, ignored;
    for (fs::recursive_directory_iterator file(folder, failure), end; !failure && file != end;
         file.increment(failure)) {
        if (file->path().extension() != ".ogg" || file->file_size(ignored) > kLargestEffectBytes) continue;
        effects.try_emplace(file->path(), Mix_LoadWAV(file->path().c_str()));
    }
    return effects;
}

// The game's effects are all decoded on another thread as the card opens, so that none costs a frame when it is first
// played. Music is decoded as it plays.
class SoundCard : public AudioDevice {
public:
    SoundCard() {
        Mix_AllocateChannels(Audio::kVoices);
        m_decoding = std::async(std::launch::async, decodeEffectsBelow, files::root());
    }

    ~SoundCard() override {
        awaitEffects();
        m_effects.clear();
        m_music.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool load(const std::string& path, bool music) override {
        awaitEffects();
        if (music) return m_music.try_emplace(path, Mix_LoadMUS(path.c_str())).first->second != nullptr;
        auto& effect = m_effects[path];
        if (!effect) effect.reset(Mix_LoadWAV(path.c_str()));
        return effect != nullptr;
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

    void awaitEffects() {
        if (m_decoding.valid()) m_effects = m_decoding.get();
    }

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
    std::future<Effects> m_decoding;
    Effects m_effects;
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
