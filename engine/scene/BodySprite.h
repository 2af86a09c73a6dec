#pragma once

#include "engine/scene/Sprite.h"

class b2Body;

namespace engine {

// A sprite whose place and angle are those of a Box2D body. Setting them moves the body; once a tick, after the
// timers have stepped the world, the sprite catches up with its body, even when it is hidden.
//
// The sprite does not own the body: unbind it before the body or its world is destroyed.
class BodySprite : public Sprite {
public:
    ~BodySprite() override;

    // Binds the sprite to `body`, whose place it takes at once. With null it stays where it is, as a plain sprite.
    void bind(b2Body* body, float unitsPerMetre);
    void unbind() { bind(nullptr, m_unitsPerMetre); }
    b2Body* body() const { return m_body; }

    // When set, the sprite keeps a rotation of its own.
    void setIgnoresBodyRotation(bool ignores) { m_ignoresBodyRotation = ignores; }

    void setPosition(Point position) override;
    Point position() const override;
    void setRotation(float degrees) override;
    float rotation() const override;

    // Lets every bound sprite of a running scene catch up, in the order of binding. The director calls it.
    static void followBodies();

protected:
    // Runs once a tick while the sprite is bound, with the body's place in the sprite's parent.
    virtual void onBodyPosition(Point /*position*/) {}

private:
    void catchUp();

    b2Body* m_body = nullptr;
    float m_unitsPerMetre = 1;
    bool m_ignoresBodyRotation = false;
    // Where this sprite stands in the list of bound ones.
    std::size_t m_slot = 0;
};

}  // namespace engine
