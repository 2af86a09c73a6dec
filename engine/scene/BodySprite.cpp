/*
 * Ties sprites to Box2D bodies through one process-wide list of the bound ones. While a sprite is
 * bound, its getters read the body and its setters write through to it; followBodies then copies
 * the body's place back into the Sprite base, from which the sprite is placed, and calls the hook.
 */
#include "engine/scene/BodySprite.h"

#include <box2d/b2_body.h>

namespace engine {
namespace {

// The bound sprites. One that is unbound leaves a gap, which the next round closes.
std::vector<BodySprite*>& bound() {
    static auto* sprites = new std::vector<BodySprite*>;
    return *sprites;
}

}  // namespace

BodySprite::~BodySprite() {
    // Leaves a gap, because erasing here would shift the slots of the others in the middle of a
    // round.
    if (m_body) bound()[m_slot] = nullptr;
}

void BodySprite::bind(b2Body* body, float unitsPerMetre) {
    if (m_body) {
        // Reads the old body one last time, so it must still exist here.
        catchUp();
        bound()[m_slot] = nullptr;
    }
    m_body = body;
    m_unitsPerMetre = unitsPerMetre;
    if (m_body) {
        m_slot = bound().size();
        bound().push_back(this);
        catchUp();
    }
}

void BodySprite::setPosition(Point position) {
    Sprite::setPosition(position);
    // At 32 units per metre, x = 64 puts the body at 2 metres.
    if (m_body) m_body->SetTransform({position.x / m_unitsPerMetre, position.y / m_unitsPerMetre}, m_body->GetAngle());
}

Point BodySprite::position() const {
    return m_body ? Point(m_body->GetPosition().x, m_body->GetPosition().y) * m_unitsPerMetre : Sprite::position();
}

void BodySprite::setRotation(float degrees) {
    Sprite::setRotation(degrees);
    // Box2D angles are radians growing counterclockwise, hence the minus sign.
    if (m_body && !m_ignoresBodyRotation) m_body->SetTransform(m_body->GetPosition(), -toRadians(degrees));
}

float BodySprite::rotation() const {
    return m_body && !m_ignoresBodyRotation ? -toDegrees(m_body->GetAngle()) : Sprite::rotation();
}

void BodySprite::catchUp() {
    Sprite::setPosition(BodySprite::position());
    Sprite::setRotation(BodySprite::rotation());
}

void BodySprite::followBodies() {
    std::erase(bound(), nullptr);
    for (std::size_t i = 0; i < bound().size(); ++i) bound()[i]->m_slot = i;

    // A callback may bind more sprites, which lie beyond `count` and wait for the next tick.
    for (std::size_t i = 0, count = bound().size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
        // Fetched by index, since a bind in a callback can make the vector reallocate.
        BodySprite* sprite = bound()[i];
        if (!sprite || !sprite->isRunning()) continue;
        sprite->catchUp();
        sprite->onBodyPosition(sprite->Sprite::position());
    }
}

}  // namespace engine
