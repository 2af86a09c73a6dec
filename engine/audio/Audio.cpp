/*
 * Assigns sounds to the channels of an `AudioDevice` and decides whether an effect needs a channel
 * of its own. Names are resolved to paths through `load`, which remembers the outcome.
 * `playEffect` first looks for a burst of the same effect, then for a channel that is not busy;
 * `channelOf` later finds the effect again by its id. The device alone knows when a sound is over,
 * so ids of finished effects stay in `effects` until their channel is stopped or used again.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"

namespace engine {
namespace {

constexpr int kMusicChannel = AudioDevice::kMusicChannel;

// The copies of one effect that started together.
struct Burst {
    // Later copies do not move this time, so a steady stream of them cannot stretch a burst: one
    // that comes 24 ms after the first begins a new one.
    std::int64_t since = 0;
    int copies = 0;
    int channel = 0;
};

}  // namespace

struct Audio::State {
    // From an asset's name to its file; to an empty text when it cannot be played.
    using Paths = std::map<std::string, std::string, std::less<>>;

    std::unique_ptr<AudioDevice> device = makeSilentDevice();
    std::function<void(const Played&)> observer;
    // Two caches, because a file is loaded either as music or as an effect, and one name may be
    // asked for as both.
    Paths musicPaths;
    Paths effectPaths;

    std::string music;
    bool musicPaused = false;
    // The effects that each channel plays: the first is its own, any others sound through it. Empty once stopped.
    std::array<std::vector<EffectId>, kVoices> effects;
    std::map<std::string, Burst, std::less<>> bursts;
    // Not reset with the device, so an id from before the change cannot match a later effect.
    EffectId lastEffect = 0;
    Tally tally;

    const std::string& load(std::string_view name, bool asMusic) {
        Paths& paths = asMusic ? musicPaths : effectPaths;
        if (const auto known = paths.find(name); known != paths.end()) return known->second;

        const auto path = files::find(name);
        const bool playable = path && device->load(*path, asMusic);
        if (!playable) files::reportBad(name, path ? "is not a sound" : "is missing");
        // A failure is stored too, so a bad file is not looked up, loaded and reported again at
        // each play.
        return paths.emplace(name, playable ? *path : "").first->second;
    }

    bool play(int channel, std::string_view name, bool looping, double volume) {
        const bool asMusic = channel == kMusicChannel;
        const std::string& path = load(name, asMusic);
        if (path.empty()) return false;
        device->play(channel, path, looping, volume);
        notify(name, asMusic, looping);
        return true;
    }

    void notify(std::string_view name, bool asMusic, bool looping) const {
        if (observer) observer({std::string(name), asMusic, looping});
    }

    std::optional<int> channelOf(EffectId id) const {
        for (int channel = 0; channel < kVoices; ++channel) {
            // A listed id is not enough, since it outlasts its sound; the channel must be busy as
            // well.
            if (std::ranges::find(effects[channel], id) != effects[channel].end() && device->isBusy(channel)) {
                return channel;
            }
        }
        return std::nullopt;
    }

    // A burst that goes on, unless it is a loop, which must stay free to be stopped on its own.
    Burst* burstOf(std::string_view name, bool looping, std::int64_t now) {
        if (looping) return nullptr;
        auto burst = bursts.find(name);
        if (burst == bursts.end()) burst = bursts.emplace(name, Burst{}).first;
        // A count of 0 means that no copy has started yet or that `playEffect` has given the
        // earlier ones up.
        const bool goesOn = burst->second.copies > 0 && now - burst->second.since <= Audio::kTogetherMilliseconds;
        if (!goesOn) burst->second = {now, 0, 0};
        return &burst->second;
    }

    // 0 when the copy that it would sound through has been stopped.
    EffectId soundThrough(const Burst& burst, std::string_view name) {
        // A busy channel with an empty list is fading out after a stop, and a new copy must not
        // vanish along with it.
        if (effects[burst.channel].empty() || !device->isBusy(burst.channel)) return 0;
        const EffectId id = ++lastEffect;
        effects[burst.channel].push_back(id);
        ++tally.played;
        notify(name, false, false);
        return id;
    }

    void countVoices() {
        int busy = 0;
        for (int channel = 0; channel < kVoices; ++channel) busy += device->isBusy(channel) ? 1 : 0;
        tally.busiest = std::max(tally.busiest, busy);
    }

    void stop(int channel) {
        // The ids go at once, although the channel may stay busy while it fades, so the effects
        // count as over from here on.
        effects[channel].clear();
        device->stop(channel);
    }

    void setEffectsPaused(bool paused) {
        for (int channel = 0; channel < kVoices; ++channel) device->setPaused(channel, paused);
    }
};

Audio::Audio() : m_state(std::make_unique<State>()) {}

Audio::~Audio() = default;

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    m_state->device = device ? std::move(device) : makeSilentDevice();
    // The new device has loaded nothing yet. Forgetting the paths makes `load` hand it each file
    // again.
    m_state->musicPaths.clear();
    m_state->effectPaths.clear();
    for (auto& ids : m_state->effects) ids.clear();
    m_state->bursts.clear();
    m_state->tally = {};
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
    // Otherwise a pause of the piece before would make the new one count as not playing.
    m_state->musicPaused = false;
    m_state->play(kMusicChannel, name, looping, 1);
}

void Audio::stopMusic() {
    // The name stays in `music`, which does no harm to `playingMusic`: it asks first whether music
    // is playing.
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
    // A paused channel still counts as busy, so the pause has to be remembered here.
    return !m_state->musicPaused && m_state->device->isBusy(kMusicChannel);
}

std::string_view Audio::playingMusic() const {
    return isMusicPlaying() ? m_state->music : std::string_view();
}

EffectId Audio::playEffect(std::string_view name, bool looping) {
    State& state = *m_state;
    Burst* burst = state.burstOf(name, looping, clock::nowMilliseconds());
    if (burst && burst->copies >= kAudibleCopies) {
        // From the fifth copy on, no channel is taken as long as the first copy still sounds.
        if (const EffectId id = state.soundThrough(*burst, name)) return id;
        // The first copy is gone, so this one takes the first place: full volume and, if one is
        // free, a channel of its own.
        burst->copies = 0;
    }
    for (int channel = 0; channel < kVoices; ++channel) {
        if (state.device->isBusy(channel)) continue;
        const int copy = burst ? burst->copies : 0;
        // Halves the volume with each copy: 1, 0.5, 0.25 and 0.125. A loop belongs to no burst and
        // plays at 1.
        if (!state.play(channel, name, looping, std::ldexp(1.0, -copy))) return 0;
        // Counted only once the copy has started. The burst keeps the first copy's channel, the
        // loudest, for later ones to sound through.
        if (burst && burst->copies++ == 0) burst->channel = channel;
        // Replaces the ids of whatever the channel played before, which is over by now.
        state.effects[channel] = {++state.lastEffect};
        ++state.tally.played;
        state.countVoices();
        return state.lastEffect;
    }
    ++state.tally.refused;
    return 0;
}

void Audio::stopEffect(EffectId id) {
    const auto channel = m_state->channelOf(id);
    if (!channel) return;
    auto& ids = m_state->effects[*channel];
    // A copy that sounds through another ends with it.
    if (ids.front() == id) {
        m_state->stop(*channel);
    } else {
        // The sound belongs to the first id and goes on, so the device is not touched.
        std::erase(ids, id);
    }
}

void Audio::stopAllEffects() {
    for (int channel = 0; channel < kVoices; ++channel) m_state->stop(channel);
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

const Audio::Tally& Audio::tally() const {
    return m_state->tally;
}

Audio& audio() {
    // Never deleted, so it can still be used while other static objects are destroyed at exit.
    static auto* instance = new Audio;
    return *instance;
}

}  // namespace engine
