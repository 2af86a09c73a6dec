#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Brings the sum of every sound into 16 bits without clipping. Below the ceiling it leaves each sample exactly as it
// is; a louder moment is turned down by one gain for both sides, so that no output sample passes the ceiling.
//
// It looks ahead only within the buffer that it is given, which delays nothing: the gain falls towards a peak before
// the peak comes, by at most `kFallDecibelsPerSecond`. Where a peak comes too soon for that, as at a buffer's start,
// where every effect starts, it falls at once at the sample that would pass the ceiling, so that the wave bends there
// but does not step. Once nothing has needed it for `kHoldSeconds`, longer than a cycle of the lowest bass, so that it
// does not follow the wave, the gain rises back to exactly 1 by `kRiseDecibelsPerSecond`.
class Limiter {
public:
    // -1 dBFS, rounded down.
    static constexpr std::int32_t kCeiling = 29204;
    static constexpr double kFallDecibelsPerSecond = 6000;
    static constexpr double kHoldSeconds = 0.05;
    static constexpr double kRiseDecibelsPerSecond = 20;

    explicit Limiter(int sampleRate);

    // Interleaved stereo: `out` takes as many samples as `mix` holds.
    void apply(std::span<const std::int32_t> mix, std::span<std::int16_t> out);

    // The gain on the last frame, 1 when the limiter is at rest.
    double gain() const { return m_gain; }

private:
    void anticipate(std::span<const std::int32_t> mix);
    // The least gain called for over the last `kHoldSeconds`, this frame's included.
    double heldGain(double called);

    // Factors by which the gain may change from one frame to the next.
    double m_fall;
    double m_rise;
    std::int64_t m_holdFrames;

    double m_gain = 1;
    // For each frame of the buffer: the gain that it and the frames soon after it call for.
    std::vector<double> m_called;

    // The calls of the last `kHoldSeconds` that no later one undercuts, oldest first, in a ring.
    struct Call {
        std::int64_t frame;
        double gain;
    };
    std::vector<Call> m_calls;
    std::size_t m_oldest = 0;
    std::size_t m_count = 0;
    std::int64_t m_frame = 0;
};

}  // namespace engine
