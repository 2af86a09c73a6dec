#include "desktop/shell/Pacer.h"

#include <cmath>
#include <utility>

#include "engine/scene/Director.h"

namespace {

constexpr double kTick = 1.0 / engine::kTicksPerSecond;
constexpr double kStall = 5 * kTick;
// A tick may run this much early. A 60 Hz display then gets exactly one a frame, in spite of its jitter.
constexpr double kLeeway = kTick / 4;

}  // namespace

int Pacer::ticksFor(double seconds) {
    const bool wasSlow = std::exchange(m_slow, seconds > kStall);
    m_owed = !m_slow ? m_owed + seconds : wasSlow ? kStall : kTick;
    const auto ticks = static_cast<int>(std::floor((m_owed + kLeeway) / kTick));
    m_owed -= ticks * kTick;
    return ticks;
}

double Pacer::secondsToNextTick() const {
    return kTick - kLeeway - m_owed;
}
