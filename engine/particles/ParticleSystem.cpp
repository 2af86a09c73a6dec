/*
 * Runs an emitter as a scene node. Each update() moves the living particles, removes the dead and
 * lets emit() add new ones, and draw() then paints what is left. Updates run only while there is
 * work: wake() starts them from onEnter() or restart(), and update() ends them itself.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleFile.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

Rgba tinted(ParticleColor color, Rgba tint) {
    const auto times = [](float share, std::uint8_t full) {
        return static_cast<std::uint8_t>(std::lround(share * full));
    };
    return {times(color.r, tint.r), times(color.g, tint.g), times(color.b, tint.b), times(color.a, tint.a)};
}

}  // namespace

// Defined here because the header only declares SpriteFrame, and m_frame refers to one.
ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

Ref<ParticleSystem> ParticleSystem::create(std::string_view file) {
    auto system = make<ParticleSystem>();
    const ParticleFile& contents = ParticleFile::load(file);
    // A copy, so that changing this system's settings leaves the cached file alone.
    system->m_settings = contents.settings;
    system->setTexture(contents.texture.empty() ? textures().placeholder() : textures().load(contents.texture));
    return system;
}

Texture* ParticleSystem::texture() const {
    return m_frame ? m_frame->texture() : nullptr;
}

void ParticleSystem::setTexture(Texture* texture) {
    m_frame = texture ? make<SpriteFrame>(texture) : nullptr;
}

void ParticleSystem::stop() {
    m_emitting = false;
}

void ParticleSystem::restart() {
    m_particles.clear();
    m_elapsed = 0;
    m_owed = 0;
    m_emitting = true;
    // Outside a running scene the flag is enough, since onEnter() wakes an emitting system.
    if (isRunning()) wake();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A finished system that removes itself is woken too, so that its next update takes it out
    // again.
    if (m_emitting || m_autoRemove || !m_particles.empty()) wake();
}

void ParticleSystem::wake() {
    // Otherwise the first births would be strung out from wherever the emitter stood before it
    // slept.
    m_lastPosition.reset();
    startUpdates();
}

void ParticleSystem::update(float seconds) {
    for (Particle& particle : m_particles) particle.advance(seconds, m_settings.gravity);
    // The dead go before emit() runs, so their places can be filled in the same tick, and newborns
    // do not age until the next.
    std::erase_if(m_particles, [](const Particle& particle) { return !particle.isAlive(); });
    if (m_emitting) emit(seconds);
    if (m_emitting || !m_particles.empty()) return;
    stopUpdates();
    // Must stay last, as leaving the parent may release the last reference to this node.
    if (m_autoRemove) removeFromParent();
}

void ParticleSystem::emit(float seconds) {
    // Lowering the limit below the number alive would make this negative, and std::clamp needs its
    // upper bound to be no less than the lower.
    const int room = std::max(m_settings.totalParticles - static_cast<int>(m_particles.size()), 0);
    // Capping at the free room keeps a full system from saving up births. At 200 a second and 1/60
    // second a tick, 3.33 are due: 3 are born and 0.33 carries over.
    m_owed = std::clamp<float>(m_owed + m_settings.emissionRate * seconds, 0, room);
    const int count = static_cast<int>(m_owed);
    m_owed -= count;
    if (count > 0) m_particles.reserve(m_settings.totalParticles);

    // Births are spread along the way that the emitter has come, so that a fast trail has no gaps.
    const Point here = position();
    const Point travelled = here - m_lastPosition.value_or(here);
    for (int i = 0; i < count; ++i) {
        // With 3 births over a way of 9 units they lie 0, 3 and 6 units behind. The far end is
        // left out, as the previous tick's births began there.
        const Particle particle = Particle::born(m_settings, here - travelled * i / count);
        if (particle.isAlive()) m_particles.push_back(particle);
    }
    m_lastPosition = here;

    m_elapsed += seconds;
    // Checked after the births, so a duration of zero still gets its one tick. A negative duration
    // never ends.
    if (m_settings.duration >= 0 && m_elapsed >= m_settings.duration) stop();
}

void ParticleSystem::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    if (m_particles.empty() || !m_frame) return;
    const Transform parentToWindow = parent() ? parent()->toWindow() : Transform{};
    const Point here = position();
    const Rect wholeFrame({0, 0}, m_frame->size());
    const Blend blend = m_settings.additive ? Blend::Add : Blend::Normal;
    for (const Particle& particle : m_particles) {
        const float spin = toRadians(particle.spin());
        // A positive spin turns the picture clockwise: at 90 degrees its right side points down.
        const Point across{std::cos(spin), -std::sin(spin)};
        Transform placed = toWindow * Transform{across, {-across.y, across.x}, particle.offset};
        if (particle.mode == EmitterMode::Gravity) {
            // Cancels the emitter's movement since the birth: if it has gone 10 units right, the
            // particle is shifted 10 units left. The offset is in the parent's space, hence the
            // parent's transform.
            placed.origin += parentToWindow.applyToOffset(particle.birthplace - here);
        }
        const float size = particle.size();
        canvas.drawPart(*m_frame, wholeFrame, {-size / 2, -size / 2, size, size}, placed,
                        tinted(particle.color(), tint), blend);
    }
}

}  // namespace engine
