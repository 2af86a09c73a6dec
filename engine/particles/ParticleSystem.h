#pragma once

#include <string_view>
#include <vector>

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A node that emits, moves and draws particles. It starts emitting when it enters a running scene, under any parent.
// While it has stopped and its last particle has died, it is not ticked at all.
class ParticleSystem : public Node {
public:
    // From a particle file, which is parsed only once. A bad file is reported and gives a system that emits nothing.
    static Ref<ParticleSystem> create(std::string_view file);
    // A glowing, swirling cloud some 30 units across, emitted without end.
    static Ref<ParticleSystem> createGalaxy();
    // One burst of `count` particles, each about 15 units across.
    static Ref<ParticleSystem> createExplosion(int count);

    ParticleSystem();
    ~ParticleSystem() override;

    // May be changed at any time; particles already in the air keep what they were born with.
    ParticleSettings& settings() { return m_settings; }
    const ParticleSettings& settings() const { return m_settings; }

    Texture* texture() const { return m_texture; }
    void setTexture(Texture* texture);

    // Leaves its parent once emission has stopped and the last particle has died.
    void setAutoRemove(bool autoRemove) { m_autoRemove = autoRemove; }

    // Ends the emission. The living particles run their course.
    void stop();
    // Drops all particles and emits again for the whole duration.
    void restart();

    bool isEmitting() const { return m_emitting; }
    const std::vector<Particle>& particles() const { return m_particles; }

private:
    ParticleSettings m_settings;
    Ref<Texture> m_texture;
    std::vector<Particle> m_particles;
    bool m_emitting = true;
    bool m_autoRemove = false;
};

}  // namespace engine
