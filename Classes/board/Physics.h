#pragma once

#include <memory>

#include "engine/core/Geometry.h"

class b2Body;
class b2Shape;
class b2World;
struct b2Vec2;

// A level's physics world. Whatever has a body in it shares its ownership, so the world outlives every body whatever
// the order in which things go.
using SharedWorld = std::shared_ptr<b2World>;

// The world that a level is played in.
SharedWorld CreateLevelWorld();

// Advances the world by one tick of `seconds`. Things fall six times faster than the clock runs, and a late tick
// advances the world by no more than two timely ones.
void StepLevelWorld(b2World& world, float seconds);

float ToMetres(float points);
b2Vec2 ToMetres(engine::Point point);

struct Material {
    float density = 0;
    float friction = 0;
    float restitution = 0;
};

// The fixture gives the body its mass. Nothing in a level collides with anything else.
void AddFixture(b2Body& body, const b2Shape& shape, const Material& material);
void AddCircle(b2Body& body, float radiusInPoints, const Material& material);

// Lets a resting body fall, after a small random push that is mostly upward.
void Tumble(b2Body& body);
