#pragma once

#include <algorithm>

namespace engine {

// A gain that moves sample by sample, from silence to full in `samplesToFull`, so that no change of it clicks.
class Ramp {
public:
    // It starts at `gain`, or else rises to it from silence. A loop swells in, since its start holds the ringing of
    // its end.
    Ramp(int samplesToFull, float gain, bool swells = false)
        : m_step(1.f / static_cast<float>(samplesToFull)), m_gain(swells ? 0 : gain), m_target(gain) {}

    void moveTo(float target) { m_target = target; }
    bool isAt(float gain) const { return m_gain == gain && m_target == gain; }

    float next() {
        if (m_gain < m_target) m_gain = std::min(m_target, m_gain + m_step);
        if (m_gain > m_target) m_gain = std::max(m_target, m_gain - m_step);
        return m_gain;
    }

private:
    float m_step;
    float m_gain;
    float m_target;
};

}  // namespace engine
