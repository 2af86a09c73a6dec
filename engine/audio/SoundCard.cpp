#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Ramp.h"
#include "engine/audio/Voices.h"
#include "engine/core/Files.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
// About 23 ms: soon enough for a pop to match its picture, long enough not to crackle on a busy machine.
constexpr int kBufferSamples = 1024;
static_assert(1000 * kBufferSamples / kSampleRate == Audio::kTogetherMilliseconds);
constexpr int kFadeSamples = static_cast<int>(Audio::kFadeSeconds * kSampleRate);
constexpr float kFullScale = 32768;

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

// Music, decoded as it plays. A loop starts again on the sample after its last one.
class Stream {
public:
    Stream(const std::string& path, bool looping, float volume)
        : m_looping(looping), m_volume(volume), m_ramp(kFadeSamples, volume, looping) {
        m_open = ov_fopen(path.c_str(), &m_file) == 0;
        const vorbis_info* info = m_open ? ov_info(&m_file, -1) : nullptr;
        m_over = !info || info->rate != kSampleRate || info->channels != kStereo;
    }
    ~Stream() {
        if (m_open) ov_clear(&m_file);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool isOver() const { return m_over; }
    void setPaused(bool paused) {
        if (!m_stopping) m_ramp.moveTo(paused ? 0 : m_volume);
    }
    void stop() {
        m_stopping = true;
        m_ramp.moveTo(0);
    }

    // Adds the next `frames` to `mix`.
    void mixInto(float* mix, int frames) {
        bool rewound = false;
        for (int done = 0; done < frames && !m_over && !m_ramp.isAt(0);) {
            std::array<Sint16, kBufferSamples * kStereo> samples;
            const int wanted = std::min(frames - done, kBufferSamples);
            int section = 0;
            const long bytes =
                ov_read(&m_file, reinterpret_cast<char*>(samples.data()), wanted * kStereo * 2, 0, 2, 1, &section);
            if (bytes == OV_HOLE) continue;
            if (bytes <= 0) {
                m_over = !m_looping || bytes < 0 || rewound || ov_pcm_seek(&m_file, 0) != 0;
                rewound = true;
                continue;
            }
            rewound = false;
            const int got = static_cast<int>(bytes / (kStereo * 2));
            for (int frame = 0; frame < got; ++frame) {
                const float gain = m_ramp.next() / kFullScale;
                for (int side = 0; side < kStereo; ++side) {
                    mix[kStereo * (done + frame) + side] += gain * samples[kStereo * frame + side];
                }
            }
            done += got;
        }
        if (m_stopping && m_ramp.isAt(0)) m_over = true;
    }

private:
    OggVorbis_File m_file{};
    bool m_open = false;
    bool m_looping;
    float m_volume;
    Ramp m_ramp;
    bool m_stopping = false;
    bool m_over = false;
};

// The game's effects are all decoded on another thread as the card opens, so that none costs a frame when it is first
// played. Music is decoded as it plays, with the stopped pieces that are still fading. The card adds up the effects'
// voices and the music itself, and limits the sum.
class SoundCard : public AudioDevice {
public:
    SoundCard() {
        m_decoding = std::async(std::launch::async, decodeEffectsBelow, files::root());
        Mix_HookMusic(mix, this);
    }

    ~SoundCard() override {
        Mix_HookMusic(nullptr, nullptr);
        awaitEffects();
        m_effects.clear();
        m_music.reset();
        m_fading.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool load(const std::string& path, bool music) override {
        awaitEffects();
        if (music) return !Stream(path, false, 1).isOver();
        auto& effect = m_effects[path];
        if (!effect) effect.reset(Mix_LoadWAV(path.c_str()));
        return effect != nullptr;
    }

    void play(int channel, const std::string& path, bool looping, double volume) override {
        if (channel == kMusicChannel) {
            auto music = std::make_unique<Stream>(path, looping, static_cast<float>(volume));
            const std::lock_guard lock(m_mutex);
            m_music = std::move(music);
            return;
        }
        const Mix_Chunk* effect = m_effects[path].get();
        const std::span<const Sint16> frames =
            effect ? std::span(reinterpret_cast<const Sint16*>(effect->abuf), effect->alen / sizeof(Sint16))
                   : std::span<const Sint16>();
        const std::lock_guard lock(m_mutex);
        m_voices.play(channel, frames, looping, volume);
    }

    void stop(int channel) override {
        if (channel == kMusicChannel) {
            letGoOfFaded();
            const std::lock_guard lock(m_mutex);
            if (m_music) {
                m_music->stop();
                m_fading.push_back(std::move(m_music));
            }
            return;
        }
        const std::lock_guard lock(m_mutex);
        m_voices.stop(channel);
    }

    void setPaused(int channel, bool paused) override {
        const std::lock_guard lock(m_mutex);
        if (channel != kMusicChannel) {
            m_voices.setPaused(channel, paused);
        } else if (m_music) {
            m_music->setPaused(paused);
        }
    }

    bool isBusy(int channel) const override {
        const std::lock_guard lock(m_mutex);
        if (channel == kMusicChannel) return m_music && !m_music->isOver();
        return m_voices.isSounding(channel);
    }

private:
    // The sound library hands over a buffer of silence, and plays what this leaves there.
    static void mix(void* self, Uint8* stream, int bytes) {
        auto& card = *static_cast<SoundCard*>(self);
        const int frames = bytes / (kStereo * 2);
        const std::size_t samples = static_cast<std::size_t>(frames) * kStereo;
        card.m_musicMix.assign(samples, 0.f);
        card.m_sum.resize(samples);
        {
            const std::lock_guard lock(card.m_mutex);
            if (card.m_music) card.m_music->mixInto(card.m_musicMix.data(), frames);
            for (const auto& fading : card.m_fading) fading->mixInto(card.m_musicMix.data(), frames);
            for (std::size_t i = 0; i < samples; ++i) card.m_sum[i] = std::lround(card.m_musicMix[i] * kFullScale);
            card.m_voices.mixInto(card.m_sum.data(), frames);
        }
        card.m_limiter.apply(card.m_sum, std::span(reinterpret_cast<Sint16*>(stream), samples));
    }

    void awaitEffects() {
        if (m_decoding.valid()) m_effects = m_decoding.get();
    }

    void letGoOfFaded() {
        // Pieces that have faded out are let go here rather than in the mixer, which must not wait.
        std::vector<std::unique_ptr<Stream>> faded;
        {
            const std::lock_guard lock(m_mutex);
            for (auto& fading : m_fading) {
                if (fading->isOver()) faded.push_back(std::move(fading));
            }
            std::erase(m_fading, nullptr);
        }
    }

    std::future<Effects> m_decoding;
    Effects m_effects;

    // Shared with the mixer.
    mutable std::mutex m_mutex;
    Voices m_voices{kFadeSamples};
    std::unique_ptr<Stream> m_music;
    std::vector<std::unique_ptr<Stream>> m_fading;
    // The mixer's own.
    std::vector<float> m_musicMix;
    std::vector<std::int32_t> m_sum;
    Limiter m_limiter{kSampleRate};
};

}  // namespace

std::unique_ptr<AudioDevice> openSoundCard() {
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The card converts, if it must, from the rate and layout that the sound files have.
    if (started && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kStereo, kBufferSamples, nullptr, 0) == 0) {
        return std::make_unique<SoundCard>();
    }
    log::warning("no sound card, so the game is silent ({})", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

}  // namespace engine
