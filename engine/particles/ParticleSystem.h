#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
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

    // Without a texture nothing is drawn.
    Texture* texture() const;
    void setTexture(Texture* texture);

    // Leaves its parent once emission has stopped and the last particle has died.
    void setAutoRemove(bool autoRemove) { m_autoRemove = autoRemove; }

    // Ends the emission. The living particles run their course.
    void stop();
    // Drops all particles and emits again for the whole duration.
    void restart();

    bool isEmitting() const { return m_emitting; }
    const std::vector<Particle>& particles() const { return m_particles; }

    void onEnter() override;
    void update(float seconds) override;

protected:
    void draw(Canvas& canvas, const Transform& toWindow, Rgba tint) override;

private:
    void wake();
    void emit(float seconds);

    ParticleSettings m_settings;
    Ref<SpriteFrame> m_frame;
    std::vector<Particle> m_particles;
    float m_elapsed = 0;
    // The fraction of a particle that is due and not yet born.
    float m_owed = 0;
    // Where the emitter stood at its last tick.
    std::optional<Point> m_lastPosition;
    bool m_emitting = true;
    bool m_autoRemove = false;
};

}  // namespace engine
