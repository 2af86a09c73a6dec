#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr int kStereo = 2;

// The factor by which a gain changes over one frame at so many decibels a second.
double factorPerFrame(double decibelsPerSecond, int sampleRate) {
    constexpr double kDecibelsPerTenfold = 20;
    return std::pow(10, decibelsPerSecond / kDecibelsPerTenfold / sampleRate);
}

// The most that a frame's gain may be, so that neither side of it passes the ceiling.
double allowedGain(std::int32_t left, std::int32_t right) {
    const std::int32_t peak = std::max(std::abs(left), std::abs(right));
    return peak <= Limiter::kCeiling ? 1.0 : static_cast<double>(Limiter::kCeiling) / peak;
}

}  // namespace

Limiter::Limiter(int sampleRate)
    : m_fall(1 / factorPerFrame(kFallDecibelsPerSecond, sampleRate)),
      m_rise(factorPerFrame(kRiseDecibelsPerSecond, sampleRate)),
      m_holdFrames(static_cast<std::int64_t>(kHoldSeconds * sampleRate)),
      m_calls(static_cast<std::size_t>(m_holdFrames) + 1) {}

void Limiter::anticipate(std::span<const std::int32_t> mix) {
    const std::size_t frames = mix.size() / kStereo;
    m_called.resize(frames);
    double later = 1;
    for (std::size_t frame = frames; frame-- > 0;) {
        later = std::min(allowedGain(mix[kStereo * frame], mix[kStereo * frame + 1]), later / m_fall);
        m_called[frame] = later;
    }
}

double Limiter::heldGain(double called) {
    const auto at = [&](std::size_t i) -> Call& { return m_calls[(m_oldest + i) % m_calls.size()]; };
    while (m_count > 0 && at(m_count - 1).gain >= called) --m_count;
    at(m_count++) = {m_frame, called};
    if (at(0).frame <= m_frame - m_holdFrames) {
        m_oldest = (m_oldest + 1) % m_calls.size();
        --m_count;
    }
    ++m_frame;
    return at(0).gain;
}

void Limiter::apply(std::span<const std::int32_t> mix, std::span<std::int16_t> out) {
    anticipate(mix);
    for (std::size_t frame = 0; frame < m_called.size(); ++frame) {
        const double called = m_called[frame];
        const double held = heldGain(called);
        if (called < m_gain) {
            // Down towards what is coming, smoothly where there is room, and never above what this frame allows.
            const double allowed = allowedGain(mix[kStereo * frame], mix[kStereo * frame + 1]);
            m_gain = std::min(allowed, std::max(called, m_gain * m_fall));
        } else if (held > m_gain) {
            m_gain = std::min(held, m_gain * m_rise);
        }
        for (int side = 0; side < kStereo; ++side) {
            const std::int32_t sample = mix[kStereo * frame + side];
            const auto limited = m_gain == 1 ? sample : static_cast<std::int32_t>(std::lround(sample * m_gain));
            out[kStereo * frame + side] = static_cast<std::int16_t>(std::clamp(limited, -kCeiling, kCeiling));
        }
    }
}

}  // namespace engine
