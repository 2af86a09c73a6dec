#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <vector>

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

// A gain that moves sample by sample, from silence to full in `Audio::kFadeSeconds`, so that no change of it clicks.
class Ramp {
public:
    // It starts at `gain`, or else rises to it from silence. A loop swells in, since its start holds the ringing of
    // its end.
    explicit Ramp(float gain = 1, bool swells = false) : m_gain(swells ? 0 : gain), m_target(gain) {}

    void moveTo(float target) { m_target = target; }
    bool isAt(float gain) const { return m_gain == gain && m_target == gain; }

    float next() {
        constexpr float kStep = 1.f / kFadeSamples;
        if (m_gain < m_target) m_gain = std::min(m_target, m_gain + kStep);
        if (m_gain > m_target) m_gain = std::max(m_target, m_gain - kStep);
        return m_gain;
    }

private:
    float m_gain;
    float m_target;
};

// Lets an effect's channel die away once it is stopped, and a loop swell in. The ramp is touched only by the mixer, or
// while the fader is not registered.
struct Fader {
    std::atomic<bool> stopping = false;
    std::atomic<bool> silent = false;
    Ramp ramp;

    void reset(bool looping) {
        stopping = false;
        silent = false;
        ramp = Ramp(1, looping);
    }

    static void apply(int, void* stream, int bytes, void* self) {
        auto& fader = *static_cast<Fader*>(self);
        if (fader.stopping) fader.ramp.moveTo(0);
        if (fader.ramp.isAt(1)) return;
        auto* samples = static_cast<Sint16*>(stream);
        for (int frame = 0; frame < bytes / (kStereo * 2); ++frame) {
            const float gain = fader.ramp.next();
            for (int side = 0; side < kStereo; ++side) {
                Sint16& sample = samples[kStereo * frame + side];
                sample = static_cast<Sint16>(std::lround(sample * gain));
            }
        }
        if (fader.ramp.isAt(0)) fader.silent = true;
    }
};

// Music, decoded as it plays. A loop starts again on the sample after its last one.
class Stream {
public:
    Stream(const std::string& path, bool looping, float volume)
        : m_looping(looping), m_volume(volume), m_ramp(volume, looping) {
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
// played. Music is decoded as it plays, with the stopped pieces that are still fading.
class SoundCard : public AudioDevice {
public:
    SoundCard() {
        Mix_AllocateChannels(Audio::kVoices);
        m_decoding = std::async(std::launch::async, decodeEffectsBelow, files::root());
        Mix_HookMusic(mixMusic, this);
    }

    ~SoundCard() override {
        Mix_HookMusic(nullptr, nullptr);
        awaitEffects();
        Mix_HaltChannel(-1);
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
        constexpr int kForEver = -1;
        if (channel == kMusicChannel) {
            auto music = std::make_unique<Stream>(path, looping, static_cast<float>(volume));
            const std::lock_guard lock(m_mutex);
            m_music = std::move(music);
            return;
        }
        Fader& fader = m_faders[channel];
        Mix_UnregisterAllEffects(channel);
        fader.reset(looping);
        Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        Mix_PlayChannel(channel, m_effects[path].get(), looping ? kForEver : 0);
        Mix_RegisterEffect(channel, Fader::apply, nullptr, &fader);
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
        if (!Mix_Playing(channel)) return;
        // A paused channel is silent already, and its fader would wait for ever.
        if (Mix_Paused(channel)) {
            Mix_HaltChannel(channel);
            return;
        }
        m_faders[channel].stopping = true;
        // Past the fade it plays silence, until this ends it well after, or another sound takes the channel.
        constexpr int kLaterMilliseconds = 1000;
        Mix_ExpireChannel(channel, kLaterMilliseconds);
    }

    void setPaused(int channel, bool paused) override {
        if (channel == kMusicChannel) {
            const std::lock_guard lock(m_mutex);
            if (m_music) m_music->setPaused(paused);
        } else {
            paused ? Mix_Pause(channel) : Mix_Resume(channel);
        }
    }

    bool isBusy(int channel) const override {
        if (channel == kMusicChannel) {
            const std::lock_guard lock(m_mutex);
            return m_music && !m_music->isOver();
        }
        return Mix_Playing(channel) != 0 && !m_faders[channel].silent;
    }

private:
    static void mixMusic(void* self, Uint8* stream, int bytes) {
        auto& card = *static_cast<SoundCard*>(self);
        const int frames = bytes / (kStereo * 2);
        std::vector<float>& mix = card.m_mix;
        mix.assign(static_cast<std::size_t>(frames) * kStereo, 0.f);
        {
            const std::lock_guard lock(card.m_mutex);
            if (card.m_music) card.m_music->mixInto(mix.data(), frames);
            for (const auto& fading : card.m_fading) fading->mixInto(mix.data(), frames);
        }
        auto* samples = reinterpret_cast<Sint16*>(stream);
        for (std::size_t i = 0; i < mix.size(); ++i) {
            const float sum = samples[i] + mix[i] * kFullScale;
            samples[i] = static_cast<Sint16>(std::lround(std::clamp(sum, -kFullScale, kFullScale - 1)));
        }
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
    std::array<Fader, Audio::kVoices> m_faders;

    // Shared with the mixer.
    mutable std::mutex m_mutex;
    std::unique_ptr<Stream> m_music;
    std::vector<std::unique_ptr<Stream>> m_fading;
    // The mixer's own.
    std::vector<float> m_mix;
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
