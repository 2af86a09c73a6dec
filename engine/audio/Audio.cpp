#include "engine/audio/Audio.h"

#include <array>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Files.h"

namespace engine {

constexpr int kMusicChannel = AudioDevice::kMusicChannel;

struct Audio::State {
    // From an asset's name to its file; to an empty text when it cannot be played.
    using Paths = std::map<std::string, std::string, std::less<>>;

    std::unique_ptr<AudioDevice> device = makeSilentDevice();
    std::function<void(const Played&)> observer;
    Paths musicPaths;
    Paths effectPaths;

    std::string music;
    bool musicPaused = false;
    // The effect that each channel played last.
    std::array<EffectId, kVoices> effects{};
    EffectId lastEffect = 0;

    const std::string& load(std::string_view name, bool asMusic) {
        Paths& paths = asMusic ? musicPaths : effectPaths;
        if (const auto known = paths.find(name); known != paths.end()) return known->second;

        const auto path = files::find(name);
        const bool playable = path && device->load(*path, asMusic);
        if (!playable) files::reportBad(name, path ? "is not a sound" : "is missing");
        return paths.emplace(name, playable ? *path : "").first->second;
    }

    bool play(int channel, std::string_view name, bool looping) {
        const bool asMusic = channel == kMusicChannel;
        const std::string& path = load(name, asMusic);
        if (path.empty()) return false;
        device->play(channel, path, looping);
        if (observer) observer({std::string(name), asMusic, looping});
        return true;
    }

    std::optional<int> channelOf(EffectId id) const {
        for (int channel = 0; channel < kVoices; ++channel) {
            if (effects[channel] == id && device->isBusy(channel)) return channel;
        }
        return std::nullopt;
    }

    void setEffectsPaused(bool paused) {
        for (int channel = 0; channel < kVoices; ++channel) device->setPaused(channel, paused);
    }
};

Audio::Audio() : m_state(std::make_unique<State>()) {}

Audio::~Audio() = default;

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    m_state->device = device ? std::move(device) : makeSilentDevice();
    m_state->musicPaths.clear();
    m_state->effectPaths.clear();
}

void Audio::setObserver(std::function<void(const Played&)> observer) {
    m_state->observer = std::move(observer);
}

void Audio::preloadMusic(std::string_view name) {
    m_state->load(name, true);
}

void Audio::preloadEffect(std::string_view name) {
    m_state->load(name, false);
}

void Audio::playMusic(std::string_view name, bool looping) {
    stopMusic();
    m_state->music = name;
    m_state->musicPaused = false;
    m_state->play(kMusicChannel, name, looping);
}

void Audio::stopMusic() {
    m_state->device->stop(kMusicChannel);
}

void Audio::pauseMusic() {
    m_state->musicPaused = true;
    m_state->device->setPaused(kMusicChannel, true);
}

void Audio::resumeMusic() {
    m_state->musicPaused = false;
    m_state->device->setPaused(kMusicChannel, false);
}

bool Audio::isMusicPlaying() const {
    return !m_state->musicPaused && m_state->device->isBusy(kMusicChannel);
}

std::string_view Audio::playingMusic() const {
    return isMusicPlaying() ? m_state->music : std::string_view();
}

EffectId Audio::playEffect(std::string_view name, bool looping) {
    for (int channel = 0; channel < kVoices; ++channel) {
        if (m_state->device->isBusy(channel)) continue;
        if (!m_state->play(channel, name, looping)) return 0;
        return m_state->effects[channel] = ++m_state->lastEffect;
    }
    return 0;
}

void Audio::stopEffect(EffectId id) {
    if (const auto channel = m_state->channelOf(id)) m_state->device->stop(*channel);
}

void Audio::stopAllEffects() {
    for (int channel = 0; channel < kVoices; ++channel) m_state->device->stop(channel);
}

void Audio::pauseAllEffects() {
    m_state->setEffectsPaused(true);
}

void Audio::resumeAllEffects() {
    m_state->setEffectsPaused(false);
}

bool Audio::isEffectPlaying(EffectId id) const {
    return m_state->channelOf(id).has_value();
}

Audio& audio() {
    static auto* instance = new Audio;
    return *instance;
}

}  // namespace engine
