#include "engine/audio/Voices.h"

#include <cmath>

namespace engine {
namespace {

constexpr int kStereo = 2;

}  // namespace

Voices::Voices(int fadeSamples) : m_fadeSamples(fadeSamples) {}

void Voices::play(int voice, std::span<const std::int16_t> frames, bool looping, double volume) {
    Voice& played = m_voices.at(voice);
    played = Voice{};
    played.samples = frames.first(frames.size() - frames.size() % kStereo);
    played.looping = looping;
    played.volume = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * kFullVolume));
    played.sounding = !played.samples.empty();
    played.ramp = Ramp(m_fadeSamples, 1, looping);
}

void Voices::stop(int voice) {
    Voice& stopped = m_voices.at(voice);
    if (stopped.paused) stopped.sounding = false;
    stopped.ramp.moveTo(0);
}

void Voices::setPaused(int voice, bool paused) {
    m_voices.at(voice).paused = paused;
}

bool Voices::isSounding(int voice) const {
    return m_voices.at(voice).sounding;
}

void Voices::mixInto(std::int32_t* mix, int frames) {
    for (Voice& voice : m_voices) {
        if (voice.sounding && !voice.paused) mixVoice(voice, mix, frames);
    }
}

// Each sample is faded first and then scaled to the volume, in whole steps that round toward zero, so that a sum that
// stays in range is the very one that the sound library's own channels made.
void Voices::mixVoice(Voice& voice, std::int32_t* mix, int frames) const {
    const bool fading = !voice.ramp.isAt(1);
    for (int frame = 0; frame < frames; ++frame) {
        if (voice.next == voice.samples.size()) {
            if (!voice.looping) break;
            voice.next = 0;
        }
        const float gain = fading ? voice.ramp.next() : 1;
        for (int side = 0; side < kStereo; ++side) {
            const int sample = voice.samples[voice.next + side];
            const int faded = fading ? static_cast<int>(std::lround(static_cast<float>(sample) * gain)) : sample;
            mix[kStereo * frame + side] += faded * voice.volume / kFullVolume;
        }
        voice.next += kStereo;
    }
    const bool over = voice.next == voice.samples.size() && !voice.looping;
    if (over || voice.ramp.isAt(0)) voice.sounding = false;
}

}  // namespace engine
